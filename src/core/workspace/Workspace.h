#pragma once

#include "core/base/Uuid.h"
#include "core/workspace/WorkspaceError.h"
#include "core/workspace/WorkspaceProject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The user's persisted data: 1 to 100 projects and the selected one. Every operation keeps the
// invariants: at least one project, at most 100, unique identifiers and keyring accounts, and a
// selected identifier that names a project of the list. A failing operation throws
// WorkspaceError and leaves the workspace exactly as it was.
class Workspace {
public:
    static constexpr std::int64_t currentVersion = 1;
    static constexpr std::size_t maxProjects = 100;
    // The largest workspace document that is read at all.
    static constexpr std::size_t maxDocumentBytes = 15'000'000;

    // A workspace holding only this project, selected.
    explicit Workspace(WorkspaceProject firstProject);

    // The only reader of workspace JSON. Throws WorkspaceError(invalidArchive) for a document over
    // maxDocumentBytes (before parsing) or one that breaks a limit of the workspace, and
    // DecodingError for text that is not JSON or misses or mistypes a key (a UUID or Base64 text
    // that does not read counts as mistyped). Unknown keys are ignored.
    static Workspace decode(std::string_view bytes);
    // The stored form: compact, fields in their declared order.
    std::string encode() const;
    // The export form: keys sorted, indented unless that would take it past maxDocumentBytes (then
    // compact, no larger than the stored form). Reads back like the stored form.
    std::string encodeForExport() const;
    // How many bytes the stored form of a project grows (negative: shrinks) when it changes from
    // `before` to `after`, exactly. Only the fields and snippets that differ are encoded, so the
    // cost follows the change, not the project.
    static std::ptrdiff_t storedGrowth(const WorkspaceProject& before, const WorkspaceProject& after);
    // How many project records the encoder has written whole in this process, for tests and
    // benchmarks that tell an edit measured by its change from one that encodes its project.
    static std::uint64_t projectsEncoded();
    // How many bytes of stored form the encoder has written in this process (whole files and the
    // parts an edit is measured by), for tests and benchmarks that tell an edit measured without
    // writing its text from one that writes it.
    static std::uint64_t bytesEncoded();

    std::int64_t version() const { return m_version; }
    const std::vector<WorkspaceProject>& projects() const { return m_projects; }
    const Uuid& selectedID() const { return m_selectedID; }
    const WorkspaceProject& selected() const;

    // Adds an empty project named `name` (trimmed) and selects it. Throws projectLimit (checked
    // first), invalidName (also for a name of characters that draw nothing) or duplicateName (see
    // `hasProjectNamed`).
    void add(const std::string& name);
    // Selects the project with this identifier; an unknown identifier changes nothing.
    void select(const Uuid& id);
    // Applies `change` to the selected project in place. Checks no limit: a workspace that breaks
    // one is refused when it is next saved.
    void updateSelected(const std::function<void(WorkspaceProject&)>& change);
    // Throws invalidName, or duplicateName when another project has the name in any case.
    void renameSelected(const std::string& name);
    // What `renameSelected(name)` would throw, found without changing or copying the workspace;
    // nothing when the rename would succeed.
    std::optional<WorkspaceError::Kind> renameProblem(const std::string& name) const;
    // Removes the selected project and selects the first. Throws lastProject.
    void removeSelected();
    // Removes sample projects of older versions; true when anything was removed. A workspace of
    // samples only becomes one new project named "My first project".
    bool removeLegacySamples();
    // Appends the other workspace's projects (samples skipped) as new projects with new
    // identifiers and keyring accounts, without folder links; clashing names get " (2)", " (3)"…
    // Throws projectLimit when both workspaces together hold more than 100 projects. With
    // `replaced`, a project of this workspace, the imported projects take its place: it goes
    // (unless nothing is imported), and neither its name nor its place counts against them.
    void importProjects(const Workspace& other, const std::optional<Uuid>& replaced = std::nullopt);

    // Whether a project other than `except` has this name: names compare ignoring case in the
    // user's locale, as they read on screen (characters that draw nothing left out, so
    // "\u200BAlpha" is Alpha).
    bool hasProjectNamed(std::string_view name, const WorkspaceProject* except = nullptr) const;

    bool operator==(const Workspace&) const = default;

private:
    Workspace() = default;

    // Throws invalidArchive unless every invariant and limit of a stored workspace holds.
    void checkLimits() const;
    WorkspaceProject* selectedProject();

    std::int64_t m_version = currentVersion;
    std::vector<WorkspaceProject> m_projects;
    Uuid m_selectedID;
};

} // namespace quillbrook
