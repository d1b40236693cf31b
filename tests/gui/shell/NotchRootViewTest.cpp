/*
 * Drives a real NotchRootView over a model built by a test harness, and checks what its bar,
 * header, page, recovery notice, palette and tab badges show. A test typically changes the model
 * or its settings, lets the view catch up through `refreshNow()` or the Qt event loop, and then
 * reads the widgets back. The model has to be built first, because the view is constructed over
 * the harness root, and anything the model should find at start goes into the harness before that.
 * Time comes from the harness scheduler, apart from a few short real waits for painting. Language,
 * accent and panel size are shared by the whole process, so tests that change them put them back.
 */
#include "gui/shell/NotchRootView.h"

#include "app/design/Palette.h"
#include "core/state/PanelSize.h"
#include "core/state/SectionFacts.h"
#include "core/text/AppStrings.h"
#include "gui/design/Announcer.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/Notice.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/mascot/NotchAlertView.h"
#include "gui/media/NotchGlyph.h"
#include "gui/navigation/ContentArea.h"
#include "gui/navigation/TabBar.h"
#include "gui/navigation/TabStrip.h"
#include "gui/shell/AttentionButton.h"
#include "gui/shell/CompactBar.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/ProjectSwitcher.h"
#include "gui/shell/RecoveryNotice.h"
#include "gui/shell/StatusMenu.h"
#include "support/ModelHarness.h"
#include "support/ProjectPageFixtures.h"
#include "support/ScopedPanelSize.h"
#include "support/SnapshotFixtures.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <filesystem>
#include <fstream>
#include <map>

namespace quillbrook {
namespace {

using test::ModelHarness;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // Adds up over whatever widgets the counter is installed on: one object watching two widgets
    // gives a single total for both.
    int paints = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not stop it from
    // painting.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// GoogleTest makes a new fixture object for each test, so no model or stored workspace carries
// over. The views are locals of the test bodies and are therefore destroyed before the harness
// they were built over.
class NotchRootViewTest : public ::testing::Test {
protected:
    // Builds the model with fixed measurements, so that layout checks do not depend on a real
    // screen. A test that needs a damaged workspace file or a stored default must write it before
    // calling this; one that needs a camera gap or another bar height sets it afterwards.
    ModelCore& build() {
        ModelCore& model = harness.build();
        model.setCameraWidth(0);
        model.setTopHeight(32);
        model.setPanelWidth(780);
        model.setContentHeight(370);
        return model;
    }

    // Opens the view as the controller would, content shown.
    void open(ModelCore& model, NotchRootView& view) {
        // The end values are set directly, so no opening animation has to run. `refreshNow()`
        // comes last, so that it reads a model that is already expanded and has its content ready.
        model.setIsExpanded(true);
        model.setContentReady(true);
        view.setExpansion(1);
        view.setContentOpacity(1);
        view.refreshNow();
    }

