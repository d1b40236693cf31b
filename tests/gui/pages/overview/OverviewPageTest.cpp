/*
 * Runs the overview page against a test model and checks both directions: served provider data,
 * settings and the clock must show up in the cards, and clicks must change the model or send a
 * request. Tests that watch the view change build the page with makePage(), alter the model
 * through it or the harness, call flush() and only then read the widgets. Checks on the derived
 * data read page->shown() instead. The last test builds no page and feeds the model's facets
 * straight to the presenters.
 */
#include "gui/pages/overview/OverviewPage.h"

#include "gui/design/SettingsGroup.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/TileRow.h"
#include "gui/pages/github/ConnectionCardsPresenter.h"
#include "gui/pages/overview/OverviewVerdictPresenter.h"
#include "gui/pages/overview/OverviewVerdictSource.h"
#include "gui/pages/overview/OverviewView.h"

#include "support/ProjectPageFixtures.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using test::ModelHarness;

class OverviewPageTest : public test::ProjectPageTest {
protected:
    // The page reads the model through its facets, so it follows later changes without being built
    // again. The caller owns it; as a local of the test body it is destroyed before the fixture it
    // refers to.
    std::unique_ptr<OverviewPage> makePage() {
        auto page = std::make_unique<OverviewPage>(model().facets());
        page->flush();
        // Laid out as in the panel, so a click lands inside its card.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(820, 520);
        page->show();
        // Showing and resizing post events, and handling one can post another, so a single turn
        // may not leave the layout settled.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        return page;
    }

    // The texts a row shows, its title and its value.
    static std::vector<QString> texts(QWidget* row) {
        std::vector<QString> result;
        // findChildren() searches the whole subtree, so labels nested deeper in the row are found
        // as well.
        for (ThemedLabel* label : row->findChildren<ThemedLabel*>())
            if (!label->text().isEmpty())
                result.push_back(label->text());
        return result;
    }
};

TEST_F(OverviewPageTest, TheSetUpCardGivesWayToStatusRowsAndPulseFromServedData) {
    auto page = makePage();
    // isHidden() tells whether the card itself was hidden, not whether a parent keeps it from
    // view.
    EXPECT_FALSE(page->view()->setupCard()->isHidden());
    EXPECT_TRUE(page->view()->statusCard()->isHidden());

    test::serveGitHub(harness);
    // The times are 600 and 900 seconds before now(). Only "a" is a production deployment, so the
    // status row speaks of it alone, while the pulse counts both.
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 600},
                                {"b", "READY", "preview", "feature/cart", now() - 900}});
    page->flush();
    EXPECT_TRUE(page->view()->setupCard()->isHidden());
    EXPECT_FALSE(page->view()->statusCard()->isHidden());
    // One open pull request, a queued run and a live production deployment: nothing urgent, so
    // the rows keep their order.
    EXPECT_EQ(page->view()->statusOrder(), (std::vector<std::string>{"pulls", "ci", "vercel"}));
    const auto contains = [](const std::vector<QString>& shown, const char* text) {
        // Whole texts are compared, so "1" is not found in a label that reads "12".
        return std::find(shown.begin(), shown.end(), QString::fromUtf8(text)) != shown.end();
    };
    EXPECT_TRUE(contains(texts(page->view()->statusRow("pulls")), "1"));
    EXPECT_TRUE(contains(texts(page->view()->statusRow("ci")), "Running"));
    EXPECT_TRUE(contains(texts(page->view()->statusRow("vercel")), "Live"));

    // Today's commits (none on the example's old commit) and the two deployments of today.
    ASSERT_TRUE(page->shown());
    // Copied into id and value pairs, so that one comparison checks which metrics are there, their
    // order and their values.
    std::vector<std::pair<std::string, std::string>> pulse;
    for (const auto& metric : page->shown()->pulse)
        pulse.emplace_back(metric.id, metric.value);
    EXPECT_EQ(pulse, (std::vector<std::pair<std::string, std::string>>{{"commits", "0"}, {"vercel", "2"}}));
    EXPECT_FALSE(page->view()->pulseCard()->isHidden());

    // A failed production deployment leads the card.
    test::serveVercel(harness, {{"c", "ERROR", "production", "main", now() - 60},
                                {"a", "READY", "production", "main", now() - 600}});
    // The failed deployment is 60 seconds old and the live one 600, so the newer state counts. The
    // row moves ahead of "pulls" and "ci", which keep their order.
    page->flush();
    EXPECT_EQ(page->view()->statusOrder(), (std::vector<std::string>{"vercel", "pulls", "ci"}));
    EXPECT_TRUE(contains(texts(page->view()->statusRow("vercel")), "Failed"));
}

