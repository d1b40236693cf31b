#pragma once

#include "core/base/Uuid.h"
#include "core/state/IntegrationKind.h"
#include "core/text/TextKey.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

class Workspace;

// What the Projects pane shows of the selected project: the name field and its check, the folder
// row, the connection values and the removal row. Plain values, no widgets and no model.
class ProjectsPanePresenter {
public:
    struct State {
        // The name being typed, exactly as typed.
        std::string rename;
        // The check of `rename` against the workspace (see `nameProblem`).
        std::optional<TextKey> nameProblem;
        std::string projectName;
        std::optional<std::string> folderPath;
        std::string githubRepository;
        std::optional<std::string> vercelLabel;
        // The connected further integrations, in any order.
        std::vector<IntegrationKind> connectedKinds;
        std::size_t projectCount = 1;
        std::optional<std::string> folderMessage;
        std::optional<std::string> workspaceError;
        // The notes' refusals (see `NotesFacet::refusals`): a workspace error among them is the
        // notes page's to show, not this pane's.
        std::vector<std::string> notesRefusals;
    };

    // A value of a connection row: the linked name shown as given, or "Not connected", dimmed.
    struct ConnectionValue {
        ShownText text;
        bool dimmed = false;
        bool operator==(const ConnectionValue&) const = default;
    };

    struct View {
        // The field's placeholder: the current name, shown as given.
        ShownText placeholder;
        bool showsRenameButton = false;
        bool renameEnabled = false;
        // The name problem, shown under the name row.
        std::optional<ShownText> nameNotice;
        // The notices at the end of the Project group, in order: the folder message and the
        // workspace error, unless a note's refusal.
        std::vector<ShownText> notices;
        ShownText folderDetail;
        bool showsRemoveFolder = false;
        TextKey chooseFolderLabel;
        ConnectionValue github;
        ConnectionValue vercel;
        ConnectionValue otherTools;
        TextKey removalDetail;
        bool removalEnabled = false;
    };

    // What renaming the selected project to `rename` would refuse, as the workspace's sentence;
    // nothing for an empty field or an acceptable name. The workspace is neither changed nor copied.
    static std::optional<TextKey> nameProblem(const Workspace& workspace, const std::string& rename);
    // Whether Return in the name field renames: a name is typed and passes the check.
    static bool submits(const State& state) { return !state.rename.empty() && !state.nameProblem; }

    static ConnectionValue connectionValue(const std::optional<std::string>& value);
    // The connected kinds' names in declaration order, joined with ", "; nothing without any.
    static std::optional<std::string> connectedIntegrations(std::vector<IntegrationKind> kinds);

    static View present(const State& state);

    static constexpr double kNameFieldWidth = 190;
    static constexpr double kConnectionValueMaxWidth = 260;
};

// The removal the settings screen is asked to confirm: the project named when the confirmation
// opened. Confirming removes it only while it is still the selected project; the selection may
// have changed meanwhile, and then nothing is removed.
struct PendingRemoval {
    Uuid projectID;
    std::string projectName;

    bool appliesTo(const Uuid& selectedID) const { return projectID == selectedID; }
};

} // namespace quillbrook
