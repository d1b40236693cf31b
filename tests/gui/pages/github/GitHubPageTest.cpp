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

} // namespace
} // namespace quillbrook
