/*
 * Checks the form that connects a GitHub repository, from what may be pressed to what the picker
 * lists. Most tests fill a State, pass it to present and compare the View that comes back. The
 * rules for prefilling the field, judging typed text and clearing the filter are separate static
 * calls, tested directly with small inputs. Every test builds its own state, and the picker tests
 * start from the same three listed repositories.
 */
#include "gui/pages/github/GitHubConnectFormPresenter.h"

#include "core/text/Whitespace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace github_connect_form_presenter_test {

using Presenter = GitHubConnectFormPresenter;

const std::string kTokenProblem = "The token cannot contain spaces or line breaks.";

// Two repositories share the owner "acme" and one does not, so a filter on the owner leaves two of
// three. The flag differs between the two acme entries, which lets a test see it reach the right
// row.
std::vector<RepositoryInfo> listed() {
    return {{"acme/site", false, "main"}, {"acme/api", true, "main"}, {"me/notes", true, "trunk"}};
}

// Which of the three actions are open for a key, a repository and the flows under way.
TEST(GitHubConnectFormPresenterTest, ActionsOpenOnlyForUsableInput) {
    struct Case {
        const char* name;
        std::string token;
        bool tokenBad;
        std::string repository;
        bool verifying;
        bool listLoading;
        bool load, connect, create;
    };
    // Loading needs a usable key and no listing under way. Connecting needs a valid repository and
    // no verification under way, but accepts an empty key. Creating needs a usable key and is held
    // up by neither of those two flows.
    for (const Case& c : std::vector<Case>{
             {"empty key: public repositories connect", "", false, "acme/site", false, false, false, true,
              false},
             {"key and repository", "github_pat_1", false, "acme/site", false, false, true, true, true},
             {"inner space in the key", "github_pat 1", true, "acme/site", false, false, false, false, false},
             {"empty repository", "github_pat_1", false, "", false, false, true, false, true},
             {"repository without a slash", "github_pat_1", false, "acme", false, false, true, false, true},
             {"verifying", "github_pat_1", false, "acme/site", true, false, true, false, true},
             {"listing", "github_pat_1", false, "acme/site", false, true, false, true, true},
         }) {
        SCOPED_TRACE(c.name);
        Presenter::State state;
        state.token = c.token;
        // The problem is handed in as part of the state, and a key that has one closes all three
        // actions, connecting included.
        if (c.tokenBad)
            state.tokenProblem = kTokenProblem;
        state.repository = c.repository;
        state.verifying = c.verifying;
        state.listLoading = c.listLoading;
        // A valid new name is set in every case, so that createEnabled varies only with the
        // columns of the table.
        state.newName = "my-saas";
        const Presenter::View view = Presenter::present(state);
        EXPECT_EQ(view.loadEnabled, c.load);
        EXPECT_EQ(view.connectEnabled, c.connect);
        EXPECT_EQ(view.createEnabled, c.create);
        EXPECT_EQ(view.tokenProblem.has_value(), c.tokenBad);
        EXPECT_EQ(view.connectTitle.key, c.verifying ? "Verifying\u2026" : "Verify and connect");
        EXPECT_EQ(view.loadTitle.key, c.listLoading ? "Loading\u2026" : "Load repositories");
        // The creator's note warns while there is no key to create with.
        EXPECT_EQ(view.creatorNoteWarns, c.token.empty());
    }
}

TEST(GitHubConnectFormPresenterTest, RepositoryProblemOnlyForTypedInvalidText) {
    EXPECT_EQ(Presenter::repositoryProblem(""), std::nullopt);
    // Surrounding blanks and line breaks are tolerated, as pasted text often carries them.
    EXPECT_EQ(Presenter::repositoryProblem("  acme/site \n"), std::nullopt);
    // In order: no slash, two slashes, a space in the owner, "." as the owner and ".." as the
    // name.
    for (const std::string text : {"acme", "acme/site/x", "a b/c", "./x", "acme/.."}) {
        const std::optional<TextKey> problem = Presenter::repositoryProblem(text);
        ASSERT_TRUE(problem.has_value()) << text;
        EXPECT_NE(problem->key.find("owner/repository"), std::string::npos) << problem->key;
    }
}

