/*
 * Checks the tab bar, the sidebar and the content area against a live model built by the harness.
 * Tabs travel from the model through TabSource and TabPresenter into a strip's entries; clicks,
 * drags, shortcuts and accessible actions on the strip travel back and change the model's
 * selection or stored order. The content area follows that selection and decides whether to keep
 * its page or build another. Widgets take harness.root(), so they can only be made once the
 * fixture has built the harness. Most checks read the model and the widget after the same step, as
 * the two must agree.
 */
#include "gui/navigation/ContentArea.h"
#include "gui/navigation/Sidebar.h"
#include "gui/navigation/TabBar.h"
#include "gui/navigation/TabPresenter.h"
#include "gui/navigation/TabSource.h"
#include "gui/navigation/TabStrip.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/ProjectSwitcher.h"

#include "app/design/Metrics.h"
#include "core/text/AppStrings.h"
#include "core/workspace/IntegrationFields.h"
#include "support/AccessibleEvents.h"
#include "support/ModelHarness.h"
#include "support/ScopedPanelSize.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace quillbrook {
namespace {

using test::ModelHarness;
using test::ScopedPanelSize;

// Delivers a mouse event straight to the widget, without the window system, so each test controls
// exactly which buttons are held. A move carries no button of its own in Qt; what is down during
// it is told by `buttons` alone.
void send(QWidget& widget, QEvent::Type type, QPointF point, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, QPointF point) {
    // `buttons` is the state after the event: the left button is down once pressed and no longer
    // down once released.
    send(widget, QEvent::MouseButtonPress, point, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, point, Qt::NoButton);
}

// Reduces tabs to their ids, so that a whole order can be compared at once and a failure prints
// readable names.
std::vector<std::string> ids(const std::vector<Tab>& tabs) {
    std::vector<std::string> result;
    for (const Tab& tab : tabs)
        result.push_back(tab.id());
    return result;
}

// Gives each test a fresh model and a record of the requests it makes to open or close the panel,
// true for open.
class NavigationViewsTest : public ::testing::Test {
protected:
    ModelCore& model() { return harness.model->core(); }

    void SetUp() override {
        harness.build();
        // The listener is the connection's context object, so the connection can be cut by naming
        // it and ends by itself when it is destroyed.
        QObject::connect(&model(), &ModelCore::expansionRequested, &listener,
                         [this](bool open) { expandCalls.push_back(open); });
    }
    // The string environment is set through a static call and outlasts the fixture; resetting it
    // keeps a test that switched to Spanish from affecting the next one.
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }

    // Connects every integration and gives each its own tab: fifteen tabs in all.
    void connectEverything() {
        ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
            // integrationFields gives pointers to members of the project, and the call and
            // `.connected` bind before `.*`, so the line sets that integration's own flag in
            // `project`.
            for (const IntegrationKind kind : kAllIntegrationKinds)
                project.*integrationFields(kind).connected = true;
        }));
        for (const IntegrationKind kind : kAllIntegrationKinds)
            model().setOwnTab(kind, true);
    }

    // Declared first and so destroyed last of the members. The widgets are locals of the test
    // bodies and are gone before it too, so they never outlive the model they read.
    ModelHarness harness;
    std::vector<bool> expandCalls;
    // Goes first, taking the connections with it, before what they capture.
    QObject listener;
};

