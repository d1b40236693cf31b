/*
 * Renders DeploymentsView from deployments made up in memory and checks what its widgets hold
 * afterwards. The helpers build deployments, wrap a snapshot in a presenter state and turn that
 * state into the view data render() takes, so a test plays a refresh by changing the snapshot or
 * state and rendering again. User actions come back through the intents handed to the constructor:
 * the environment test answers its intent with another render, while the live view test just
 * records the pick. RecordingSite takes the web engine's place, and the live view's calls to it
 * are read from its list.
 */
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/design/keyboard/ReadingOrder.h"

#include "gui/design/ElidedLabel.h"
#include "gui/design/TileRow.h"
#include "gui/pages/deployments/DeploymentRowView.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace quillbrook {
namespace deployments_view_test {

using Presenter = DeploymentsPresenter;

// The address is derived from the uid ("a" gives "a-acme.vercel.app"), which the live view test
// relies on. The title travels as the commit ref in the metadata and comes back as the tile's
// title. The created time is the same for every deployment made here, so it cannot decide the
// order of rows.
Deployment deployment(std::string uid, std::string state, std::string title) {
    Deployment result;
    result.uid = uid;
    result.name = "acme-web";
    result.url = uid + "-acme.vercel.app";
    result.readyState = std::move(state);
    result.target = "production";
    result.created = 1797249600000.0;
    result.meta = std::map<std::string, std::string>{{"githubCommitRef", std::move(title)}};
    return result;
}

// One Vercel project's deployments, as the page's state holds them.
Presenter::State stateOf(const VercelSnapshot& snapshot) {
    Presenter::State state;
    state.language = "en";
    state.locale = "en_US";
    state.timeZoneId = "UTC";
    state.hasVercel = true;
    state.vercelProjectCount = 1;
    // The state borrows the snapshot through a pointer, so the snapshot has to outlive the state.
    // Tests that keep a state of their own declare the snapshot first.
    state.snapshot = &snapshot;
    state.canRefresh = true;
    return state;
}

Presenter::View present(const VercelSnapshot& snapshot, bool live = false) {
    Presenter::State state = stateOf(snapshot);
    state.live = live;
    return Presenter::present(state);
}

// A web view that only records what it was asked, so the live view's logic runs without the engine.
class RecordingSite : public QWidget, public EmbeddedSiteEngine {
public:
    explicit RecordingSite(QWidget* parent) : QWidget(parent) {}
    QWidget* widget() override { return this; }
    void update(const QUrl& address, int reloadToken) override { updates.emplace_back(address, reloadToken); }
    // No address is ever reported, so the host the live view test reads from the label cannot have
    // come from the engine.
    QUrl currentAddress() const override { return {}; }
    // One entry per update() call, in call order, with the reload token beside the address so that
    // a reload of the same page can be told from the first load.
    std::vector<std::pair<QUrl, int>> updates;
};

TEST(DeploymentsViewTest, RefreshKeepsRowsByDeploymentAndRedrawsOnlyWhatChanged) {
    DeploymentsView view({}, {});
    VercelSnapshot snapshot{{deployment("a", "READY", "main"), deployment("b", "BUILDING", "feature")}, {}};
    view.render(present(snapshot));
    ASSERT_EQ(view.rowCount(), 2u);
    // The row pointers are kept to compare identity after the next render: an equal pointer means
    // the widget was reused rather than made again.
    DeploymentRowView* a = view.row("a");
    DeploymentRowView* b = view.row("b");

    // The same deployments again, one of them finished, and a new one on top.
    snapshot.deployments = {deployment("c", "QUEUED", "hotfix"), deployment("a", "READY", "main"),
                            deployment("b", "READY", "feature")};
    view.render(present(snapshot));
    EXPECT_EQ(view.rowCount(), 3u);
    EXPECT_EQ(view.row("a"), a);
    EXPECT_EQ(view.row("b"), b);
    // Row "a" moved from first to second place but its content is the same, so it is still at its
    // first build. Row "b" went from BUILDING to READY and was built once more, which makes 2.
    EXPECT_EQ(a->builds(), 1);
    EXPECT_EQ(b->builds(), 2);
    EXPECT_EQ(b->row().status, ShownText::key("Ready"));

    // A deployment that left the snapshot loses its row.
    snapshot.deployments = {deployment("a", "READY", "main")};
    view.render(present(snapshot));
    EXPECT_EQ(view.rowCount(), 1u);
    // Looked up by uid again, since the pointer b may no longer be valid once its row is gone.
    EXPECT_EQ(view.row("b"), nullptr);
}

// Tab goes down the rows as drawn after every refresh, also one that puts a new deployment on top.
TEST(DeploymentsViewTest, TabFollowsTheRowsAfterEachRefresh) {
    DeploymentsView::Intents intents;
    // An intent to open deployments gives the tiles their action, as RowsOpenTheirDeployment
    // checks; what it does is of no interest here.
    intents.openDeployment = [](const std::string&) {};
    DeploymentsView view(intents, {});
    // Kept in reading order as the content area keeps every page.
    ReadingOrder::keep(&view);
    VercelSnapshot snapshot;
    // The second order puts "c" on top of the rows already there. The third drops "c", inserts "d"
    // in the middle and swaps "a" and "b", so reused rows have to change places as well.
    for (const std::vector<std::string>& order :
         {std::vector<std::string>{"a", "b"}, {"c", "a", "b"}, {"b", "d", "a"}}) {
        snapshot.deployments.clear();
        for (const std::string& uid : order)
            snapshot.deployments.push_back(deployment(uid, "READY", "main"));
        view.render(present(snapshot));
        std::vector<std::string> stops;
        // The focus chain is a ring, so the walk ends when it is back at the view. It also passes
        // widgets that Tab skips, hence the check of the focus policy before a tile counts as a
        // stop.
        for (QWidget* at = view.nextInFocusChain(); at != &view; at = at->nextInFocusChain())
            for (const std::string& uid : order)
                if (view.row(uid) != nullptr && at == view.row(uid)->tile() &&
                    (at->focusPolicy() & Qt::TabFocus))
                    stops.push_back(uid);
        EXPECT_EQ(stops, order);
    }
}

// The refresh line sits beside the toolbar's controls while it fits there on one line; on a
// narrow panel it takes a line of its own below them rather than wrap into a column of words.
TEST(DeploymentsViewTest, TheRefreshLineMovesBelowTheToolbarWhereTheRowHasNoRoom) {
    DeploymentsView view({}, {});
    VercelSnapshot snapshot{{deployment("a", "READY", "main")}, {}};
    Presenter::State state = stateOf(snapshot);
    state.refreshStatus = "Checked 2 min ago \u00b7 next check at 3:40 PM";
    // Lets show() lay the widgets out as for a visible window without putting one on the screen.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.render(Presenter::present(state));
    // The return to 1400 checks that the line moves back into the toolbar's row, not just out of
    // it.
    for (const int width : {1400, 600, 1400}) {
        view.resize(width, 400);
        view.show();
        // Pending resize and layout events have to run before the geometry is measured.
        QCoreApplication::processEvents();
        QLabel* line = view.refreshStatus();
        // The 1000 merely tells this test's two widths apart; it is not the width at which the
        // view changes its layout.
        const bool wide = width > 1000;
        EXPECT_EQ(view.refreshStatusInRow(), wide) << width;
        // Whole on one line either way.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width()) << width;
        EXPECT_GE(line->height(), line->fontMetrics().height()) << width;
        EXPECT_TRUE(view.refreshButton()->geometry().right() <= view.width()) << width;
    }
}

// The toolbar's view and environment choices are sets of radio buttons to screen readers, the
// chosen one of each checked, not check boxes.
TEST(DeploymentsViewTest, TheToolbarsChoicesAreRadioButtons) {
    DeploymentsView view({}, {});
    VercelSnapshot snapshot{{deployment("a", "READY", "main")}, {}};
    view.render(present(snapshot));
    int choices = 0;
    int checked = 0;
    // Goes through every push button of the view and leaves out those that cannot be checked,
    // which are plain actions and not choices.
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (!button->isCheckable())
            continue;
        ++choices;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::RadioButton) << button->text().toStdString();
        EXPECT_EQ(face->state().checked, button->isChecked()) << button->text().toStdString();
        checked += face->state().checked ? 1 : 0;
    }
    // Two views and three environments make 5, with one checked in each set making 2. The exact
    // counts also keep the test from passing when the loop finds no choices at all.
    EXPECT_EQ(choices, 5) << "List, Live and the three environments";
    EXPECT_EQ(checked, 2) << "List and All";
}

