#include "core/workspace/Workspace.h"

#include "core/text/CaselessMatch.h"
#include "core/text/Graphemes.h"
#include "core/text/InvisibleText.h"
#include "core/text/MarkLimit.h"
#include "core/text/Whitespace.h"
#include "core/workspace/IntegrationFields.h"
#include "core/workspace/WorkspaceError.h"

#include <algorithm>

namespace quillbrook {
namespace workspace_detail {

constexpr std::size_t kProjectNameMaxCharacters = 40;
// An imported name that clashes keeps this many characters before its " (n)".
constexpr std::size_t kImportedNamePrefixCharacters = 32;
constexpr const char* kFirstProjectName = "My first project";

// The name as stored: trimmed of white space and line breaks, each character cut to the marks
// limit, 1 to 40 characters, one line. A name of characters that draw nothing (U+200B, U+FEFF,
// U+2800, U+3164 and their kin) would show as a blank row: it counts as empty.
std::string validatedProjectName(const std::string& name) {
    std::string trimmed = MarkLimit::cut(trimWhitespace(name));
    if (!hasVisibleCharacter(trimmed) || graphemeCount(trimmed) > kProjectNameMaxCharacters ||
        !isOneLine(trimmed))
        throw WorkspaceError(WorkspaceError::Kind::invalidName);
    return trimmed;
}

WorkspaceProject newEmptyProject(std::string name) {
    return WorkspaceProject(std::move(name), "", "", "", false);
}

bool isSampleProject(const WorkspaceProject& project) {
    return project.isSample.value_or(false);
}

} // namespace workspace_detail

Workspace::Workspace(WorkspaceProject firstProject) : m_selectedID(firstProject.id()) {
    m_projects.push_back(std::move(firstProject));
}

const WorkspaceProject& Workspace::selected() const {
    const auto it =
        std::find_if(m_projects.begin(), m_projects.end(),
                     [this](const WorkspaceProject& project) { return project.id() == m_selectedID; });
    // The invariants keep the selection valid; the first project stands in should they not.
    return it != m_projects.end() ? *it : m_projects.front();
}

WorkspaceProject* Workspace::selectedProject() {
    const auto it =
        std::find_if(m_projects.begin(), m_projects.end(),
                     [this](const WorkspaceProject& project) { return project.id() == m_selectedID; });
    return it != m_projects.end() ? &*it : nullptr;
}

bool Workspace::hasProjectNamed(std::string_view name, const WorkspaceProject* except) const {
    return std::any_of(m_projects.begin(), m_projects.end(), [&](const WorkspaceProject& project) {
        return &project != except && equalIgnoringCase(visibleForm(project.name), visibleForm(name));
    });
}

void Workspace::add(const std::string& name) {
    if (m_projects.size() >= maxProjects)
        throw WorkspaceError(WorkspaceError::Kind::projectLimit);
    std::string validated = workspace_detail::validatedProjectName(name);
    if (hasProjectNamed(validated))
        throw WorkspaceError(WorkspaceError::Kind::duplicateName);
    m_projects.push_back(workspace_detail::newEmptyProject(std::move(validated)));
    m_selectedID = m_projects.back().id();
}

void Workspace::select(const Uuid& id) {
    if (std::any_of(m_projects.begin(), m_projects.end(),
                    [&id](const WorkspaceProject& project) { return project.id() == id; }))
        m_selectedID = id;
}

void Workspace::updateSelected(const std::function<void(WorkspaceProject&)>& change) {
    if (WorkspaceProject* project = selectedProject())
        change(*project);
}

void Workspace::renameSelected(const std::string& name) {
    std::string validated = workspace_detail::validatedProjectName(name);
    WorkspaceProject* project = selectedProject();
    if (project == nullptr)
        return;
    if (hasProjectNamed(validated, project))
        throw WorkspaceError(WorkspaceError::Kind::duplicateName);
    project->name = std::move(validated);
}

std::optional<WorkspaceError::Kind> Workspace::renameProblem(const std::string& name) const {
    std::string validated;
    try {
        validated = workspace_detail::validatedProjectName(name);
    } catch (const WorkspaceError& error) {
        return error.kind();
    }
    const auto selected =
        std::find_if(m_projects.begin(), m_projects.end(),
                     [this](const WorkspaceProject& project) { return project.id() == m_selectedID; });
    if (hasProjectNamed(validated, selected == m_projects.end() ? nullptr : &*selected))
        return WorkspaceError::Kind::duplicateName;
    return std::nullopt;
}

void Workspace::removeSelected() {
    if (m_projects.size() < 2)
        throw WorkspaceError(WorkspaceError::Kind::lastProject);
    std::erase_if(m_projects,
                  [this](const WorkspaceProject& project) { return project.id() == m_selectedID; });
    m_selectedID = m_projects.front().id();
}

bool Workspace::removeLegacySamples() {
    using namespace workspace_detail;
    if (std::none_of(m_projects.begin(), m_projects.end(), isSampleProject))
        return false;
    std::erase_if(m_projects, isSampleProject);
    if (m_projects.empty())
        m_projects.push_back(newEmptyProject(kFirstProjectName));
    if (selectedProject() == nullptr)
        m_selectedID = m_projects.front().id();
    return true;
}

void Workspace::importProjects(const Workspace& other, const std::optional<Uuid>& replaced) {
    const auto isReplaced = [&replaced](const WorkspaceProject& project) {
        return replaced && project.id() == *replaced;
    };
    const std::size_t kept =
        m_projects.size() -
        static_cast<std::size_t>(std::count_if(m_projects.begin(), m_projects.end(), isReplaced));
    if (kept + other.m_projects.size() > maxProjects)
        throw WorkspaceError(WorkspaceError::Kind::projectLimit);
    // Build the result aside, so a failure part-way changes nothing.
    Workspace merged = *this;
    std::erase_if(merged.m_projects, isReplaced);
    for (const WorkspaceProject& imported : other.m_projects) {
        if (workspace_detail::isSampleProject(imported))
            continue;
        std::string candidate = imported.name;
        for (int counter = 2; merged.hasProjectNamed(candidate); ++counter)
            candidate = graphemePrefix(imported.name, workspace_detail::kImportedNamePrefixCharacters) +
                        " (" + std::to_string(counter) + ")";

        WorkspaceProject copy = imported.copyWithNewIdentity();
        copy.name = std::move(candidate);
        // Folder links and sample marks stay behind; keys are never part of a workspace.
        copy.folderBookmark.reset();
        copy.folderPath.reset();
        copy.isSample.reset();
        // The copy's credential account is new and holds no key, so none of its integrations is
        // connected; their scopes stay to prefill the forms when the user reconnects.
        for (const IntegrationKind kind : kAllIntegrationKinds)
            (copy.*integrationFields(kind).connected).reset();

        if (imported.id() == other.m_selectedID)
            merged.m_selectedID = copy.id();
        merged.m_projects.push_back(std::move(copy));
    }
    // A file of samples only adds nothing, and takes nothing's place.
    if (merged.m_projects.size() == kept)
        return;
    if (merged.selectedProject() == nullptr)
        merged.m_selectedID = merged.m_projects.back().id();
    *this = std::move(merged);
}

} // namespace quillbrook
