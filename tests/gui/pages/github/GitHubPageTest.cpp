// The GitHub page over the real model and client, served the providers' published examples.
#include "gui/pages/github/GitHubPage.h"
#include "gui/pages/github/GitHubPageView.h"

#include "support/ProjectPageFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillbrook {
namespace {

class GitHubPageTest : public test::ProjectPageTest {};

// The page follows the one-second clock for its relative times and refresh line: a tick that
// changes nothing it shows draws nothing (nor formats the commit map's thirty days again); another
// language draws it again.
TEST_F(GitHubPageTest, AClockTickThatChangesNothingDrawsNothing) {
    test::serveGitHub(harness);
    std::unique_ptr<QWidget> page(createGitHubPage(model().facets(), nullptr));
    test::ModelHarness::deliver();
    auto* view = page->findChild<GitHubPageView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->lists()->isHidden());
    const int drawn = view->renders();
    for (int second = 1; second <= 3; ++second) {
        model().setNow(harness.scheduler.now() + Seconds(second));
        test::ModelHarness::deliver();
    }
    EXPECT_EQ(view->renders(), drawn);

    model().settings().setLanguage("es");
    test::ModelHarness::deliver();
    EXPECT_EQ(view->renders(), drawn + 1);
    model().settings().setLanguage("en");
}

// "Done" on the connection editor closes it with what it held: no draft of a form that is gone
// keeps the panel open, nor does its failed checklist wait for the next form.
TEST_F(GitHubPageTest, DoneOnTheConnectionEditorDropsItsDrafts) {
    test::serveGitHub(harness);
    std::unique_ptr<QWidget> page(createGitHubPage(model().facets(), nullptr));
    test::ModelHarness::deliver();
    button(page.get(), QStringLiteral("Connection\u2026"))->click();
    test::ModelHarness::deliver();
    model().setDraft("github.token", "github_pat_ a");
    model().connectGitHub(model().workspace().selected().githubRepository, "github_pat_ a");
    test::ModelHarness::deliver();
    ASSERT_TRUE(model().holdsConnectionDraft());
    ASSERT_FALSE(model().facets().github.checks().empty());

    button(page.get(), QStringLiteral("Done"))->click();
    test::ModelHarness::deliver();
    EXPECT_FALSE(model().holdsConnectionDraft());
    EXPECT_TRUE(model().facets().github.checks().empty());
    EXPECT_FALSE(model().workspace().selected().githubRepository.empty());
}

} // namespace
} // namespace quillbrook