TEST_F(NavigationViewsTest, EntriesCarryTitlesShortcutsAndTooltips) {
    connectEverything();
    // Selected only after everything is connected, because the tool tab has to exist before it can
    // be chosen.
    model().select(Tab::tool(IntegrationKind::sentry));
    const std::vector<TabEntry> entries =
        TabPresenter::entries(TabSource::read(model().facets()), [](const Tab& tab) {
            using Badge = PanelHeaderPresenter::Badge;
            // The badge comes from the caller for each tab. Only GitHub gets one, and it must turn
            // up at index 1, the place of GitHub's entry.
            return tab == Tab::of(Section::github) ? std::optional<Badge>(Badge{"3", Tone::failure})
                                                   : std::nullopt;
        });
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries[0].title, "Overview");
    EXPECT_EQ(entries[0].symbol, "square.grid.2x2");
    // Shortcuts count from one and entries from zero, so entry 0 answers to Ctrl+1.
    EXPECT_EQ(entries[0].toolTip, QString::fromUtf8("Overview \u00b7 Ctrl+1"));
    EXPECT_EQ(entries[1].badge, (PanelHeaderPresenter::Badge{"3", Tone::failure}));
    EXPECT_EQ(entries[2].tab, Tab::tool(IntegrationKind::gitlab));
    EXPECT_EQ(entries[2].brand, Brand::gitlab);
    // Past nine: no Ctrl and digit reaches the tab, and its description offers none.
    EXPECT_EQ(entries[9].shortcut, 10);
    EXPECT_EQ(entries[9].toolTip, entries[9].title);
    // The tool tab is the selected one, not its section's.
    for (const TabEntry& entry : entries)
        EXPECT_EQ(entry.selected, entry.tab == Tab::tool(IntegrationKind::sentry)) << entry.tab.id();
    // shortcutTab takes an index counted from zero: 8 is the ninth tab, reached with Ctrl+9. Index
    // 9 is refused although fifteen tabs exist, so the limit is the digit and not the end of the
    // list.
    EXPECT_EQ(TabPresenter::shortcutTab(TabSource::read(model().facets()), 8), model().visibleTabs()[8]);
    EXPECT_EQ(TabPresenter::shortcutTab(TabSource::read(model().facets()), 9), std::nullopt);

    // Entries are computed afresh on each call, so the new language shows at once in the title and
    // in the description made from it.
    model().settings().setLanguage("es");
    EXPECT_EQ(TabPresenter::entries(TabSource::read(model().facets()))[0].title, "Resumen");
    EXPECT_EQ(TabPresenter::entries(TabSource::read(model().facets()))[0].toolTip,
              QString::fromUtf8("Resumen \u00b7 Ctrl+1"));
}

TEST_F(NavigationViewsTest, LabelsAndWidthsFollowTheBreakpoints) {
    struct Case {
        double panelWidth;
        bool labels;
        bool iconOnlyTabs;
        bool wideSidebar;
    };
    // The widths sit on both sides of each limit. Titles need the setting and at least 760, so 759
    // gives icons; the sidebar is wide from 720, so 719 makes it narrow. The two limits are
    // independent: at 759 the bar shows icons while the sidebar is still wide.
    const Case cases[] = {
        {920, true, false, true}, {760, true, false, true}, {759, true, true, true},
        {920, false, true, true}, {720, false, true, true}, {719, true, true, false},
    };
    for (const PanelSize size : kAllPanelSizes) {
        // The limits are the same at every panel size, while the measured sizes below go through
        // Metrics::scaled. The size is set before the bar and sidebar are built.
        ScopedPanelSize scoped(size);
        for (const Case& item : cases) {
            SCOPED_TRACE(std::to_string(item.panelWidth) + (item.labels ? " labels" : " icons"));
            // Both settings are in place before the widgets exist, so this tests the state they
            // start in; reacting to later changes is tested separately.
            model().settings().setShowTabLabels(item.labels);
            model().setPanelWidth(item.panelWidth);
            TabBar bar(harness.root());
            Sidebar sidebar(harness.root());
            // At 760 with titles the bar is 728 wide, which must still hold the seven titles of a
            // project with nothing connected.
            bar.resize(static_cast<int>(item.panelWidth) - 32, bar.sizeHint().height());
            bar.show();
            sidebar.show();
            EXPECT_EQ(TabPresenter::iconOnlyTabs(item.labels, item.panelWidth), item.iconOnlyTabs);
            EXPECT_EQ(sidebar.isWide(), item.wideSidebar);
            EXPECT_EQ(sidebar.width(), Metrics::scaled(item.wideSidebar ? 158 : 50));
            EXPECT_EQ(sidebar.footerIsRow(), item.wideSidebar);
            EXPECT_EQ(bar.strip().iconOnly(), item.iconOnlyTabs);
            if (item.iconOnlyTabs) {
                EXPECT_EQ(bar.strip().entryRect(0).width(), Metrics::scaled(44));
                // As wide as its entries, centred.
                EXPECT_LT(bar.plateRect().width(), bar.width() - 40);
                EXPECT_NEAR(bar.plateRect().center().x(), bar.width() / 2.0, 1.0);
            } else {
                // A titled entry takes more than the width of an icon, and together the entries
                // fill the bar from edge to edge.
                EXPECT_GT(bar.strip().entryRect(0).width(), Metrics::scaled(44));
                EXPECT_NEAR(bar.plateRect().width(), bar.width(), 1.0);
            }
            EXPECT_EQ(bar.strip().entryRect(0).height(), Metrics::scaled(28));
            EXPECT_EQ(sidebar.strip().entryRect(0).height(), Metrics::scaled(27));
        }
    }
}