    ModelHarness harness;
};

TEST_F(NotchRootViewTest, TheBarAsksTheModelToOpenOrClose) {
    ModelCore& model = build();
    NotchRootView view(harness.root());
    view.resize(400, 60);
    view.refreshNow();
    QTest::mouseClick(view.bar(), Qt::LeftButton); // nothing listens: nothing happens
    std::vector<bool> asked;
    QObject listener;
    // `listener` is the connection's context object and is declared after `asked`, so it is
    // destroyed first and takes the connection with it before the vector the lambda writes to is
    // gone.
    QObject::connect(&model, &ModelCore::expansionRequested, &listener,
                     [&](bool expanded) { asked.push_back(expanded); });
    QTest::mouseClick(view.bar(), Qt::LeftButton);
    // The listener only records the request and opens nothing, so the test sets the open state by
    // hand. The same click then asks for the opposite, which gives {true, false}.
    model.setIsExpanded(true);
    QTest::mouseClick(view.bar(), Qt::LeftButton);
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST_F(NotchRootViewTest, ARightClickOnTheBarShowsTheApplicationMenu) {
    build();
    NotchRootView view(harness.root());
    view.resize(400, 60);
    // Without a menu (a tray shows it) a right click shows nothing.
    QContextMenuEvent plain(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(10, 10));
    // `sendEvent` delivers before it returns, so the accepted flag can be read on the next line; a
    // flag left unset means the bar did not take the click.
    QCoreApplication::sendEvent(view.bar(), &plain);
    EXPECT_FALSE(plain.isAccepted());

    StatusMenu menu;
    menu.rebuild(false, "en");
    std::vector<StatusMenu::Action> chosen;
    QObject::connect(&menu, &StatusMenu::triggered,
                     [&](StatusMenu::Action action) { chosen.push_back(action); });
    NotchRootView::Links links;
    links.contextMenu = [&menu] { return menu.menu(); };
    view.setLinks(links);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(10, 10));
    QCoreApplication::sendEvent(view.bar(), &event);
    // `sendEvent` has already returned while the menu is open, so the bar shows it without waiting
    // for a choice. A menu that blocked until it was closed would hang the test before this line.
    ASSERT_TRUE(menu.menu()->isVisible());
    EXPECT_EQ(menu.menu()->actions().front()->text(), QStringLiteral("Open Quillbrook"));
    // Triggering the action directly skips the click that would have dismissed the menu, so it is
    // closed by hand.
    menu.menu()->actions().back()->trigger();
    menu.menu()->close();
    EXPECT_EQ(chosen, std::vector<StatusMenu::Action>{StatusMenu::Action::quit});
}

TEST_F(NotchRootViewTest, AnUnreadableWorkspaceShowsTheRecoveryNoticeEvenOverTheGuidedSetup) {
    // The broken JSON has to be on disk before `build()`, as the storage error is expected as soon
    // as the model exists. The stream is a temporary, so the text is flushed and the file closed
    // at the end of that statement.
    std::filesystem::create_directories(harness.store->directory());
    std::ofstream(harness.store->file(), std::ios::binary) << "{\"version\": 1, \"projects\": [trunc";
    // With the guided setup forced as well, two screens compete for the panel, and the checks
    // below show that the notice wins.
    harness.defaults->setBool("onboardingForced", true);
    ModelCore& model = build();
    ASSERT_TRUE(model.storageError().has_value());
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    // `isVisibleTo(&view)` asks whether the widget would show if the view did. The view is not
    // shown in this test, so plain `isVisible()` would be false for everything inside it.
    ASSERT_TRUE(view.recovery()->isVisibleTo(&view));
    EXPECT_FALSE(view.header()->isVisibleTo(&view));
    EXPECT_EQ(view.recovery()->notice()->label()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(view.recovery()->restore()->isEnabled());

    int restores = 0;
    NotchRootView::Links links;
    links.canRestoreBackup = [] { return true; };
    links.restoreBackup = [&] { ++restores; };
    view.setLinks(links);
    // `setLinks` alone enables the button, with no refresh in between. Before it there was no link
    // to say that a backup exists, and the button was disabled.
    ASSERT_TRUE(view.recovery()->restore()->isEnabled());
    view.recovery()->restore()->click();
    EXPECT_EQ(restores, 1);
}

TEST_F(NotchRootViewTest, TheAlertSitsOnTheBarsMiddleLineCollapsedAndOpen) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    model.setCameraWidth(100);
    model.setTopHeight(30);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    view.show();
    model.setAlert(NotchAlert{"Deployed", Tone::success, model.now()});
    view.refreshNow();
    // Collapsed has to come first: the loop opens the view in its second pass and nothing closes
    // it again.
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "open" : "collapsed");
        if (expanded)
            open(model, view);
        CompactBar* bar = view.bar();
        const auto* alert = bar->findChild<NotchAlertView*>();
        ASSERT_NE(alert, nullptr);
        EXPECT_LT(alert->height(), bar->height()); // a view of its own height…
        // `QRect::center()` works in whole pixels: a height of 30 covers rows 0 to 29 and gives
        // 14, not 14.5. An odd and an even height can therefore sit on the same middle line and
        // still differ by one, which is what the tolerance allows.
        EXPECT_NEAR(alert->geometry().center().y(), QRect(QPoint(0, 0), bar->size()).center().y(), 1);
    }
}

