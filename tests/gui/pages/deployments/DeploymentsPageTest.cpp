/*
 * Drives the real deployments page with its widgets against a fake Vercel backend and a fake
 * embedded site. A test serves deployments into the harness, builds the page through the fixture,
 * acts on buttons or on the model, and then calls flush so that the pending change reaches the
 * view before anything is checked. Results are read both from the view state the page last showed
 * and from the widgets themselves. The fake site is created by the page through a factory, and the
 * fixture keeps a pointer to it and a count of the living ones.
 */
#include "gui/pages/deployments/DeploymentsPage.h"

#include "gui/design/Card.h"
#include "gui/design/Footnote.h"
#include "gui/design/TileRow.h"
#include "gui/pages/deployments/DeploymentRowView.h"
#include "gui/pages/deployments/DeploymentsView.h"

#include "support/ProjectPageFixtures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using test::DeploymentSeed;
using test::ModelHarness;

// The web view's stand-in: records what the live view asks of it and whether it still exists.
class FakeSite : public QWidget, public EmbeddedSiteEngine {
public:
    // The counter is held by reference, so it has to outlive the widget. It does here, because
    // each test's page is a local that is destroyed before the fixture's members.
    FakeSite(QWidget* parent, Hooks given, int& alive)
        : QWidget(parent), hooks(std::move(given)), m_alive(alive) {
        ++m_alive;
    }
    ~FakeSite() override { --m_alive; }
    QWidget* widget() override { return this; }
    // A new address counts as a load, and the same address with a different token counts as a
    // reload. When both change, only the load is recorded. The first call with a non-empty address
    // is a load because the remembered address starts out empty.
    void update(const QUrl& address, int reloadToken) override {
        if (address != shown)
            loads.push_back(address.toString().toStdString());
        else if (reloadToken != token)
            ++reloads;
        shown = address;
        token = reloadToken;
    }
    QUrl currentAddress() const override { return shown; }

    Hooks hooks;
    QUrl shown;
    int token = 0;
    int reloads = 0;
    std::vector<std::string> loads;

private:
    int& m_alive;
};

class DeploymentsPageTest : public test::ProjectPageTest {
protected:
    std::unique_ptr<DeploymentsPage> makePage() {
        // The factory runs only if the page asks for an embedded site, so the site pointer stays
        // null in tests that never reach one. The new widget gets the parent passed in, which is
        // what deletes it.
        auto page = std::make_unique<DeploymentsPage>(
            model().facets(), nullptr, [this](QWidget* parent, const EmbeddedSiteEngine::Hooks& hooks) {
                site = new FakeSite(parent, hooks, sitesAlive);
                return site;
            });
        // The first flush makes the page show the current model, so tests can look at rows and
        // cards as soon as they have the page.
        page->flush();
        return page;
    }

    // Nothing clears this pointer when the page destroys the widget. Use the count below to tell
    // whether a site still exists, and do not touch the pointer after live mode has ended.
    FakeSite* site = nullptr;
    int sitesAlive = 0;
};