// Titles show only where every one of them fits whole; otherwise the bar shows icons, as a narrow
// panel's does, and takes the titles back once they fit again.
TEST_F(NavigationViewsTest, TitlesThatCannotAllFitGiveWayToIcons) {
    model().settings().setShowTabLabels(true);
    for (const PanelSize size : kAllPanelSizes) {
        for (const char* language : {"en", "es"}) {
            SCOPED_TRACE(std::string(rawValue(size)) + " " + language);
            ScopedPanelSize scoped(size);
            model().settings().setLanguage(language);
            model().setPanelWidth(width(size));
            // One bar lives through the whole iteration, so it has to switch to icons and back by
            // itself as the tabs change.
            TabBar bar(harness.root());
            bar.resize(static_cast<int>(width(size)) - 32, bar.sizeHint().height());
            bar.show();
            // Lets pending layout work run before anything is measured; the same is done after
            // each change below.
            QCoreApplication::processEvents();
            // The seven tabs of a project with nothing connected: titles, whole.
            EXPECT_FALSE(bar.strip().iconOnly());
            EXPECT_NEAR(bar.plateRect().width(), bar.width(), 1.0);

            connectEverything();
            QCoreApplication::processEvents();
            EXPECT_TRUE(bar.strip().iconOnly());
            EXPECT_EQ(bar.strip().entryRect(0).width(), Metrics::scaled(44));
            // The plate hugs the icons: the strip's own preferred width plus the padding on both
            // sides.
            EXPECT_NEAR(bar.plateRect().width(), bar.strip().sizeHint().width() + 2 * TabBar::kPadding, 1.0);
            EXPECT_NEAR(bar.plateRect().center().x(), bar.width() / 2.0, 1.0);
            // Even with the full set of tabs the icons must stay inside the bar, since icons are
            // the narrowest form it has.
            EXPECT_LE(bar.strip().geometry().right(), bar.width());

            // Withdraws the connections and with them the extra tabs. The next size or language
            // then starts again from the seven titled tabs that the first check expects.
            ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
                for (const IntegrationKind kind : kAllIntegrationKinds)
                    project.*integrationFields(kind).connected = false;
            }));
            QCoreApplication::processEvents();
            EXPECT_FALSE(bar.strip().iconOnly());
            EXPECT_NEAR(bar.plateRect().width(), bar.width(), 1.0);
            EXPECT_NEAR(bar.strip().width(), bar.width() - 2 * TabBar::kPadding, 1.0);
        }
    }
}

TEST_F(NavigationViewsTest, SeparatorsStayClearOfTheSelectedEntry) {
    model().select(Tab::of(Section::deployments)); // third of seven
    TabBar bar(harness.root());
    bar.resize(880, bar.sizeHint().height());
    bar.show();
    const TabStrip& strip = bar.strip();
    // Index i stands for the line before entry i. Entry 0 has nothing before it; with entry 2
    // selected, the lines at 2 and 3 are the ones on its two sides, so both are hidden and the
    // rest stay.
    const std::vector<bool> expected{false, true, false, false, true, true, true};
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(strip.separatorVisible(index), expected[index]) << index;
}