// The collapsed bar shows the project's name whole beside the dot when the left wing holds only
// the glyph: the right wing takes the room the left does not use, not half of the bar.
TEST_F(NotchRootViewTest, TheCollapsedBarShowsANameWholeWhereTheLeftLeavesRoom) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    model.setCameraWidth(100);
    model.setTopHeight(30);
    // With the mascot off, the left wing is left with the narrow glyph, and the project style puts
    // the project's name in the label. Both are confirmed below before anything is measured.
    model.settings().setMascotEnabled(false);
    model.settings().setCompactStyle(CompactStyle::project);
    ASSERT_TRUE(model.renameProject("my-saas-web"));
    NotchRootView view(harness.root());
    view.resize(836, 430);
    view.show();
    view.refreshNow();
    CompactBar* bar = view.bar();
    ASSERT_EQ(bar->label(), QStringLiteral("my-saas-web"));
    ASSERT_NE(bar->glyph(), nullptr);
    // The name is measured in the label's own font and compared with the room between the dot and
    // the right wing's end, less one spacing. If that room is at least the text's width, the name
    // needs no cutting.
    const double text = QFontMetricsF(ViewFonts::system(CompactBar::kLabelFont, QFont::Medium))
                            .horizontalAdvance(bar->label());
    EXPECT_GE(bar->rightWing().right() - bar->dotRect().right() - CompactBarPresenter::kSpacing, text);
    // The room for the name must not be won by overlapping: the glyph stays inside the left wing,
    // the left wing ends before the right one begins, and the dot lies beyond the left wing.
    EXPECT_LE(bar->leftWing().right(), bar->rightWing().left());
    EXPECT_LE(bar->glyph()->geometry().right(), bar->leftWing().right());
    EXPECT_GE(bar->dotRect().left(), bar->leftWing().right());
}

TEST_F(NotchRootViewTest, TheHeadersFixedTextsFollowTheLanguage) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    // This reference is read again after the language change: the switcher is the same widget with
    // new texts, unlike the settings page, which is built anew.
    ProjectSwitcher& switcher = *view.header()->switcher();
    const std::string project = model.workspace().selected().name;
    EXPECT_EQ(switcher.accessibleName().toStdString(), "Active project: " + project);
    model.settings().setLanguage("es");
    QCoreApplication::processEvents();
    view.refreshNow();
    EXPECT_EQ(switcher.accessibleName().toStdString(),
              AppStrings::format("Active project: %@", {project}, "es"));
    // If the translation were missing and both sides of the comparison above came out in English,
    // that comparison would still pass; this one would not.
    EXPECT_FALSE(switcher.accessibleName().startsWith(QStringLiteral("Active project")));
    EXPECT_TRUE(
        switcher.toolTip().contains(QString::fromStdString(AppStrings::text("Switch project", "es"))));
    // The language outlives the harness, so it is put back here for the tests that run later in
    // the same process.
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

// Whether a label under `root` shows `text`.
bool showsText(const QWidget& root, const std::string& text) {
    // The match is on the whole text, and a hidden label with the right text does not end the
    // search, so a visible one further on still counts. Only QLabel and its subclasses are looked
    // at; text painted by other widgets is not found.
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->text() == QString::fromStdString(text) && label->isVisibleTo(&root))
            return true;
    return false;
}

