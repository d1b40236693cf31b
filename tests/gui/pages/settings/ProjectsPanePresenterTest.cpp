/*
 * Checks the decisions of the projects pane without building it: whether a typed name is
 * acceptable, when the rename button shows and Return submits, which messages appear and where,
 * and what the folder, connection and removal rows say. nameProblem() judges a name against a real
 * Workspace, while present() and submits() work only from a State that the test fills, including
 * the problem found for the name. Expected texts are given as ShownText, where a key stands for a
 * sentence to translate and plain for text shown as it is.
 */
#include "gui/pages/settings/ProjectsPanePresenter.h"

#include "app/model/ModelCore.h"
#include "app/model/NotesFacet.h"
#include "core/workspace/Workspace.h"
#include "gui/pages/settings/SettingsChoice.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using Projects = ProjectsPanePresenter;

// Needs at least one name, as the first is read before the loop to create the workspace. The
// others are added in order and the last one ends up selected, so the order of the names decides
// which project a check treats as the current one.
Workspace workspaceOf(std::initializer_list<const char*> names) {
    auto it = names.begin();
    Workspace workspace(WorkspaceProject(*it, "", "", "", false));
    for (++it; it != names.end(); ++it)
        workspace.add(*it);
    return workspace;
}

TEST(ProjectsPanePresenterTest, NameIsCheckedOnEveryKeystroke) {
    const Workspace workspace = workspaceOf({"Other", "acme"}); // "acme" is selected
    const std::optional<TextKey> invalid =
        TextKey{"Use a project name between 1 and 40 characters on one line."};
    const std::optional<TextKey> duplicate = TextKey{"A project already uses this name."};
    // A name is judged without its outer spaces, so three spaces count as empty and are invalid,
    // while "  Shop  " passes. An untouched field is no problem at all. Duplicates are found
    // whatever the case, except that the selected project may take its own name in other letters:
    // "ACME" passes where "OTHER" does not. The last entry has 41 characters, one over the limit.
    const struct {
        const char* typed;
        std::optional<TextKey> problem;
    } cases[] = {
        {"", std::nullopt},
        {"   ", invalid},
        {"a\nb", invalid},
        {"OTHER", duplicate},
        {"ACME", std::nullopt},
        {"  Shop  ", std::nullopt},
        {"Shop %1 %@", std::nullopt},
        {"12345678901234567890123456789012345678901", invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Projects::nameProblem(workspace, c.typed), c.problem) << c.typed;
}

TEST(ProjectsPanePresenterTest, NameRowFollowsTheTypedName) {
    Projects::State state;
    state.projectName = "Acme";
    Projects::View view = Projects::present(state);
    EXPECT_EQ(view.placeholder, ShownText::plain("Acme"));
    EXPECT_FALSE(view.showsRenameButton);
    EXPECT_TRUE(view.notices.empty());
    EXPECT_EQ(view.nameNotice, std::nullopt);
    EXPECT_FALSE(Projects::submits(state));

    // The button appears as soon as something is typed, even spaces, but is enabled only while
    // there is no problem. The problem is set by hand here because present() is given it in the
    // State.
    state.rename = "   ";
    state.nameProblem = TextKey{"Use a project name between 1 and 40 characters on one line."};
    view = Projects::present(state);
    EXPECT_TRUE(view.showsRenameButton);
    EXPECT_FALSE(view.renameEnabled);
    EXPECT_FALSE(Projects::submits(state)) << "Return does nothing";
    EXPECT_EQ(view.nameNotice, ShownText(*state.nameProblem)) << "under the name row";
    EXPECT_TRUE(view.notices.empty());

    state.rename = "Shop";
    state.nameProblem.reset();
    state.folderMessage = "The project folder moved or is unavailable. Choose it again.";
    state.workspaceError = "A project already uses this name.";
    view = Projects::present(state);
    EXPECT_TRUE(view.renameEnabled);
    EXPECT_TRUE(Projects::submits(state));
    // Only messages about the folder and the workspace go to the card's notices. A problem with
    // the typed name has its own place in nameNotice, so the two can change independently.
    EXPECT_EQ(view.notices, (std::vector<ShownText>{ShownText(TextKey(*state.folderMessage)),
                                                    ShownText(TextKey(*state.workspaceError))}))
        << "the folder message, then the workspace error";
    EXPECT_EQ(view.nameNotice, std::nullopt);
}

// The workspace error is shared: the card shows the project's own failures, never a note's refusal.
TEST(ProjectsPanePresenterTest, TheCardShowsOnlyItsOwnWorkspaceErrors) {
    // The presenter filters by exclusion: an error listed in notesRefusals is dropped, anything
    // else is shown. That is why "Permission denied", which is not one of the model's constants,
    // must still appear. A new refusal about notes has to be in NotesFacet::refusals(), or it
    // would show on the project's card.
    const struct {
        const char* error;
        bool shown;
    } cases[] = {
        {"A project already uses this name.", true},
        {ModelCore::kWorkspaceFullMessage, true},
        {ModelCore::kSaveFailedError, true},
        {"Permission denied", true}, // a removal's key that could not be deleted
        {ModelCore::kSnippetSizeMessage, false},
        {ModelCore::kSnippetLimitMessage, false},
        {ModelCore::kNoteLimitMessage, false},
        {ModelCore::kNoteFormattingLimitMessage, false},
    };
    for (const auto& c : cases) {
        Projects::State state;
        state.projectName = "Acme";
        state.workspaceError = c.error;
        state.notesRefusals = NotesFacet::refusals();
        const std::vector<ShownText> expected =
            c.shown ? std::vector<ShownText>{modelSentence(c.error)} : std::vector<ShownText>{};
        EXPECT_EQ(Projects::present(state).notices, expected) << c.error;
    }
}

TEST(ProjectsPanePresenterTest, FolderConnectionsAndRemoval) {
    Projects::State state;
    state.projectName = "Acme";
    Projects::View view = Projects::present(state);
    EXPECT_EQ(view.folderDetail, ShownText::key("Read only. Detects the GitHub remote and the Vercel link."));
    EXPECT_FALSE(view.showsRemoveFolder);
    EXPECT_EQ(view.chooseFolderLabel, TextKey{"Choose…"});
    // The flag beside the text is true for the "Not connected" placeholder and false once a real
    // name is shown.
    const Projects::ConnectionValue notConnected{ShownText::key("Not connected"), true};
    EXPECT_EQ(view.github, notConnected);
    EXPECT_EQ(view.vercel, notConnected);
    EXPECT_EQ(view.otherTools, notConnected);
    EXPECT_FALSE(view.removalEnabled);
    EXPECT_EQ(view.removalDetail, TextKey{"The only project cannot be removed."});

    // The path ends in a format placeholder on purpose. Text that comes from the user is expected
    // back as plain, so it is neither looked up as a translation nor has its %@ filled in.
    state.folderPath = "/home/ana/code/acme %@";
    state.githubRepository = "ana/acme";
    state.vercelLabel = "acme-web, acme-docs";
    // Given in the reverse of the order expected below, so a list that merely followed the input
    // would fail.
    state.connectedKinds = {IntegrationKind::agents, IntegrationKind::datafast, IntegrationKind::stripe};
    // Removal depends on the number of projects: it is refused for the default State above and
    // allowed from two, as a workspace keeps at least one.
    state.projectCount = 2;
    view = Projects::present(state);
    EXPECT_EQ(view.folderDetail, ShownText::plain("/home/ana/code/acme %@"));
    EXPECT_TRUE(view.showsRemoveFolder);
    EXPECT_EQ(view.chooseFolderLabel, TextKey{"Change…"});
    EXPECT_EQ(view.github, (Projects::ConnectionValue{ShownText::plain("ana/acme"), false}));
    EXPECT_EQ(view.vercel, (Projects::ConnectionValue{ShownText::plain("acme-web, acme-docs"), false}));
    EXPECT_EQ(view.otherTools,
              (Projects::ConnectionValue{ShownText::plain("Stripe, DataFast, Claude Code"), false}))
        << "in the fixed order of the kinds, whatever the order they were connected in";
    EXPECT_TRUE(view.removalEnabled);
    EXPECT_EQ(view.removalDetail,
              TextKey{"Deletes its notes and credentials from this computer. Nothing changes on "
                      "GitHub, Vercel or other tools."});
}

} // namespace
} // namespace quillbrook