TEST_F(NavigationViewsTest, ClickSelectsAndShortcutsNeedAShownStrip) {
    // With everything connected GitLab's tool tab is at index 2, and there are more than nine tabs
    // to try the shortcut limit on.
    connectEverything();
    TabBar bar(harness.root());
    bar.resize(880, bar.sizeHint().height());
    TabStrip& strip = bar.strip();
    // Hidden (the panel is closed): Ctrl+digit selects nothing.
    EXPECT_FALSE(strip.activateShortcut(1));
    EXPECT_EQ(model().section(), Section::overview);

    bar.show();
    click(strip, strip.entryRect(2).center()); // tool GitLab
    EXPECT_EQ(model().selectedTab(), Tab::tool(IntegrationKind::gitlab));
    click(strip, strip.entryRect(1).center()); // GitHub clears the tool
    EXPECT_EQ(model().selectedTab(), Tab::of(Section::github));
    // selectedTab() alone would not show a leftover tool, so the tool is checked as well.
    EXPECT_EQ(model().toolTab(), std::nullopt);

    // The index counts from zero, so 3 is the fourth visible tab. Index 9 below is refused
    // although that tab exists.
    EXPECT_TRUE(strip.activateShortcut(3));
    EXPECT_EQ(model().selectedTab(), model().visibleTabs()[3]);
    EXPECT_FALSE(strip.activateShortcut(9));
    // Selecting by click or shortcut never asks the panel to open or close.
    EXPECT_TRUE(expandCalls.empty());
}