// The language, the accent and the panel size chosen in the settings reach the page that is
// shown at once: its rows were looked up and sized when it was built, so it is built again.
TEST_F(NotchRootViewTest, LookChangesReachTheShownPageAtOnce) {
    // The panel size is process-wide and this test later switches it to large. Being declared
    // first, the guard is destroyed last, after the view that was laid out with that size.
    const test::ScopedPanelSize restoreSize(PanelSize::regular);
    ModelCore& model = build();
    model.setShowOnboarding(false);
    // The pane is chosen before navigating, so that the settings open on the appearance pane,
    // which holds the text looked for below.
    model.setLastSettingsPane(SettingsPane::appearance);
    model.navigate(Section::settings);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    view.setAppearance(Appearance::Dark);
    view.show();
    open(model, view);
    QCoreApplication::processEvents();
    QWidget* page = view.content()->page();
    ASSERT_NE(page, nullptr);
    const std::string detail = "Used for the current tab, actions and live indicators.";
    EXPECT_TRUE(showsText(*page, detail));

    model.settings().setLanguage("es");
    QCoreApplication::processEvents();
    // The page is fetched again because the language change replaced it; the earlier pointer must
    // not be used from here on.
    page = view.content()->page();
    EXPECT_TRUE(showsText(*page, AppStrings::text(detail, "es")));
    EXPECT_FALSE(showsText(*page, detail));

    // Counted after the rebuild for the language, so the accent accounts for the first page beyond
    // this number and the panel size for the second.
    const int built = view.content()->pagesBuilt();
    // The tabs and the bar read the accent as they paint: they are drawn again at once.
    PaintCounter tabs;
    PaintCounter bar;
    view.tabBar()->strip().installEventFilter(&tabs);
    view.bar()->installEventFilter(&bar);
    model.settings().setAccentColor("pink");
    QCoreApplication::processEvents();
    EXPECT_EQ(view.content()->pagesBuilt(), built + 1);
    EXPECT_GT(tabs.paints, 0);
    EXPECT_GT(bar.paints, 0);
    // Qt's own controls (default buttons' rings, focused fields, the volume slider) take the accent
    // from the palette's highlight, in the appearance that stayed.
    const QColor pink = Accent::color(AccentChoice::pink).resolve(Appearance::Dark);
    EXPECT_EQ(view.palette().color(QPalette::Highlight), pink);
    // The page is checked as well as the view because the accent change has just built it: a new
    // page has to pick up the new highlight too.
    EXPECT_EQ(view.content()->page()->palette().color(QPalette::Highlight), pink);
    model.settings().setPanelSize(PanelSize::large);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.content()->pagesBuilt(), built + 2);
    // Changes that keep the look keep the page (a slider being dragged stays under the pointer).
    model.settings().setShowTabLabels(!model.settings().showTabLabels());
    model.settings().setSoundVolume(0.2);
    model.settings().setHoverDelay(1.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.content()->pagesBuilt(), built + 2);
    // The language and the accent chosen through the settings stay in process-wide state, so both
    // are put back by hand; the panel size is left to `restoreSize`.
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    Palette::setAccentChoice(AccentChoice::mint);
}

// The shell's palette: disabled buttons and text draw dimmed, fields show the kit's placeholder
// colour, and tooltips take the card's colours rather than the desktop's yellow.
TEST_F(NotchRootViewTest, ThePaletteDimsDisabledControlsAndStylesTooltips) {
    build();
    NotchRootView view(harness.root());
    for (const Appearance appearance : {Appearance::Dark, Appearance::Light}) {
        view.setAppearance(appearance);
        const QPalette palette = view.palette();
        const QColor text = Palette::primary().resolve(appearance);
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), text);
        // Qt paints a window that does not have the focus from the Inactive group, so button text
        // must be the same there as in Active, or it would change whenever the focus moved to
        // another window.
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::ButtonText), text);
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText),
                  ViewColors::withOpacity(text, ViewColors::kDisabledOpacity));
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text),
                  ViewColors::withOpacity(text, ViewColors::kDisabledOpacity));
        EXPECT_EQ(palette.color(QPalette::PlaceholderText),
                  ViewColors::withOpacity(Palette::secondary().resolve(appearance), 0.55));
        // The tooltip palette belongs to the application and not to this view, so each
        // `setAppearance` call has to replace it; the second pass of the loop proves that Light
        // overwrites what Dark left.
        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), Palette::card().resolve(appearance));
        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), text);
    }
}