TEST_F(OverviewPageTest, IntentsReachTheModel) {
    // Served before the page is built, so that the Vercel row clicked below has a deployment
    // behind it.
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 600}});
    auto page = makePage();
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();

    // mouseClick() without a position presses the middle of the widget, so the row must have its
    // real size and place by now.
    QTest::mouseClick(page->view()->statusRow("vercel"), Qt::LeftButton);
    EXPECT_EQ(model().section(), Section::deployments);
    EXPECT_EQ(model().requestedProvider(), ConnectedProvider::vercel());

    // The scratchpad card sets the section directly.
    QTest::mouseClick(page->view()->noteText(), Qt::LeftButton);
    EXPECT_EQ(model().section(), Section::notes);

    // Refresh reads every connection of the project again.
    const std::size_t before = harness.vercelSession->requestCount();
    // The answer is queued before the click, so it is there when the request goes out. Comparing
    // with the count taken just before leaves out the requests made by serveVercel().
    harness.vercelSession->enqueueFor(test::vercelDeploymentsUrl("prj_docs"),
                                      HttpResponse{200, {}, test::vercelDeploymentsBody({})});
    QPushButton* refresh = button(page->view()->statusCard(), QStringLiteral("Refresh"));
    ASSERT_TRUE(refresh);
    refresh->click();
    ModelHarness::deliver();
    EXPECT_EQ(harness.vercelSession->requestCount(), before + 1);
}

TEST_F(OverviewPageTest, TheSetUpCardOpensTheFormsAndTheGuidedSetup) {
    auto page = makePage();
    QPushButton* guided = button(page->view()->setupCard(), QStringLiteral("Run the guided setup"));
    ASSERT_TRUE(guided);
    guided->click();
    EXPECT_TRUE(model().showOnboarding());
    const auto rows = page->view()->setupCard()->findChildren<TileRow*>();
    // Asserted because rows[1] is indexed next; with another number of rows the click could land
    // on the wrong one.
    ASSERT_EQ(rows.size(), 3);
    QTest::mouseClick(rows[1], Qt::LeftButton);
    EXPECT_EQ(model().section(), Section::deployments);
}

TEST_F(OverviewPageTest, TheFocusCardCountsDownOnTheModelsClock) {
    model().resetFocus(25);
    auto page = makePage();
    EXPECT_EQ(page->view()->focusTime()->text(), QStringLiteral("25:00"));
    EXPECT_TRUE(page->view()->focusReset()->isHidden());
    page->view()->focusPrimary()->click();
    // Moves the harness's clock without waiting: 25:00 is 1500 seconds, 1495 remain, and the card
    // reads 24:55.
    harness.scheduler.advance(5);
    page->flush();
    EXPECT_EQ(page->view()->focusTime()->text(), QStringLiteral("24:55"));
    EXPECT_EQ(page->view()->focusPrimary()->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(page->view()->focusReset()->isHidden());

    page->view()->focusReset()->click();
    page->flush();
    // Reset goes back to the ready phase at full length, not to a session paused at 24:55.
    EXPECT_EQ(model().focus().phase(), FocusSession::Phase::ready);
    EXPECT_EQ(page->view()->focusTime()->text(), QStringLiteral("25:00"));
}

TEST_F(OverviewPageTest, TheNoteAndTheIntentionAreShownAsTyped) {
    const std::string markup = "<b>x</b><img src=x>";
    auto page = makePage();
    EXPECT_EQ(page->view()->noteText()->text(), QStringLiteral("Empty · click to write"));
    model().setNote(markup);
    model().setFocusIntent(markup);
    page->flush();
    EXPECT_EQ(page->view()->noteText()->text(), QString::fromStdString(markup));
    // The text alone would compare equal even if the label rendered the tags, so the format is
    // checked too.
    EXPECT_EQ(page->view()->noteText()->textFormat(), Qt::PlainText);
}

TEST_F(OverviewPageTest, TheCardsFollowTheirSettings) {
    auto page = makePage();
    model().settings().setShowFocusCard(false);
    page->flush();
    EXPECT_TRUE(page->view()->focusCard()->isHidden());
    EXPECT_FALSE(page->view()->notesCard()->isHidden());
    model().settings().setShowNotesCard(false);
    page->flush();
    EXPECT_FALSE(page->shown()->focus.has_value());
    EXPECT_FALSE(page->shown()->notes.has_value());
}

} // namespace
} // namespace quillbrook

namespace quillbrook {
namespace {

// The verdict and the GitHub card read the provider's error: a failed refresh still waiting for
// its retry keeps both off "All clear" and "Verified" when its project is selected again.
TEST_F(OverviewPageTest, AFailedRefreshKeepsTheVerdictAcrossAProjectSwitch) {
    test::serveGitHub(harness);
    // Queued after the good data, so it answers the refresh() below and not the first load.
    harness.githubSession->enqueue(HttpResponse{500, {}, "{}"});
    test::githubView(model()).refresh();
    ModelHarness::deliver();
    // Reads the facets anew on each call, so it can be used before and after the project switch.
    const auto verdict = [&] {
        return OverviewVerdictPresenter::joined(
            OverviewVerdictPresenter::verdict(overviewVerdictState(model().facets())).parts, "en");
    };
    const auto cardStatus = [&] {
        const std::optional<std::string> error = test::githubView(model()).error();
        return ConnectionCardsPresenter::github({"quillbrook-test/panel", std::nullopt, error, false},
                                                "GitHub")
            .status.key;
    };
    // Asserted, since the check after the switch proves nothing unless the failed refresh already
    // shows here.
    ASSERT_EQ(verdict(), "GitHub needs attention");

    // Taken before the second project is added, so the test returns to the project whose refresh
    // failed.
    const Uuid first = model().workspace().selected().id();
    ASSERT_TRUE(model().addProject("Second"));
    model().selectProject(first);
    ModelHarness::deliver();
    EXPECT_EQ(verdict(), "GitHub needs attention");
    EXPECT_EQ(cardStatus(), "Needs attention");
}

} // namespace
} // namespace quillbrook