TEST_F(NavigationViewsTest, DraggingReordersAtOnceAndTheDropOnlyEndsIt) {
    TabBar bar(harness.root());
    bar.resize(880, bar.sizeHint().height());
    bar.show();
    TabStrip& strip = bar.strip();
    // Overview, GitHub, Deploys, Focus, Notes, Tools, Settings: drag Notes over GitHub.
    const QPointF start = strip.entryRect(4).center();
    send(strip, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A press alone is not yet a drag. This first move goes far enough to begin one while staying
    // short of a reorder.
    send(strip, QEvent::MouseMove, start + QPointF(-20, 0), Qt::LeftButton);
    EXPECT_EQ(strip.draggedTab(), Tab::of(Section::notes));
    send(strip, QEvent::MouseMove, strip.entryRect(1).center(), Qt::LeftButton);
    // The order has already changed while the button is still down, as reordering happens on the
    // move and not on the drop.
    EXPECT_EQ(ids(model().visibleTabs()), (std::vector<std::string>{"Overview", "Notes", "GitHub", "Deploys",
                                                                    "Focus", "Tools", "Settings"}));
    // The stored order has twenty places although seven tabs show, so tabs that are hidden now
    // keep a position for when they appear.
    EXPECT_EQ(model().settings().sectionOrder().size(), 20u);
    // Resting on the dragged entry itself changes nothing.
    send(strip, QEvent::MouseMove, strip.entryRect(1).center() + QPointF(2, 0), Qt::LeftButton);
    EXPECT_EQ(ids(model().visibleTabs())[1], "Notes");
    // The release only clears the dragged tab; the order was settled by the moves before it.
    send(strip, QEvent::MouseButtonRelease, strip.entryRect(1).center(), Qt::NoButton);
    EXPECT_EQ(strip.draggedTab(), std::nullopt);
    EXPECT_EQ(model().section(), Section::overview); // a drag never selects

    // Over the trailing zone: to the end of the stored order.
    const QPointF overview = strip.entryRect(0).center();
    // A second drag on the same strip, which also shows that the first left nothing behind. Here a
    // move of 12 is enough to begin it.
    send(strip, QEvent::MouseButtonPress, overview, Qt::LeftButton);
    send(strip, QEvent::MouseMove, overview + QPointF(12, 0), Qt::LeftButton);
    // tailRect is the space after the last entry. Dropping there means the end of all twenty
    // stored places, not merely after the last tab now visible.
    send(strip, QEvent::MouseMove, strip.tailRect().center(), Qt::LeftButton);
    EXPECT_EQ(model().settings().sectionOrder().back(), "Overview");
    EXPECT_EQ(ids(model().visibleTabs()).back(), "Overview");

    // Released far outside: the order stays as it is at that moment, the dimming ends.
    const std::vector<std::string> before = model().settings().sectionOrder();
    // Leaving the strip does not undo the move already made, so the order saved before this point
    // must still hold after the release.
    send(strip, QEvent::MouseMove, QPointF(-400, -300), Qt::LeftButton);
    send(strip, QEvent::MouseButtonRelease, QPointF(-400, -300), Qt::NoButton);
    EXPECT_EQ(model().settings().sectionOrder(), before);
    EXPECT_EQ(strip.draggedTab(), std::nullopt);
    // The order is stored.
    EXPECT_TRUE(harness.defaults->jsonText("sectionOrder").has_value());
}

TEST_F(NavigationViewsTest, DraggingANarrowEntryOntoAWiderOneMovesItOnce) {
    TabBar bar(harness.root());
    bar.resize(880, bar.sizeHint().height());
    bar.show();
    TabStrip& strip = bar.strip();
    // Labelled entries have widths of their own: find a neighbour wider than the entry before it.
    std::optional<std::size_t> narrow;
    // The margin of 4 makes the difference in width clear enough to matter; the search stops at
    // the first such pair.
    for (std::size_t index = 0; index + 1 < strip.entries().size() && !narrow; ++index)
        if (strip.entryRect(index + 1).width() > strip.entryRect(index).width() + 4)
            narrow = index;
    ASSERT_TRUE(narrow) << "no entry is narrower than the next one";
    // The rectangle is taken before the drag and kept. Say the narrow entry is 80 wide and the
    // next 120, spanning 80 to 200. After they swap, the wide one spans 0 to 120, so a pointer at
    // 90 is over it again. Swapping on that alone would move the entries back and forth with every
    // pixel.
    const QRectF wide = strip.entryRect(*narrow + 1);
    // A copy, because the strip's entries change when the order does.
    const Tab dragged = strip.entries()[*narrow].tab;

    int changes = 0;
    // Counts order changes alone, since this signal reports every setting.
    QObject::connect(&model().settings(), &SettingsFacet::settingChanged, &strip, [&](SettingField field) {
        if (field == SettingField::sectionOrder)
            ++changes;
    });
    const QPointF start = strip.entryRect(*narrow).center();
    send(strip, QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(strip, QEvent::MouseMove, start + QPointF(12, 0), Qt::LeftButton);
    ASSERT_TRUE(strip.draggedTab());
    // Across the wider entry a pixel at a time, and resting there with small moves back and forth.
    for (double x = wide.left() + 1; x < wide.right() - 1; x += 1)
        send(strip, QEvent::MouseMove, QPointF(x, wide.center().y()), Qt::LeftButton);
    // The pointer alternates between 3 and 2 pixels from the right edge, like a hand that is not
    // quite still.
    for (int step = 0; step < 10; ++step)
        send(strip, QEvent::MouseMove, QPointF(wide.right() - 3 + step % 2, wide.center().y()),
             Qt::LeftButton);
    send(strip, QEvent::MouseButtonRelease, QPointF(wide.right() - 3, wide.center().y()), Qt::NoButton);
    // Exactly one change for the whole path, however many moves were sent, and the dragged tab
    // ends one place to the right.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model().visibleTabs()[*narrow + 1], dragged);
}

TEST_F(NavigationViewsTest, ADragEndsWhenItsReleaseIsLost) {
    TabBar bar(harness.root());
    bar.resize(880, bar.sizeHint().height());
    bar.show();
    TabStrip& strip = bar.strip();
    const std::vector<std::string> order = ids(model().visibleTabs());
    // Begins a drag on the fifth entry without reaching a neighbour, so any later change of order
    // comes from the moves that follow. The assertion inside leaves only this lambda, not the
    // test.
    const auto startDrag = [&] {
        const QPointF start = strip.entryRect(4).center();
        send(strip, QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(strip, QEvent::MouseMove, start + QPointF(-20, 0), Qt::LeftButton);
        ASSERT_TRUE(strip.draggedTab());
    };

    // The strip hides under the drag (the panel closed): the release goes elsewhere.
    startDrag();
    bar.hide();
    EXPECT_EQ(strip.draggedTab(), std::nullopt);
    bar.show();
    // With no button held, the pointer sweeps over every entry. A drag that had survived the
    // hiding would reorder tabs here.
    for (std::size_t index = 0; index < strip.entries().size(); ++index)
        send(strip, QEvent::MouseMove, strip.entryRect(index).center(), Qt::NoButton);
    EXPECT_EQ(ids(model().visibleTabs()), order);

    // A move without the button held ends a drag whose release never arrived.
    startDrag();
    // The button state in the move itself tells the strip that the release was missed, so this
    // move must end the drag without reordering.
    send(strip, QEvent::MouseMove, strip.entryRect(3).center(), Qt::NoButton);
    EXPECT_EQ(strip.draggedTab(), std::nullopt);
    // Entry 1 is where a live drag would have put the tab, so the unchanged order shows that the
    // drag is really over.
    send(strip, QEvent::MouseMove, strip.entryRect(1).center(), Qt::NoButton);
    EXPECT_EQ(ids(model().visibleTabs()), order);
    // Neither interrupted drag may write anything: the stored setting is still absent, not merely
    // equal to the default order.
    EXPECT_FALSE(harness.defaults->jsonText("sectionOrder").has_value());
}

TEST_F(NavigationViewsTest, EntriesArePageTabsForScreenReaders) {
    TabBar bar(harness.root());
    bar.resize(880, bar.sizeHint().height());
    bar.show();
    TabStrip& strip = bar.strip();
    // The strip is one widget that draws its tabs, so its accessible children are not widgets and
    // the interface has to supply them itself.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), static_cast<int>(strip.entries().size()));
    for (int index = 0; index < list->childCount(); ++index) {
        const TabEntry& entry = strip.entries()[static_cast<std::size_t>(index)];
        QAccessibleInterface* tab = list->child(index);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), entry.title);
        // The description is the tooltip, which makes it the place where a screen reader learns
        // the shortcut.
        EXPECT_EQ(tab->text(QAccessible::Description), entry.toolTip);
        EXPECT_TRUE(tab->state().selectable);
        EXPECT_EQ(tab->state().selected, entry.selected) << index;
        // Child and index must agree in both directions, and each child must lead back to the
        // list, as a screen reader moves through the tree both ways.
        EXPECT_EQ(list->indexOfChild(tab), index);
        EXPECT_EQ(tab->parent(), list);
    }
    // Pressing an entry selects it, and the selection moves.
    QAccessibleInterface* github = list->child(1);
    ASSERT_NE(github->actionInterface(), nullptr);
    // The accessible press has to reach the model as a mouse click would, not only change the
    // state that is reported.
    github->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model().selectedTab(), Tab::of(Section::github));
    // The children are asked for again, so these are the states after the change.
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
}