// A connect form's draft keeps the panel open; the header says so on every page, beside the
// page's own detail (on the overview, when the data was last checked), until the panel is pinned
// (which says so itself) or the draft goes.
TEST_F(NotchRootViewTest, TheHeaderSaysWhyThePanelIsKeptOpen) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    test::serveGitHub(harness);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    ElidedLabel& detail = *view.header()->detail();
    ElidedLabel& hold = *view.header()->hold();
    const QString reason = QStringLiteral("Kept open: a GitHub draft \u00b7 Esc closes");
    std::map<Section, QString> details;
    for (const Section section : {Section::notes, Section::overview, Section::settings}) {
        model.navigate(section);
        view.refreshNow();
        // Recorded without a draft, as the baseline: the second loop expects the same details once
        // the draft exists, which shows that the reason is added beside the detail and does not
        // replace it.
        details[section] = detail.text();
        EXPECT_FALSE(hold.isVisibleTo(&view));
    }
    EXPECT_TRUE(details[Section::overview].startsWith(QStringLiteral("Checked ")))
        << details[Section::overview].toStdString();

    model.setDraft("github.token", "ghp_abc");
    for (const Section section : {Section::notes, Section::overview, Section::settings}) {
        model.navigate(section);
        view.refreshNow();
        EXPECT_EQ(detail.text(), details[section]);
        // The detail keeps its secondary colour while only the note takes the warning colour, so
        // the two stay distinct even when both are shown.
        EXPECT_EQ(detail.resolvedColor(), ViewColors::resolve(&detail, Palette::secondary()));
        EXPECT_TRUE(hold.isVisibleTo(&view));
        EXPECT_EQ(hold.text(), reason);
        EXPECT_EQ(hold.resolvedColor(), ViewColors::resolve(&hold, Palette::warning()));
    }
    model.setIsPinned(true);
    view.refreshNow();
    EXPECT_FALSE(hold.isVisibleTo(&view));
    // Unpinned before the draft is emptied, so that the note hidden at the end is owed to the
    // missing draft and not to the pin, which hides it as well.
    model.setIsPinned(false);
    model.navigate(Section::notes);
    model.setDraft("github.token", "");
    view.refreshNow();
    EXPECT_EQ(detail.text(), details[Section::notes]);
    EXPECT_FALSE(hold.isVisibleTo(&view));
}