TEST_F(DeploymentsPageTest, ARefreshUpdatesRowsInPlaceAndRedrawsOnlyTheChangedOne) {
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60},
                                {"b", "BUILDING", "preview", "feature/cart", now() - 120},
                                {"c", "READY", "preview", "fix/tax", now() - 180}});
    auto page = makePage();
    DeploymentsView* view = page->view();
    ASSERT_EQ(view->rowCount(), 3u);
    // These pointers are compared again after the refresh. Equal pointers prove that the row
    // widgets were reused, which equal texts alone would not show.
    DeploymentRowView* a = view->row("a");
    DeploymentRowView* b = view->row("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->tile()->titleText(), QStringLiteral("feature/cart"));
    EXPECT_EQ(b->row().status, ShownText::key("Building"));
    // The build counts so far are kept as a baseline, because only the difference made by the
    // refresh matters.
    const int aBuilds = a->builds();
    const int bBuilds = b->builds();

    // A new deployment arrives, b failed, a and c stay as they were.
    test::serveVercel(harness, {{"d", "QUEUED", "preview", "feature/search", now() - 10},
                                {"a", "READY", "production", "main", now() - 60},
                                {"b", "ERROR", "preview", "feature/cart", now() - 120},
                                {"c", "READY", "preview", "fix/tax", now() - 180}});
    page->flush();
    ASSERT_EQ(view->rowCount(), 4u);
    EXPECT_EQ(view->row("a"), a);
    EXPECT_EQ(view->row("b"), b);
    EXPECT_EQ(a->builds(), aBuilds);
    EXPECT_EQ(b->builds(), bBuilds + 1);
    EXPECT_EQ(b->row().status, ShownText::key("Error"));
    ASSERT_TRUE(page->shown());
    std::vector<std::string> order;
    for (const auto& row : page->shown()->rows)
        order.push_back(row.id);
    // The new deployment takes the first place while the reused rows keep their order behind it,
    // so the order follows the data and not the age of the widgets.
    EXPECT_EQ(order, (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(DeploymentsPageTest, TheFilterNarrowsTheListWhileTheFootnoteCountsEverything) {
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60},
                                {"b", "READY", "preview", "feature/cart", now() - 120},
                                {"c", "READY", std::nullopt, "custom", now() - 180}});
    auto page = makePage();
    QPushButton* production = button(page->view(), QStringLiteral("Production"));
    ASSERT_TRUE(production);
    production->click();
    page->flush();
    EXPECT_EQ(page->view()->rowCount(), 1u);
    EXPECT_TRUE(page->view()->row("a"));
    const QString footnote = page->view()->findChild<Footnote*>()->text();
    // The footnote still counts all three deployments although one row is left. Deployment c has
    // no target and is counted as a preview, which gives 1 and 2.
    EXPECT_TRUE(footnote.contains(QStringLiteral("1 production · 2 preview"))) << footnote.toStdString();

    // The live mode hides the filter and keeps it for the list.
    button(page->view(), QStringLiteral("Live"))->click();
    page->flush();
    EXPECT_FALSE(page->shown()->showsEnvironmentPicker);
    button(page->view(), QStringLiteral("List"))->click();
    page->flush();
    EXPECT_EQ(page->shown()->environment, DeploymentEnvironment::production);
    EXPECT_EQ(page->view()->rowCount(), 1u);
}

// The connect card's heading stands apart from the form under it, as the GitHub page's does.
TEST_F(DeploymentsPageTest, TheConnectCardsHeadingStandsApartFromItsForm) {
    auto page = makePage();
    auto* card = qobject_cast<Card*>(page->view()->connectCard());
    ASSERT_TRUE(card);
    ASSERT_GE(card->contentLayout()->count(), 2);
    QWidget* heading = card->contentLayout()->itemAt(0)->widget();
    QWidget* form = card->contentLayout()->itemAt(1)->widget();
    ASSERT_TRUE(heading && form);
    // Geometry is only meaningful once the page has a size, is shown and has had its layout events
    // processed.
    page->resize(700, 700);
    page->show();
    QCoreApplication::processEvents();
    // QRect::bottom() is the last row inside the rectangle, so one more is subtracted to get the
    // free space. A heading ending at 19 and a form starting at 28 leave 28 - 19 - 1 = 8 pixels,
    // which just passes.
    EXPECT_GE(form->geometry().top() - heading->geometry().bottom() - 1, 8);
}

