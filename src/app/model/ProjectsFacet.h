#pragma once

#include "app/model/ModelFacet.h"
#include "core/base/Uuid.h"
#include "core/workspace/Workspace.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The workspace of projects and the selected one: choosing, adding, renaming and removing
// projects, the unsaved text of connection forms (drafts) and the project's folder. `changed`
// follows the workspace, the drafts and the folder's messages and detections.
class ProjectsFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit ProjectsFacet(ModelCore& model, QObject* parent = nullptr);

    const Workspace& workspace() const;
    const WorkspaceProject& selectedProject() const;
    const Uuid& selectedID() const;
    void selectProject(const Uuid& id);
    bool addProject(const std::string& name);
    bool addUntitledProject();
    bool renameProject(const std::string& name);
    void removeProject();
    // Whether a removal is under way: its keys being removed, or the workspace without the project
    // being stored (the project goes once it is).
    bool removingProject() const;

    // ---- drafts: the unsaved text of a form, per project, under the form's key ----
    std::string draft(const std::string& key) const;
    void setDraft(const std::string& key, const std::string& text);
    // The draft, else `saved`; setting a text equal to `saved` removes the draft.
    std::string draft(const std::string& key, const std::string& saved) const;
    void setDraft(const std::string& key, const std::string& text, const std::string& saved);
    void clearDrafts(const std::string& prefix);
    const std::map<std::string, std::string>& connectionDrafts() const;

    // ---- the project's folder ----
    std::optional<std::string> folderName() const;
    void chooseFolder(std::function<void(std::string)> completion = nullptr);
    void createFolder(const std::string& suggestedName,
                      std::function<void(std::string)> completion = nullptr);
    void detectFromFolder();
    void removeFolder();
    const std::optional<std::string>& folderMessage() const;
    const std::optional<std::string>& detectedRepository() const;
    const std::optional<std::string>& detectedVercelProjectID() const;
    // The team of the detected Vercel project, when its link names one.
    const std::optional<std::string>& detectedVercelTeamID() const;

    // ---- the GitHub and Vercel connect forms ----
    void prefillDraft(const std::string& key, const std::string& text, const std::string& saved);
    // A draft of the selected project holds text the user wrote: the panel stays open.
    bool holdsConnectionDraft() const;
    // The field key of the draft that holds the panel open ("github.token"), or none.
    std::optional<std::string> heldDraft() const;
    // The field keys of every draft that holds the panel open, in key order.
    std::vector<std::string> heldDrafts() const;

    // ---- the settings screen ----
    // The names of the linked Vercel projects, joined with ", "; none without a link.
    std::optional<std::string> vercelLabel() const;
};

} // namespace quillbrook