// While a failed update fills the header with its attention capsule, the reason the panel stays
// open still shows whole on every page, at every size, beside the sidebar too, in both languages:
// the detail gives way to it first (the title's hover still carries the detail).
TEST_F(NotchRootViewTest, TheReasonThePanelStaysOpenShowsWholeBesideAFailedUpdate) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    test::serveGitHub(harness);
    // The failing answer is queued before the refresh that will consume it, and `deliver()` then
    // lets the result reach the model.
    harness.githubSession->enqueue(HttpResponse{500, {}, "{}"});
    test::githubView(model).refresh();
    ModelHarness::deliver();
    // A precondition for the rest: without the attention text the header would have room to spare,
    // and the checks below would prove nothing.
    ASSERT_EQ(model.attentionText(), "Update failed \u00b7 check connection");
    model.setDraft("github.token", "ghp_abc");
    for (const PanelSize size : {PanelSize::compact, PanelSize::regular, PanelSize::large}) {
        const test::ScopedPanelSize scoped(size);
        for (const NavigationStyle style : {NavigationStyle::tabs, NavigationStyle::sidebar}) {
            for (const char* language : {"en", "es"}) {
                model.settings().setLanguage(language);
                model.settings().setNavigationStyle(style);
                model.setPanelWidth(quillbrook::width(size));
                // Three sizes, two navigation styles and two languages make twelve views, each
                // walked through every section. The size, language and style are set before the
                // view is built, and the model's panel width matches the widget's.
                NotchRootView view(harness.root());
                view.resize(static_cast<int>(quillbrook::width(size)), 430);
                open(model, view);
                view.show();
                ElidedLabel& hold = *view.header()->hold();
                for (const Section section : kAllSections) {
                    model.navigate(section);
                    view.refreshNow();
                    // Qt lays widgets out from posted events, so the widths and the cut state read
                    // below are settled only after the event loop has run.
                    QCoreApplication::processEvents();
                    QCoreApplication::processEvents();
                    SCOPED_TRACE(std::string(language) +
                                 (style == NavigationStyle::sidebar ? " sidebar " : " tabs ") +
                                 std::to_string(quillbrook::width(size)) + " " +
                                 std::string(sectionFacts(section).rawValue));
                    // An empty label is not cut either, so without this check a missing reason
                    // would pass the ones below.
                    ASSERT_FALSE(hold.text().isEmpty());
                    EXPECT_TRUE(hold.isVisibleTo(&view));
                    EXPECT_GT(hold.width(), 0) << "the note is left out";
                    EXPECT_FALSE(hold.isElided()) << "the note is cut to " << hold.width() << " px";
                    // The title must stay whole too: of the header's texts, it is the detail that
                    // may shrink.
                    EXPECT_FALSE(view.header()->title()->isElided());
                    // The capsule keeps what it says for its hover and a screen reader.
                    const AttentionButton& capsule = *view.header()->attention();
                    // Three cases: a hidden capsule says nothing, one that shows its text needs no
                    // help, and only one reduced to less than its text must carry it in its name
                    // and tooltip.
                    if (!capsule.isHidden() && !capsule.textShown()) {
                        EXPECT_EQ(capsule.accessibleName(), capsule.text());
                        EXPECT_TRUE(capsule.toolTip().contains(capsule.text()));
                    }
                }
                // The pointer leaving a panel it cannot close is told why.
                view.tellWhyKeptOpen();
                // The label still holds the reason from the last section visited, in the current
                // language, and the announcement must be that same text.
                EXPECT_EQ(Announcer::lastMessage(&view), hold.text());
            }
        }
    }
}

TEST_F(NotchRootViewTest, TheHeaderPinsCollapsesAndSwitchesProjects) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    NotchRootView view(harness.root());
    view.resize(836, 430);
    open(model, view);
    PanelHeader& header = *view.header();
    ASSERT_TRUE(header.isVisibleTo(&view));
    EXPECT_EQ(header.height(), 26);

    header.pin()->click();
    EXPECT_TRUE(model.isPinned());
    view.refreshNow();
    EXPECT_EQ(header.pin()->symbol(), "pin.fill");
    EXPECT_EQ(header.pin()->accessibleName(), QStringLiteral("Unpin panel"));
    EXPECT_TRUE(header.pin()->isActive());

    header.collapse()->click(); // nothing listens: nothing happens
    std::vector<bool> asked;
    QObject listener;
    QObject::connect(&model, &ModelCore::expansionRequested, &listener,
                     [&](bool expanded) { asked.push_back(expanded); });
    header.collapse()->click();
    EXPECT_EQ(asked, std::vector<bool>{false});

    // "New project" adds one and opens the settings on the projects pane.
    const Uuid first = model.workspace().selectedID();
    // Built without a parent, so the test owns the menu and the `unique_ptr` deletes it.
    std::unique_ptr<QMenu> menu(header.switcher()->buildMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 4); // one project, a divider, two commands
    // Index 2 is the first command: index 0 is the only project and index 1 the divider.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(model.workspace().projects().size(), 2u);
    EXPECT_NE(model.workspace().selectedID(), first);
    EXPECT_EQ(model.settingsPaneRequest(), SettingsPane::projects);
    EXPECT_EQ(model.section(), Section::settings);

    view.refreshNow();
    // A built menu does not follow the workspace, so it is built again after the project was
    // added: two projects, a divider and two commands make five, and index 0 is now the project
    // that was selected first.
    menu.reset(header.switcher()->buildMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 5);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(model.workspace().selectedID(), first);
}