TEST_F(DeploymentsPageTest, ConnectCardEditorAndDisconnect) {
    // Nothing has been served yet, so the page starts without a linked project and offers the
    // connect card.
    auto page = makePage();
    EXPECT_TRUE(page->view()->connectCard());
    EXPECT_EQ(page->shown()->header, DeploymentsPresenter::Header::connectCard);
    EXPECT_EQ(page->shown()->connectTitle.key, "Connect Vercel");

    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60}});
    page->flush();
    EXPECT_FALSE(page->view()->connectCard());
    EXPECT_EQ(page->view()->rowCount(), 1u);

    button(page->view(), QStringLiteral("Connection…"))->click();
    page->flush();
    ASSERT_TRUE(page->view()->connectCard());
    EXPECT_EQ(page->shown()->connectTitle.key, "Update connection");
    // "Done" closes the editor with what it held: no draft of it keeps the panel open.
    model().setDraft("vercel.token", "vcp_typed");
    button(page->view()->connectCard(), QStringLiteral("Done"))->click();
    page->flush();
    EXPECT_FALSE(page->view()->connectCard());
    EXPECT_FALSE(model().holdsConnectionDraft());

    // Disconnect acts without asking, once the keyring has removed the key.
    button(page->view(), QStringLiteral("Disconnect"))->click();
    // The removal completes asynchronously, so its result has to be delivered before the flush can
    // show the unlinked project.
    test::ModelHarness::deliver();
    page->flush();
    EXPECT_TRUE(model().workspace().selected().vercelProjects().empty());
    ASSERT_TRUE(page->view()->connectCard());
    EXPECT_EQ(page->shown()->connectTitle.key, "Connect Vercel");
}

TEST_F(DeploymentsPageTest, ARowOpensItsDashboardThroughTheURLHandler) {
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60}});
    auto page = makePage();
    TileRow* tile = page->view()->row("a")->tile();
    ASSERT_TRUE(tile->hasAction());
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_EQ(harness.openedURLs, (std::vector<std::string>{"https://vercel.com/acme/docs/a"}));
}

TEST_F(DeploymentsPageTest, ErrorsKeepThePreviousListUnderTheNotice) {
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60}});
    auto page = makePage();
    // Time is moved on before the refresh, and the 503 is queued before it too, so that the
    // request it sends meets the failure.
    harness.scheduler.advance(120);
    harness.vercelSession->enqueueFor(test::vercelDeploymentsUrl("prj_docs"), HttpResponse{503, {}, "{}"});
    test::vercelView(model()).refresh();
    ModelHarness::deliver();
    page->flush();
    ASSERT_TRUE(page->shown()->notice.has_value());
    EXPECT_TRUE(page->shown()->showsPreviousData);
    EXPECT_EQ(page->shown()->content, DeploymentsPresenter::Content::list);
    EXPECT_EQ(page->view()->rowCount(), 1u);
}

TEST_F(DeploymentsPageTest, DeploymentTextIsShownAsTyped) {
    const std::string markup = "<b>x</b><img src=x>";
    test::serveVercel(harness, {{"a", "READY", "production", markup, now() - 60}});
    auto page = makePage();
    // The title must come back character for character, with the markup neither interpreted nor
    // stripped.
    EXPECT_EQ(page->view()->row("a")->tile()->titleText(), QString::fromStdString(markup));
}

TEST_F(DeploymentsPageTest, TheLiveViewEmbedsProductionFollowsThePickAndGoesWithTheMode) {
    test::serveVercel(harness, {{"p", "READY", "preview", "feature/cart", now() - 30},
                                {"a", "READY", "production", "main", now() - 60},
                                {"e", "ERROR", "production", "main", now() - 90}});
    auto page = makePage();
    button(page->view(), QStringLiteral("Live"))->click();
    page->flush();
    ASSERT_TRUE(site);
    EXPECT_EQ(sitesAlive, 1);
    // The preview p is listed first and is newer, but production is embedded. The failed
    // production deployment e plays no part.
    EXPECT_EQ(site->loads, (std::vector<std::string>{"https://docs-a.vercel.app"}));
    QComboBox* picker = page->view()->liveView()->picker();
    ASSERT_EQ(picker->count(), 2); // the failed deployment cannot be shown
    // The entries are p and a in list order, so index 1 is the production deployment that is
    // embedded.
    EXPECT_EQ(picker->currentIndex(), 1);

    // The signal is emitted by hand because QComboBox sends activated only for a user's choice,
    // not when the index is set from code.
    Q_EMIT picker->activated(0);
    page->flush();
    EXPECT_EQ(site->loads.back(), "https://docs-p.vercel.app");
    // A refresh that drops the pick falls back to production and keeps the pick for its return.
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60}});
    page->flush();
    EXPECT_EQ(site->loads.back(), "https://docs-a.vercel.app");

    // The address stays the same, so each click reaches the fake as a changed token and is counted
    // as a reload, not as a load.
    page->view()->liveView()->reloadButton()->click();
    page->view()->liveView()->reloadButton()->click();
    EXPECT_EQ(site->reloads, 2);

    // A link to another host leaves for the browser; "Open in browser" opens the chosen site.
    site->hooks.openOutside(QUrl(QStringLiteral("https://example.com/pricing")));
    button(page->view(), QStringLiteral("Open in browser"))->click();
    EXPECT_EQ(harness.openedURLs,
              (std::vector<std::string>{"https://example.com/pricing", "https://docs-a.vercel.app"}));

    button(page->view(), QStringLiteral("List"))->click();
    page->flush();
    // Leaving live mode must destroy the embedded widget, not just hide it.
    EXPECT_EQ(sitesAlive, 0);
}

