#pragma once

#include "core/state/ConnectionCheck.h"
#include "core/text/TextKey.h"
#include "core/vercel/VercelConfiguration.h"
#include "core/vercel/VercelProjectChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The decisions of the Vercel connect form: the ticked projects (at most ten by the form's own
// ticks, reconciled in place with each loaded list, the folder's project ticked once), the
// manual entry, and which actions are open. Plain functions, no widgets.
class VercelConnectFormPresenter {
public:
    static constexpr std::size_t kMaxTicked = 10;
    // The most the form shows of a provider's text (a project's, a team's or a framework's name):
    // its first line, up to this many characters, bounded in bytes as every excerpt is.
    static constexpr std::size_t kShownCharacters = 200;
    using Selection = std::vector<VercelConfiguration>;

    static bool isSelected(const Selection& selected, const std::string& projectID);
    // Unticks every entry of the project, or appends it while fewer than ten are ticked.
    static void toggle(Selection& selected, const VercelConfiguration& configuration);
    // Entries the list holds take its team and name, in place; then the folder's project is
    // appended when the list holds it and it is not ticked (past the limit too).
    static void reconcile(Selection& selected, const std::vector<VercelProjectChoice>& choices,
                          const std::optional<std::string>& detectedProjectID);
    // The configuration error of the manual entry (a key of the string table); none while the
    // project field is empty or the entry is valid.
    static std::optional<TextKey> manualProblem(const std::string& project, const std::string& team);
    // "Add": ticks the manual entry. True when it was ticked, and the two fields are emptied.
    static bool add(Selection& selected, const std::string& project, const std::string& team);

    // The projects added by hand outlive the form, in a draft of the model (they are unsaved
    // input like the fields): one per line, the project identifier, then a space and the team
    // identifier when there is one. A line that no longer makes a configuration is dropped.
    static std::string addedDraft(const Selection& added);
    static Selection addedFromDraft(const std::string& draft);
    // What a new form ticks: the saved projects, or, with none saved, the project of the folder's
    // Vercel link; then the projects added by hand that are not among them.
    static Selection seed(const Selection& saved, const std::optional<VercelConfiguration>& detected,
                          const Selection& added);
    // The folder's Vercel link as a configuration, when its identifiers make one.
    static std::optional<VercelConfiguration> detected(const std::optional<std::string>& projectID,
                                                       const std::optional<std::string>& teamID);

    struct State {
        std::string token;
        // The model's token problem, already in the user's language.
        std::optional<std::string> tokenProblem;
        std::string manualProject;
        std::string manualTeam;
        Selection selected;
        std::vector<VercelProjectChoice> choices;
        bool listLoading = false;
        std::optional<std::string> listError;
        bool verifying = false;
        ConnectionChecks checks;
        std::optional<std::string> detectedProjectID;
    };

    struct PickerRow {
        std::string projectID;
        // The project's name as shown: bounded by kShownCharacters.
        std::string name;
        bool ticked = false;
        // The project linked in the project folder.
        bool folder = false;
        // Framework and team joined with " · " (each bounded); empty for a personal project without a
        // framework.
        std::string detail;

        bool operator==(const PickerRow&) const = default;
    };

    struct ManualRow {
        std::string projectID;
        // The name (bounded; else the identifier), then " · " and the team identifier when there is one.
        std::string label;
        VercelConfiguration configuration;

        bool operator==(const ManualRow&) const = default;
    };

    struct View {
        TextKey loadTitle;
        bool loadEnabled = false;
        bool listLoading = false;
        std::optional<ShownText> tokenProblem;
        std::optional<ShownText> listNotice;
        bool showPicker = false;
        TextKey pickerHeader;
        std::vector<PickerRow> pickerRows;
        std::vector<ManualRow> manualRows;
        std::optional<ShownText> projectProblem;
        std::optional<ShownText> teamProblem;
        bool addEnabled = false;
        TextKey connectTitle;
        bool connectEnabled = false;
        bool showChecklist = false;
        ConnectionChecks checks;

        bool operator==(const View&) const = default;
    };

    static View present(const State& state);
};

} // namespace quillbrook