// A tab's description names its shortcut and is in the panel's language: a screen reader hears
// the new one whenever it changes (a tab hidden or moved before it, another language), not only
// when the name at its place changes.
TEST_F(NavigationViewsTest, ScreenReadersHearEachChangedTabDescription) {
    TabBar bar(harness.root());
    bar.resize(880, bar.sizeHint().height());
    bar.show();
    TabStrip& strip = bar.strip();
    // Made after the bar is shown, so the events of its first appearance are not recorded.
    test::AccessibleEvents heard;
    // Copies the texts, as the entries themselves are replaced by each change.
    const auto descriptions = [&strip] {
        std::vector<QString> all;
        for (const TabEntry& entry : strip.entries())
            all.push_back(entry.toolTip);
        return all;
    };
    // The cases run on one bar and build on each other: GitHub is still hidden when Deploys moves
    // to the end, and the language changes with both in effect.
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"a tab hidden", [this] { model().toggleSection(Section::github, false); }},
        {"a tab moved", [this] { model().moveTabToEnd(Tab::of(Section::deployments)); }},
        {"another language", [this] { model().settings().setLanguage("es"); }},
    };
    for (const auto& c : cases) {
        const std::vector<QString> before = descriptions();
        heard.clear();
        c.make();
        // Several turns, because handling one posted event can post another before the strip
        // announces its new texts.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        const std::vector<QString> after = descriptions();
        std::vector<QString> told;
        for (const auto& event : heard.events())
            if (event.type == QAccessible::DescriptionChanged && event.object == &strip)
                told.push_back(event.description);
        std::vector<QString> changed;
        // Compares place by place up to the shorter list. Hiding GitHub leaves six of seven
        // entries: Overview stays at place 0, Deploys moves to place 1 and takes Ctrl+2, and
        // places 1 to 5 all have new texts, so five events are expected.
        for (std::size_t index = 0; index < after.size() && index < before.size(); ++index)
            if (after[index] != before[index])
                changed.push_back(after[index]);
        // Without this check two empty lists would match, and a change that altered nothing would
        // pass.
        EXPECT_FALSE(changed.empty()) << c.change;
        // Equality of the lists also rules out repeats, a wrong order and events for tabs whose
        // text stayed the same.
        EXPECT_EQ(told, changed) << c.change;
    }
}