TEST(GitHubConnectFormPresenterTest, PickerFiltersCountsAllAndSelectsIgnoringCase) {
    Presenter::State state;
    state.repositories = listed();
    state.query = "ACME";
    // Differs from the listed "acme/site" only in case, and must still select that row.
    state.repository = "Acme/Site";
    state.detectedRepository = "acme/site";
    state.locale = "en_US";
    const Presenter::View view = Presenter::present(state);
    EXPECT_TRUE(view.showPicker);
    // All the key can read, not only the filtered ones.
    EXPECT_EQ(view.pickerHeader, TextKey("%lld repositories this token can read", {3}));
    ASSERT_EQ(view.rows.size(), 2u);
    // The first two flags are set for acme/site alone, which is both the typed and the detected
    // repository. The last one follows the flag in the list, so it is set for acme/api.
    EXPECT_EQ(view.rows[0], (Presenter::Row{"acme/site", "acme/site", true, true, false}));
    EXPECT_EQ(view.rows[1], (Presenter::Row{"acme/api", "acme/api", false, false, true}));
    EXPECT_EQ(view.repositoryLabel.key, "Selected repository");
    // The folder label needs the exact text.
    EXPECT_FALSE(view.detectedLabel);
    state.repository = "acme/site";
    EXPECT_TRUE(Presenter::present(state).detectedLabel);

    // With no list there is no picker, and the label goes back to "Repository" although the field
    // still holds text.
    state.repositories.clear();
    EXPECT_FALSE(Presenter::present(state).showPicker);
    EXPECT_EQ(Presenter::present(state).repositoryLabel.key, "Repository");
}

// A saved repository shows by itself and is no draft (so the panel can collapse); a detected
// one is written as a draft; text the user typed, or emptied, stays.
TEST(GitHubConnectFormPresenterTest, PrefillWritesADraftOnlyForADetectedRepository) {
    struct Case {
        const char* name;
        std::string shown;
        std::string saved;
        std::optional<std::string> detected;
        std::optional<std::string> written;
    };
    // A draft is returned only if the shown and saved texts are both empty and the detected one is
    // not. The emptied field shows why the saved text counts: without it, detection would refill
    // what the user has just cleared.
    for (const Case& c : std::vector<Case>{
             {"saved repository", "acme/site", "acme/site", "acme/other", std::nullopt},
             {"detected only", "", "", "acme/site", "acme/site"},
             {"nothing known", "", "", std::nullopt, std::nullopt},
             {"typed text stays", "me/mine", "", "acme/site", std::nullopt},
             {"emptied field over a saved one", "", "acme/site", "acme/site", std::nullopt},
             {"empty detection", "", "", "", std::nullopt},
         })
        EXPECT_EQ(Presenter::prefill(c.shown, c.saved, c.detected), c.written) << c.name;
}

TEST(GitHubConnectFormPresenterTest, NewListClearsTheFilterOnlyWithoutTheTypedRepository) {
    // Clearing takes a non-empty list and a typed repository that is missing from it. "ACME/api"
    // counts as listed because case is ignored.
    EXPECT_TRUE(Presenter::clearsFilter(listed(), "someone/else"));
    EXPECT_FALSE(Presenter::clearsFilter(listed(), "ACME/api"));
    EXPECT_FALSE(Presenter::clearsFilter(listed(), ""));
    EXPECT_FALSE(Presenter::clearsFilter({}, "someone/else"));
}

TEST(GitHubConnectFormPresenterTest, CreatorAndCreatedTexts) {
    Presenter::State state;
    state.token = "github_pat_1";
    state.creatorOpen = true;
    state.creating = true;
    state.newName = "bad name";
    state.newNameProblem = "Use 1 to 100 letters";
    state.created = "me/new";
    const Presenter::View view = Presenter::present(state);
    EXPECT_EQ(view.creatorToggle.key, "Cancel new repository");
    EXPECT_EQ(view.createTitle.key, "Creating\u2026");
    // A creation under way and a name problem are both set here, and the button is closed under
    // the two together.
    EXPECT_FALSE(view.createEnabled);
    // The problem arrives as finished text, so it is shown plainly and not looked up as a key.
    EXPECT_EQ(view.newNameProblem, ShownText::plain("Use 1 to 100 letters"));
    ASSERT_TRUE(view.createdLabel.has_value());
    EXPECT_EQ(*view.createdLabel,
              TextKey("Created %@ on GitHub. Verify and connect to start watching it.", {"me/new"}));
    EXPECT_FALSE(view.showChecklist);
}

// A repository's name, however long the provider's answer makes it, reaches the picker's row
// bounded; picking the row still writes the whole name.
TEST(GitHubConnectFormPresenterTest, RepositoryNamesAreShownBounded) {
    // Combining accents attach to the "e" before them, so this name is only 6 visible characters
    // but 1,000,006 bytes in UTF-8. A limit that counted visible characters alone would let it
    // through whole.
    std::string marked = "acme/e";
    for (int mark = 0; mark < 500'000; ++mark)
        marked += "\u0301";
    for (const std::string& name : {"acme/" + std::string(1'000'000, 'a'), marked}) {
        Presenter::State state;
        state.repositories = {{name, false, "main"}};
        const Presenter::View view = Presenter::present(state);
        ASSERT_EQ(view.rows.size(), 1u);
        EXPECT_EQ(view.rows[0].fullName, name);
        // size() counts bytes, so the limit in characters is multiplied by the bytes allowed for
        // each.
        EXPECT_LE(view.rows[0].shown.size(), Presenter::kShownCharacters * kExcerptBytesPerCharacter);
        EXPECT_TRUE(view.rows[0].shown.starts_with("acme/"));
    }
}

} // namespace github_connect_form_presenter_test
} // namespace quillbrook