// The toolbar's refresh line changes while the live view's picker is open: the picker keeps its
// entries, its open list and the entry under the pointer.
TEST_F(DeploymentsPageTest, ARefreshLineChangeLeavesTheOpenPickerAlone) {
    test::serveVercel(harness, {{"p", "READY", "preview", "feature/cart", now() - 30},
                                {"a", "READY", "production", "main", now() - 60}});
    auto page = makePage();
    page->show();
    button(page->view(), QStringLiteral("Live"))->click();
    page->flush();
    QComboBox* picker = page->view()->liveView()->picker();
    ASSERT_EQ(picker->count(), 2);
    picker->showPopup();
    ASSERT_TRUE(picker->view()->isVisible());
    // The highlighted entry is moved to row 0 while the combo box's current index stays at 1, so
    // the checks below can tell the two apart.
    picker->view()->setCurrentIndex(picker->model()->index(0, 0));
    // Refilling the picker would remove its rows first, even if the same entries came back. The
    // spy catches that, where comparing the entries would not.
    QSignalSpy removed(picker->model(), &QAbstractItemModel::rowsRemoved);

    ASSERT_TRUE(page->shown());
    // A copy of the shown state with one changed field is rendered directly, so the refresh line
    // is the only difference the view receives.
    DeploymentsPresenter::View view = *page->shown();
    view.refreshStatus = "Checked just now";
    page->view()->render(view);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_TRUE(picker->view()->isVisible());
    EXPECT_EQ(picker->view()->currentIndex().row(), 0);
    EXPECT_EQ(picker->currentIndex(), 1);
    picker->hidePopup();
}

TEST_F(DeploymentsPageTest, DemoDataShowsTheDemoPlaceholderWithoutAWebView) {
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60}});
    // The flag is set before the page exists, so no real site can have been created by the time
    // live mode is entered.
    model().setDemoData(true);
    auto page = makePage();
    button(page->view(), QStringLiteral("Live"))->click();
    page->flush();
    EXPECT_EQ(page->shown()->liveView.kind, DeploymentLivePresenter::Kind::demo);
    EXPECT_EQ(sitesAlive, 0);
}

TEST_F(DeploymentsPageTest, AnotherProjectStartsOnTheFullList) {
    test::serveVercel(harness, {{"a", "READY", "production", "main", now() - 60}});
    auto page = makePage();
    button(page->view(), QStringLiteral("Production"))->click();
    button(page->view(), QStringLiteral("Live"))->click();
    page->flush();
    // The id is saved first because adding a project also moves the selection to it, as the
    // connect card below shows.
    const Uuid first = model().workspace().selectedID();
    ASSERT_TRUE(model().addProject("Second"));
    page->flush();
    EXPECT_EQ(page->shown()->header, DeploymentsPresenter::Header::connectCard);
    model().selectProject(first);
    page->flush();
    // Both the live mode and the production filter were set on this project before. Coming back to
    // it must not restore either.
    EXPECT_FALSE(page->shown()->live);
    EXPECT_EQ(page->shown()->environment, DeploymentEnvironment::all);
}

} // namespace
} // namespace quillbrook