TEST_F(NavigationViewsTest, SidebarFooterPinsAndCollapses) {
    model().setPanelWidth(920);
    Sidebar sidebar(harness.root());
    sidebar.show();
    // The same button is kept throughout, so its symbol, name and active state have to follow the
    // model in place.
    IconButton& pin = sidebar.pinButton();
    EXPECT_EQ(pin.symbol(), "pin");
    EXPECT_EQ(pin.accessibleName(), "Keep panel open");
    pin.click();
    EXPECT_TRUE(model().isPinned());
    EXPECT_EQ(pin.symbol(), "pin.fill");
    EXPECT_EQ(pin.accessibleName(), "Unpin panel");
    EXPECT_TRUE(pin.isActive());
    pin.click();
    EXPECT_FALSE(model().isPinned());

    sidebar.collapseButton().click();
    // Collapsing is only a request: the sidebar sends `false` through the model, and whoever
    // listens closes the panel.
    EXPECT_EQ(expandCalls, std::vector<bool>{false});
    // Unlike the pin, the collapse button holds no state and so never looks switched on.
    EXPECT_FALSE(sidebar.collapseButton().isActive());
    // Cuts only this listener's connection; the count staying at 1 shows that nothing else was
    // recording the calls.
    QObject::disconnect(&model(), &ModelCore::expansionRequested, &listener, nullptr);
    sidebar.collapseButton().click(); // without a listener nothing happens
    EXPECT_EQ(expandCalls.size(), 1u);
}

// Tab goes down the sidebar as it is drawn: the project switcher at its top, the tabs, the pin and
// the collapse button at its foot.
TEST_F(NavigationViewsTest, TabGoesDownTheSidebarAsItIsDrawn) {
    model().setPanelWidth(920);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* sidebar = new Sidebar(harness.root());
    row->addWidget(sidebar);
    auto* switcher = new ProjectSwitcher;
    // The switcher is added after the sidebar has made its own controls. Left in order of creation
    // it would come last in the focus chain, although it is drawn first.
    sidebar->setProjectSwitcher(switcher);
    // The page beside the column, made after it as the panel's pages are.
    auto* page = new QPushButton(QStringLiteral("Page"));
    row->addWidget(page);
    window.show();
    // Listed from top to bottom and then the page beside the column, which must come after
    // everything in the sidebar.
    const std::vector<const QWidget*> drawn = {switcher, &sidebar->strip(), &sidebar->pinButton(),
                                               &sidebar->collapseButton(), page};
    std::vector<const QWidget*> walked;
    const QWidget* widget = switcher;
    // The focus chain is a ring, so the walk ends when it is back at the switcher. Widgets in
    // between that are not in the list, such as containers, are passed over.
    do {
        if (std::find(drawn.begin(), drawn.end(), widget) != drawn.end())
            walked.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != switcher);
    EXPECT_EQ(walked, drawn);
}

