/*
 * Turns a snapshot of the connect form's state into what the form shows: titles, enabled flags,
 * picker rows and notices. `present` builds the whole view in one pass, using `filtered` and
 * `isSelected` for the rows and `repositoryProblem` for the repository field. `prefill` and
 * `clearsFilter` stand apart from that pass and answer whether a draft or the filter should
 * change. Nothing is kept between calls, so each result follows from the arguments alone.
 */
#include "gui/pages/github/GitHubConnectFormPresenter.h"

#include "core/github/Repository.h"
#include "core/text/CaselessMatch.h"
#include "core/text/Whitespace.h"

#include <algorithm>
#include <exception>

namespace quillbrook {

std::vector<RepositoryInfo>
GitHubConnectFormPresenter::filtered(const std::vector<RepositoryInfo>& repositories,
                                     const std::string& query, const std::string& locale) {
    if (query.empty())
        return repositories;
    std::vector<RepositoryInfo> result;
    std::copy_if(
        repositories.begin(), repositories.end(), std::back_inserter(result),
        [&](const RepositoryInfo& info) { return containsIgnoringCase(info.fullName, query, locale); });
    return result;
}

std::optional<TextKey> GitHubConnectFormPresenter::repositoryProblem(const std::string& repository) {
    if (repository.empty())
        return std::nullopt;
    // The object is built only so that its constructor checks the text; it is dropped at once.
    try {
        (void)Repository(repository);
        return std::nullopt;
    } catch (const std::exception& error) {
        // The exception's message doubles as the string table key, so rewording a thrown message
        // also changes the key looked up here.
        return TextKey(error.what());
    }
}

std::optional<std::string> GitHubConnectFormPresenter::prefill(const std::string& shown,
                                                               const std::string& saved,
                                                               const std::optional<std::string>& detected) {
    // With nothing shown or saved, a detected "me/app" is returned; with "me/old" saved, nothing
    // is. An empty detected name counts as none.
    if (!shown.empty() || !saved.empty() || !detected || detected->empty())
        return std::nullopt;
    return detected;
}

bool GitHubConnectFormPresenter::isSelected(const std::string& fullName, const std::string& repository) {
    // Repository names are ASCII: the root locale's rules are the plain ones.
    return equalIgnoringCase(fullName, repository, "en");
}

bool GitHubConnectFormPresenter::clearsFilter(const std::vector<RepositoryInfo>& repositories,
                                              const std::string& repository) {
    // `none_of` is true for an empty list, so without the first test a list with no entries would
    // clear the filter.
    return !repositories.empty() && !repository.empty() &&
           std::none_of(repositories.begin(), repositories.end(),
                        [&](const RepositoryInfo& info) { return isSelected(info.fullName, repository); });
}

GitHubConnectFormPresenter::View GitHubConnectFormPresenter::present(const State& state) {
    View view;
    const bool tokenBad = state.tokenProblem.has_value();
    view.loadTitle = TextKey(state.listLoading ? "Loading\u2026" : "Load repositories");
    view.loadEnabled = !state.token.empty() && !tokenBad && !state.listLoading;
    view.listLoading = state.listLoading;
    // A problem with an empty token stays unshown, yet `tokenBad` still disables load, connect and
    // create.
    if (state.tokenProblem && !state.token.empty())
        view.tokenProblem = ShownText::plain(*state.tokenProblem);
    if (state.listError)
        view.listNotice = ShownText::plain(*state.listError);

    // Picker and header go by the full list: with 40 repositories and a filter matching 3, the
    // header says 40 above 3 rows, and a filter matching none leaves the picker open.
    view.showPicker = !state.repositories.empty();
    view.pickerHeader = TextKey("%lld repositories this token can read", {state.repositories.size()});
    for (const RepositoryInfo& info : filtered(state.repositories, state.query, state.locale))
        view.rows.push_back({info.fullName, firstLineExcerpt(info.fullName, kShownCharacters),
                             isSelected(info.fullName, state.repository),
                             state.detectedRepository == info.fullName, info.isPrivate});

    view.repositoryLabel = TextKey(view.showPicker ? "Selected repository" : "Repository");
    const std::optional<TextKey> problem = repositoryProblem(state.repository);
    if (problem)
        view.repositoryProblem = ShownText(*problem);
    // Case counts here, unlike in `isSelected`: typing "me/app" for a detected "Me/App" selects
    // its row but shows no label.
    view.detectedLabel = state.detectedRepository && *state.detectedRepository == state.repository &&
                         !state.repository.empty();

    // `repositoryProblem` reports nothing for an empty field, so the enabled flag tests for
    // emptiness separately.
    view.connectTitle = TextKey(state.verifying ? "Verifying\u2026" : "Verify and connect");
    // No key is needed for a public repository.
    view.connectEnabled = !state.repository.empty() && !problem && !tokenBad && !state.verifying;

    view.creatorToggle = TextKey(state.creatorOpen ? "Cancel new repository" : "New repository\u2026");
    view.creatorOpen = state.creatorOpen;
    view.createTitle = TextKey(state.creating ? "Creating\u2026" : "Create repository");
    view.createEnabled = !state.token.empty() && !tokenBad && !state.newNameProblem && !state.creating;
    view.creating = state.creating;
    if (state.newNameProblem && !state.newName.empty())
        view.newNameProblem = ShownText::plain(*state.newNameProblem);
    // Only a missing token turns the note into a warning; a malformed one disables creation but
    // keeps the ordinary note.
    view.creatorNoteWarns = state.token.empty();
    view.creatorNote = TextKey(
        view.creatorNoteWarns ? "Paste a token first. Creating needs the account permission "
                                "Administration: Read and write."
                              : "Creates an empty repository in your account on GitHub. This is the only "
                                "change Quillbrook ever makes on a provider.");
    // Independent of `creatorOpen`, so the message can remain after the panel folds.
    if (state.created)
        view.createdLabel =
            TextKey("Created %@ on GitHub. Verify and connect to start watching it.", {*state.created});

    view.showChecklist = !state.checks.empty();
    view.checks = state.checks;
    return view;
}

} // namespace quillbrook