TEST_F(NotchRootViewTest, OutsideTextIsNeverReadAsMarkup) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    // The name holds both kinds of special characters: angle brackets, which Qt may read as rich
    // text, and an ampersand, which menus read as a shortcut mark.
    ASSERT_TRUE(model.renameProject("<b>R&D</b>"));
    model.updateProject(false, [](WorkspaceProject& project) { project.githubRepository = "acme/web"; });
    // One failed run with markup in its title makes the model need attention, so the capsule
    // shows; the assertion below makes sure of it before the capsule's text is compared.
    test::channelOf<GitHubSnapshot>(model).setSnapshot(test::fixtureGitHub(
        {test::fixtureRun(1, "failure", "completed", "<i>Deploy</i> & ship")}, harness.scheduler.now()));
    ASSERT_TRUE(model.needsAttention());
    NotchRootView view(harness.root());
    view.resize(836, 430);
    model.setSection(Section::focus);
    model.setFocusIntent("<a href='x'>ship</a>");
    open(model, view);

    PanelHeader& header = *view.header();
    EXPECT_EQ(header.detail()->textFormat(), Qt::PlainText);
    EXPECT_EQ(header.detail()->text(), QStringLiteral("<a href='x'>ship</a>"));
    EXPECT_EQ(header.title()->textFormat(), Qt::PlainText);
    ASSERT_TRUE(header.attention()->isVisibleTo(&view));
    EXPECT_EQ(header.attention()->text(), QString::fromStdString(model.attentionText()));
    EXPECT_EQ(header.attention()->tone(), Tone::failure);
    // Tooltips are escaped, so what shows is the text itself.
    model.setIsExpanded(false);
    view.refreshNow();
    // Qt guesses whether a tooltip is rich text and would draw the name in bold, so the brackets
    // and the ampersand have to arrive as entities.
    EXPECT_TRUE(view.bar()->toolTip().contains(QStringLiteral("&lt;b&gt;R&amp;D&lt;/b&gt;")));
    EXPECT_FALSE(view.bar()->toolTip().contains(QStringLiteral("<b>")));
    std::unique_ptr<QMenu> menu(header.switcher()->buildMenu(nullptr));
    // Each place escapes only what it would misread. A menu item does not interpret tags, so the
    // brackets stay, but a single & would vanish and underline the D, so it is doubled; `name()`
    // returns the text untouched.
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("<b>R&&D</b>"));
    EXPECT_EQ(header.switcher()->name(), QStringLiteral("<b>R&D</b>"));
}

// At regular size 28 + 2×10 + 2×12 + 34 = 106 is taken off, so 370 leaves 264. A content height of
// 200 would leave 94, and the expected 120 shows that the result has a lower limit. Compact takes
// off 100 and leaves 270, large takes off 112 and leaves 258.
TEST_F(NotchRootViewTest, SectionHeightLeavesRoomForHeaderAndTabsAtEverySize) {
    struct Case {
        PanelSize size;
        double contentHeight;
        double section;
    };
    // 28, 10, 12 scaled: 26/9/11 at 0.92 and 30/11/13 at 1.08; 34 fixed.
    const Case cases[] = {
        {PanelSize::regular, 370, 264},
        {PanelSize::regular, 200, 120},
        {PanelSize::compact, 370, 370 - (26 + 18 + 22 + 34)},
        {PanelSize::large, 370, 370 - (30 + 22 + 26 + 34)},
    };
    for (const Case& c : cases) {
        // `sectionHeight` is given only the content height and reads the panel size from
        // process-wide state, which this guard sets for one pass of the loop.
        test::ScopedPanelSize size(c.size);
        EXPECT_EQ(NotchRootView::sectionHeight(c.contentHeight), c.section) << c.contentHeight;
    }
}