TEST_F(NavigationViewsTest, ContentAreaKeepsOrRebuildsPagesByIdentity) {
    ASSERT_TRUE(model().updateProject(false, [](WorkspaceProject& project) {
        project.sentryConnected = project.stripeConnected = project.linearConnected = true;
    }));
    model().setOwnTab(IntegrationKind::sentry, true);
    model().setOwnTab(IntegrationKind::stripe, true);
    std::vector<ContentPage> requested;
    ContentArea area(harness.root());
    // Records every page it is asked for but supplies a widget for the focus page only. For the
    // others it returns null, and the area shows its placeholder.
    area.setPageFactory([&requested](const ContentPage& page) -> QWidget* {
        requested.push_back(page);
        return page.kind == ContentPage::Kind::focus ? new QLabel("focus page") : nullptr;
    });
    area.show();
    EXPECT_TRUE(area.showsPlaceholder());
    EXPECT_EQ(area.placeholderText(), "Overview");

    model().select(Tab::tool(IntegrationKind::sentry));
    // The page is an integration page, yet it still carries the section the tool belongs to, here
    // monitoring for Sentry.
    EXPECT_EQ(area.shownPage().kind, ContentPage::Kind::integration);
    EXPECT_EQ(area.shownPage().integration, IntegrationKind::sentry);
    EXPECT_EQ(area.shownPage().section, Section::monitoring);
    EXPECT_EQ(area.placeholderText(), "Sentry");

    // Another integration's tab builds a fresh page.
    int built = area.pagesBuilt();
    model().select(Tab::tool(IntegrationKind::stripe));
    EXPECT_EQ(area.pagesBuilt(), built + 1);

    // Between category sections the category page stays; its placeholder names the new tab.
    model().select(Tab::of(Section::issues));
    built = area.pagesBuilt();
    // The pointer is kept because the build count alone would not show that the very same widget
    // is still in place.
    QWidget* category = area.page();
    model().select(Tab::of(Section::github));
    EXPECT_EQ(area.pagesBuilt(), built);
    EXPECT_EQ(area.page(), category);
    EXPECT_EQ(area.shownPage().section, Section::github);
    EXPECT_EQ(area.placeholderText(), "GitHub");

    // Leaving for another kind and coming back builds anew; a factory page replaces the placeholder.
    model().select(Tab::of(Section::focus));
    EXPECT_FALSE(area.showsPlaceholder());
    model().select(Tab::of(Section::github));
    // Two builds: one for the focus page and one for the category page, which was not kept while
    // focus was shown.
    EXPECT_EQ(area.pagesBuilt(), built + 2);

    // A project switch rebuilds the page even when its kind stays.
    model().select(Tab::of(Section::notes));
    built = area.pagesBuilt();
    // Adding a project also selects it, so the notes page now belongs to another project and
    // cannot be reused.
    ASSERT_TRUE(model().addProject("Second"));
    EXPECT_EQ(area.shownPage().kind, ContentPage::Kind::notes);
    EXPECT_EQ(area.shownPage().project, model().workspace().selectedID());
    EXPECT_EQ(area.pagesBuilt(), built + 1);

    // Settings start on the requested pane, else the one shown last.
    model().navigate(Section::insights);
    EXPECT_EQ(area.shownPage().kind, ContentPage::Kind::settings);
    EXPECT_EQ(area.shownPage().settingsPane, SettingsPane::integrations);
    // The request has to be cleared first, as it would win over the pane shown last.
    model().setSettingsPaneRequest(std::nullopt);
    model().setLastSettingsPane(SettingsPane::appearance);
    // Goes away to focus and back, so that settings are entered anew and the pane is chosen again.
    model().setSection(Section::focus);
    model().setSection(Section::settings);
    EXPECT_EQ(area.shownPage().settingsPane, SettingsPane::appearance);
    // The factory must be told the same pane as the area reports, or a real settings page would
    // open on another one.
    EXPECT_EQ(requested.back().settingsPane, SettingsPane::appearance);
}

TEST_F(NavigationViewsTest, HiddenContentAreaBuildsNothingUntilShown) {
    ContentArea area(harness.root());
    area.show();
    area.hide();
    // Counted after the first show, which has already built the page for the overview.
    const int built = area.pagesBuilt();
    model().select(Tab::of(Section::notes));
    model().select(Tab::of(Section::focus));
    model().select(Tab::of(Section::tools));
    EXPECT_EQ(area.pagesBuilt(), built);
    area.show();
    // Three selections while hidden cost a single build at the next show, and it is for the last
    // of them; the notes and focus pages are never made.
    EXPECT_EQ(area.pagesBuilt(), built + 1);
    EXPECT_EQ(area.shownPage().kind, ContentPage::Kind::tools);
    // The new page shows at once, before the event loop runs again.
    EXPECT_TRUE(area.page()->isVisible());
}

TEST_F(NavigationViewsTest, AFactoryInstalledWhileHiddenBuildsAtTheFirstShow) {
    ContentArea area(harness.root());
    // Counts calls, to tell a factory that is merely stored from one that is used.
    int calls = 0;
    area.setPageFactory([&calls](const ContentPage&) -> QWidget* {
        ++calls;
        return new QLabel("page");
    });
    // The collapsed panel builds no page.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(area.showsPlaceholder());
    area.show();
    // The placeholder gives way at the first show, with exactly one call to the factory.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(area.showsPlaceholder());
    EXPECT_TRUE(area.page()->isVisible());
}

} // namespace
} // namespace quillbrook
