#pragma once

#include "core/github/RepositoryInfo.h"
#include "core/state/ConnectionCheck.h"
#include "core/text/TextKey.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The decisions of the GitHub connect form: which actions are open, what the picker lists and
// selects, what the new-repository panel says, and how the repository field is prefilled.
// Plain functions, no widgets.
class GitHubConnectFormPresenter {
public:
    struct State {
        // The key and repository as the fields hold them.
        std::string token;
        std::string repository;
        // The model's token problem, already in the user's language.
        std::optional<std::string> tokenProblem;
        std::vector<RepositoryInfo> repositories;
        bool listLoading = false;
        std::optional<std::string> listError;
        bool verifying = false;
        ConnectionChecks checks;
        // A creation is under way, and the repository it made.
        bool creating = false;
        std::optional<std::string> created;
        std::optional<std::string> detectedRepository;
        // The form's own state: picker filter and new-repository panel.
        std::string query;
        bool creatorOpen = false;
        std::string newName;
        bool newPrivate = true;
        // The model's name problem, already in the user's language.
        std::optional<std::string> newNameProblem;
        // The locale of the filter's case rules.
        std::string locale;
    };

    // The most a picker row shows of a repository's name: its first line, up to this many
    // characters, bounded in bytes as every excerpt is.
    static constexpr std::size_t kShownCharacters = 200;

    struct Row {
        // What picking the row writes.
        std::string fullName;
        // What the row shows: `fullName`, bounded by kShownCharacters.
        std::string shown;
        bool selected = false;
        // The repository of the project folder (the same text, case included).
        bool folder = false;
        bool isPrivate = false;

        bool operator==(const Row&) const = default;
    };

    struct View {
        TextKey loadTitle;
        bool loadEnabled = false;
        bool listLoading = false;
        std::optional<ShownText> tokenProblem;
        std::optional<ShownText> listNotice;
        bool showPicker = false;
        TextKey pickerHeader;
        std::vector<Row> rows;
        TextKey repositoryLabel;
        std::optional<ShownText> repositoryProblem;
        bool detectedLabel = false;
        TextKey connectTitle;
        bool connectEnabled = false;
        TextKey creatorToggle;
        bool creatorOpen = false;
        TextKey createTitle;
        bool createEnabled = false;
        bool creating = false;
        std::optional<ShownText> newNameProblem;
        TextKey creatorNote;
        bool creatorNoteWarns = false;
        std::optional<TextKey> createdLabel;
        // The checklist once a verification started; the explanation before.
        bool showChecklist = false;
        ConnectionChecks checks;

        bool operator==(const View&) const = default;
    };

    static View present(const State& state);

    // The repositories whose full name contains the filter, ignoring case; all for no filter.
    static std::vector<RepositoryInfo> filtered(const std::vector<RepositoryInfo>& repositories,
                                                const std::string& query, const std::string& locale);
    // The parse error of a typed repository (a key of the string table); none while empty or valid.
    static std::optional<TextKey> repositoryProblem(const std::string& repository);
    // What the form writes into the repository draft when it appears or the folder's repository
    // changes: the detected repository while the field is empty and no saved one shows there.
    // A saved repository shows without a draft, so prefilling it holds the panel open for nothing.
    static std::optional<std::string> prefill(const std::string& shown, const std::string& saved,
                                              const std::optional<std::string>& detected);
    // Whether a newly loaded list clears the filter: it does not hold the typed repository.
    static bool clearsFilter(const std::vector<RepositoryInfo>& repositories, const std::string& repository);
    // Whether a picker row is the typed repository (ignoring case).
    static bool isSelected(const std::string& fullName, const std::string& repository);
};

} // namespace quillbrook