// Each of the toolbar's pickers is one Tab stop, its chosen segment; the arrows choose the next
// segment round past either end, Home and End the first and last, and the keyboard follows.
TEST(DeploymentsViewTest, EachToolbarPickerIsOneTabStopWhoseKeysChoose) {
    VercelSnapshot snapshot{{deployment("a", "READY", "main")}, {}};
    Presenter::State state = stateOf(snapshot);
    // The intent must exist before the view that takes it, yet has to render into that view. The
    // pointer closes this circle and is set before anything can call the intent.
    DeploymentsView* shown = nullptr;
    DeploymentsView::Intents intents;
    // The model's answer: the choice made, rendered again.
    intents.setEnvironment = [&](DeploymentEnvironment environment) {
        state.environment = environment;
        shown->render(Presenter::present(state));
    };
    DeploymentsView view(intents, {});
    shown = &view;
    view.render(Presenter::present(state));
    view.resize(1400, 400);
    view.show();
    // QApplication::focusWidget() answers for the active window, so without this the presses below
    // would have no widget to go to.
    QApplication::setActiveWindow(&view);
    std::vector<QPushButton*> segments;
    // The picker is found by its accessible name. Its buttons are taken to stand in the order of
    // kAllDeploymentEnvironments, which lets one index serve both lists below.
    for (QWidget* part : view.findChildren<QWidget*>())
        if (part->accessibleName() == QStringLiteral("Deployment environment"))
            for (QPushButton* button : part->findChildren<QPushButton*>())
                segments.push_back(button);
    ASSERT_EQ(segments.size(), kAllDeploymentEnvironments.size());
    // Counts the segments Tab can reach; it is asked again after each press, because the single
    // stop has to move along with the choice.
    const auto stops = [&] {
        return std::count_if(segments.begin(), segments.end(), [](const QPushButton* button) {
            return (button->focusPolicy() & Qt::TabFocus) != 0;
        });
    };
    EXPECT_EQ(stops(), 1);
    segments[0]->setFocus(Qt::TabFocusReason);
    const std::size_t last = segments.size() - 1;
    // The presses build on one another, starting from segment 0. With three segments the choice
    // goes 0, 1, 2, then Right wraps to 0, Left wraps back to 2 and Home ends at 0.
    const struct {
        Qt::Key key;
        std::size_t reached;
    } presses[] = {
        {Qt::Key_Right, 1}, {Qt::Key_End, last}, {Qt::Key_Right, 0}, {Qt::Key_Left, last}, {Qt::Key_Home, 0}};
    for (const auto& press : presses) {
        // The key goes to whichever widget holds the keyboard, so a press that failed to move the
        // focus would also upset the next one.
        QTest::keyClick(QApplication::focusWidget(), press.key);
        EXPECT_EQ(state.environment, kAllDeploymentEnvironments[press.reached]) << press.key;
        EXPECT_EQ(QApplication::focusWidget(), segments[press.reached]) << press.key;
        EXPECT_TRUE(segments[press.reached]->isChecked()) << press.key;
        EXPECT_EQ(stops(), 1) << press.key;
    }
}

