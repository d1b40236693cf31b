/*
 * Gives the project pages access to the workspace, the form drafts and the project's folder, all
 * of which live in the shared ModelCore. Calls go straight through, and results that come later
 * are read back from the model after a change is announced. Those announcements have two sources:
 * the model fields watched in the constructor, and the GitHub and Vercel connect flows, which hold
 * what a folder detection found.
 */
#include "app/model/ProjectsFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

ProjectsFacet::ProjectsFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    watch({static_cast<int>(F::workspace), static_cast<int>(F::connectionDrafts),
           static_cast<int>(F::folderMessage), static_cast<int>(F::removingProject)});
    // What the folder names for GitHub and Vercel; the rest of their flows is theirs.
    for (ConnectFlow* flow :
         {static_cast<ConnectFlow*>(&model.githubFlow()), static_cast<ConnectFlow*>(&model.vercelFlow())})
        QObject::connect(flow, &ConnectFlow::changed, this, [this](ConnectFlow::Part part) {
            // Both flows report every part of their state through one signal, so the others are
            // dropped here to spare the project views needless updates. Each flow is connected on
            // its own: a detection reported by both announces twice. With the facet as the context
            // object, Qt ends the connection when the facet is destroyed.
            if (part == ConnectFlow::Part::detected)
                Q_EMIT changed();
        });
}

const Workspace& ProjectsFacet::workspace() const {
    return model().workspace();
}
// The reference follows the selection at the time of the call; fetch it again after selecting,
// adding or removing a project rather than keeping it.
const WorkspaceProject& ProjectsFacet::selectedProject() const {
    return model().workspace().selected();
}
const Uuid& ProjectsFacet::selectedID() const {
    return model().workspace().selectedID();
}
void ProjectsFacet::selectProject(const Uuid& id) {
    model().selectProject(id);
}
bool ProjectsFacet::addProject(const std::string& name) {
    return model().addProject(name);
}
bool ProjectsFacet::addUntitledProject() {
    return model().addUntitledProject();
}
bool ProjectsFacet::renameProject(const std::string& name) {
    return model().renameProject(name);
}
// Returns no outcome, and the project may still be in the workspace afterwards; removingProject
// tells when the removal is over, and its field is among those watched.
void ProjectsFacet::removeProject() {
    model().removeProject();
}
bool ProjectsFacet::removingProject() const {
    return model().removingProject();
}

std::string ProjectsFacet::draft(const std::string& key) const {
    return model().draft(key);
}
void ProjectsFacet::setDraft(const std::string& key, const std::string& text) {
    model().setDraft(key, text);
}
std::string ProjectsFacet::draft(const std::string& key, const std::string& saved) const {
    return model().draft(key, saved);
}
// Pass the same `saved` here as to the reading overload. With an outdated one, a text that is
// already stored would be kept as a draft, since the two no longer compare equal.
void ProjectsFacet::setDraft(const std::string& key, const std::string& text, const std::string& saved) {
    model().setDraft(key, text, saved);
}
void ProjectsFacet::clearDrafts(const std::string& prefix) {
    model().clearDrafts(prefix);
}
const std::map<std::string, std::string>& ProjectsFacet::connectionDrafts() const {
    return model().connectionDrafts();
}

std::optional<std::string> ProjectsFacet::folderName() const {
    return model().folderName();
}
// The completion is moved on unchecked, and it is empty when the caller gives none. What it
// captures must live for as long as the model may still call it.
void ProjectsFacet::chooseFolder(std::function<void(std::string)> completion) {
    model().chooseFolder(std::move(completion));
}
void ProjectsFacet::createFolder(const std::string& suggestedName,
                                 std::function<void(std::string)> completion) {
    model().createFolder(suggestedName, std::move(completion));
}
void ProjectsFacet::detectFromFolder() {
    model().detectFromFolder();
}
void ProjectsFacet::removeFolder() {
    model().removeFolder();
}
const std::optional<std::string>& ProjectsFacet::folderMessage() const {
    return model().folderMessage();
}
// This and the two Vercel getters below are the values behind the flows' detected part, so they
// are worth reading again on each change.
const std::optional<std::string>& ProjectsFacet::detectedRepository() const {
    return model().detectedRepository();
}
const std::optional<std::string>& ProjectsFacet::detectedVercelProjectID() const {
    return model().detectedVercelProjectID();
}
const std::optional<std::string>& ProjectsFacet::detectedVercelTeamID() const {
    return model().detectedVercelTeamID();
}

// ---- the GitHub and Vercel connect forms ----
void ProjectsFacet::prefillDraft(const std::string& key, const std::string& text, const std::string& saved) {
    model().prefillDraft(key, text, saved);
}
// Gives one key where heldDrafts gives them all; use the list when a note has to name each field.
std::optional<std::string> ProjectsFacet::heldDraft() const {
    return model().heldDraft();
}

std::vector<std::string> ProjectsFacet::heldDrafts() const {
    return model().heldDrafts();
}
bool ProjectsFacet::holdsConnectionDraft() const {
    return model().holdsConnectionDraft();
}

// ---- the settings screen ----
std::optional<std::string> ProjectsFacet::vercelLabel() const {
    return model().vercelLabel();
}

} // namespace quillbrook