TEST_F(NotchRootViewTest, TheIdleClockNeitherRepaintsTheBarNorLaysOutTheContent) {
    ModelCore& model = build();
    // The mascot breathes on its own timeline; the bar itself must stay still.
    model.settings().setMascotEnabled(false);
    NotchRootView view(harness.root());
    view.resize(400, 60);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Lets the paints that come with showing the window finish before the counter is installed, as
    // they would otherwise be counted.
    QTest::qWait(20);
    PaintCounter counter;
    view.bar()->installEventFilter(&counter);
    // The same counter watches the bar and the view, so a paint of either one breaks the zero
    // expected below.
    view.installEventFilter(&counter);
    for (int second = 0; second < 5; ++second) {
        harness.scheduler.advance(1);
        ModelHarness::deliver();
    }
    // A repaint asked for by `update()` is only queued, so the event loop has to run for a while
    // before a count of zero means anything.
    QTest::qWait(20);
    EXPECT_EQ(counter.paints, 0);
    EXPECT_FALSE(view.panelContent()->isVisible());
}

// While the panel is open, the tabs' badges follow what they count: the model's own fields and the
// integrations' errors, which the model does not publish.
TEST_F(NotchRootViewTest, BadgesFollowTheModelAndTheIntegrationsWhileOpen) {
    ModelCore& model = build();
    model.setShowOnboarding(false);
    // The connection and the tab of its own put Sentry in the strip; `badgeOf` reports a failure
    // for a tab that is not there.
    model.updateProject(false, [](WorkspaceProject& project) { project.sentryConnected = true; });
    model.setOwnTab(IntegrationKind::sentry, true);
    NotchRootView view(harness.root());
    std::vector<IntegrationKind> failing;
    NotchRootView::Links links;
    // The link reads the vector when it is called. Changing the vector signals nothing, so the
    // test has to call `linkedStateChanged()` after each change.
    links.integrationErrors = [&failing] { return failing; };
    view.setLinks(std::move(links));
    view.resize(836, 430);
    open(model, view);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto badgeOf = [&view](const Tab& tab) -> std::optional<PanelHeaderPresenter::Badge> {
        for (const TabEntry& entry : view.tabBar()->strip().entries())
            if (entry.tab == tab)
                return entry.badge;
        // A missing tab and a tab without a badge would both come back empty, so the first is
        // marked as a failure; otherwise the checks that expect no badge could pass for the wrong
        // reason.
        ADD_FAILURE() << "no such tab";
        return std::nullopt;
    };
    const Tab github = Tab::of(Section::github);
    const Tab sentry = Tab::tool(IntegrationKind::sentry);
    ASSERT_FALSE(badgeOf(github));
    ASSERT_FALSE(badgeOf(sentry));

    model.channel(ConnectedProvider::github()).setError(std::string("Bad credentials"));
    // Neither a refresh nor a turn of the event loop comes in between: a change the model
    // publishes reaches the badge directly.
    EXPECT_TRUE(badgeOf(github)) << "a model field the badge counts";

    failing = {IntegrationKind::sentry};
    view.linkedStateChanged();
    const auto warning = badgeOf(sentry);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->tone, Tone::warning);

    // Closed, nothing is read until the strip shows again.
    view.hide();
    failing.clear();
    view.linkedStateChanged();
    // The error is already gone, yet the old badge remains, which shows that a hidden view left
    // the link unread. Showing it again is enough to bring the badge up to date.
    EXPECT_TRUE(badgeOf(sentry));
    view.show();
    EXPECT_FALSE(badgeOf(sentry));
}

} // namespace
} // namespace quillbrook