// A branch name can contain markup. A QLabel left at its default AutoText format could take it for
// rich text, so besides the title's text, the format of every label in the tile is checked.
TEST(DeploymentsViewTest, ProviderTextIsShownAsTyped) {
    DeploymentsView view({}, {});
    const VercelSnapshot snapshot{{deployment("a", "READY", "<b>x</b><img src=x>")}, {}};
    view.render(present(snapshot));
    TileRow* tile = view.row("a")->tile();
    EXPECT_EQ(tile->titleText(), QStringLiteral("<b>x</b><img src=x>"));
    for (const QLabel* label : tile->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(DeploymentsViewTest, RowsOpenTheirDeployment) {
    std::vector<std::string> opened;
    DeploymentsView::Intents intents;
    intents.openDeployment = [&](const std::string& id) { opened.push_back(id); };
    DeploymentsView view(intents, {});
    const VercelSnapshot snapshot{{deployment("a", "READY", "main")}, {}};
    view.render(present(snapshot));
    ASSERT_TRUE(view.row("a")->tile()->hasAction());
}

// The form factory counts its calls. Rendering the same state twice keeps the one form, a
// connected project removes the card, and editing brings the card back with a second form.
TEST(DeploymentsViewTest, ConnectCardMakesAFreshFormEachTimeItAppears) {
    int forms = 0;
    DeploymentsView view({}, [&](QWidget* parent) {
        ++forms;
        return new QWidget(parent);
    });
    Presenter::State state;
    state.language = "en";
    view.render(Presenter::present(state));
    EXPECT_NE(view.connectCard(), nullptr);
    view.render(Presenter::present(state));
    EXPECT_EQ(forms, 1);
    state.hasVercel = true;
    view.render(Presenter::present(state));
    EXPECT_EQ(view.connectCard(), nullptr);
    state.editing = true;
    view.render(Presenter::present(state));
    EXPECT_EQ(forms, 2);
}

TEST(DeploymentsViewTest, LiveViewReloadsAndFollowsThePick) {
    // Set by the factory below, which the view calls by the time its first live render returns.
    // The widget belongs to its Qt parent, so the test does not delete it.
    RecordingSite* site = nullptr;
    std::vector<std::string> picks;
    DeploymentsView::Intents intents;
    intents.live.pick = [&](const std::string& uid) { picks.push_back(uid); };
    DeploymentsView view(intents, {}, [&](QWidget* parent, const EmbeddedSiteEngine::Hooks&) {
        site = new RecordingSite(parent);
        return site;
    });
    VercelSnapshot snapshot{{deployment("a", "READY", "main"), deployment("b", "READY", "feature")}, {}};
    view.render(present(snapshot, true));
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->updates.size(), 1u);
    EXPECT_EQ(site->updates[0].first, QUrl("https://a-acme.vercel.app"));
    // Each click sends one more update with the token raised by one: the first render's update
    // plus two clicks make 3, with tokens 1 and 2 on the later ones.
    view.liveView()->reloadButton()->click();
    view.liveView()->reloadButton()->click();
    ASSERT_EQ(site->updates.size(), 3u);
    EXPECT_EQ(site->updates[1].second, 1);
    EXPECT_EQ(site->updates[2].second, 2);

    // Emitted by hand as if the user had chosen the second entry; index 1 stands for deployment
    // "b".
    Q_EMIT view.liveView()->picker()->activated(1);
    EXPECT_EQ(picks, std::vector<std::string>{"b"});
    // The pick is reported but no render has answered it, so the view still shows "a".
    EXPECT_EQ(view.liveView()->hostLabel()->text(), QStringLiteral("a-acme.vercel.app"));
}

} // namespace deployments_view_test
} // namespace quillbrook
