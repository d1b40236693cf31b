/*
 * Runs the real application delegate over a model built by the test harness and checks start-up,
 * the status menu, suspension, quitting and the way the panel opens and closes. The fixture fills
 * the delegate's environment with factories and callbacks, so the scheduler, the update feed, the
 * quit question and the termination are all under the test's control. A test starts the delegate,
 * acts through its menu, its model or the watcher's signal, and then reads the model, the panel or
 * the workspace file. The harness and the two counters are shared by the launches within one test,
 * and a test that launches twice destroys the first delegate before starting the next.
 */
#include "gui/shell/AppDelegate.h"

#include "gui/design/AnimationTimeline.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/ThemedLabel.h"
#include "gui/settings/SoftwareUpdateSettings.h"

#include "app/integrations/BusinessIntegrations.h"
#include "app/platform/SessionWatcher.h"
#include "core/workspace/Workspace.h"
#include "gui/navigation/TabBar.h"
#include "gui/navigation/TabStrip.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/EventWait.h"
#include "support/FakeHttpSession.h"
#include "support/FeedSigner.h"
#include "support/ModelHarness.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>

namespace quillbrook {
namespace {

// The session watcher's signal, sent by the test.
class FakeSessionWatcher : public SessionWatcher {
public:
    // Emitting calls directly connected slots before it returns, so a test can check the model on
    // the next line without running the event loop.
    void report(const char* reason, bool suspended) {
        Q_EMIT suspensionChanged(QString::fromLatin1(reason), suspended);
    }
};

// A separator is written as a dash, so comparing the list checks the place of the separator as
// well as the texts and order of the commands.
std::vector<std::string> titles(QMenu* menu) {
    std::vector<std::string> result;
    for (QAction* action : menu->actions())
        result.push_back(action->isSeparator() ? std::string("—") : action->text().toStdString());
    return result;
}

// Counts how often a window is raised.
class RaiseCounter : public QObject {
public:
    // Counting begins when the counter is built; raises during start-up are left out if it is made
    // after the start. Qt drops the filter when the counter is destroyed, so it may go before the
    // window does.
    explicit RaiseCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt sends this event to a widget when it is raised.
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        // False lets the event go on to the window, so counting changes nothing in how it behaves.
        return false;
    }
};

// Owns everything the delegate is given by address: the scheduler, the watcher and the callbacks
// that capture the fixture. The delegate is the last member, so it is destroyed first, while all
// of these still exist.
class AppDelegateTest : public ::testing::Test {
protected:
    // Starts the delegate over the harness's model; `firstLaunch` keeps the guided setup pending.
    AppDelegate& start(bool firstLaunch = false, bool withUpdater = false) {
        // The environment is filled here and then moved into the delegate, so nothing in it can be
        // changed after the start.
        AppDelegate::Environment environment;
        // The model is built when the delegate asks for it, and its ownership moves to the
        // delegate. `harness.model` is empty from then on, which is why the tests go through
        // `model()`.
        environment.makeModel = [this, firstLaunch] {
            harness.build();
            if (!firstLaunch)
                harness.model->core().setShowOnboarding(false);
            return std::move(harness.model);
        };
        // The controller's timing runs on the harness's scheduler, so delays pass when a test
        // advances it and not with real time.
        environment.controller.scheduler = &harness.scheduler;
        environment.sessionWatcher = &watcher;
        // Without a tray the collapsed bar has to offer the menu, so these tests run with the bar
        // required unless they turn that off themselves.
        environment.trayAvailable = [] { return false; };
        // The answer is given inside the call, with no dialog on screen, so a test can check the
        // outcome of `quit()` on the next line.
        environment.askQuit = [this](std::function<void(AppDelegate::QuitAnswer)> answered) {
            ++questions;
            answered(answer);
        };
        // Ending the application is only counted, so the process and the delegate live on and the
        // test can look at what was left behind.
        environment.terminate = [this] { ++terminations; };
        if (withUpdater)
            environment.makeUpdater = [this] {
                // The updater shares the model's defaults and scheduler. The feed session stays
                // with the fixture too, which lets a test queue the responses beforehand and count
                // the requests afterwards.
                SoftwareUpdater::Environment updates;
                updates.defaults = harness.defaults.get();
                updates.scheduler = &harness.scheduler;
                updates.session = feedSession;
                updates.executor = harness.executor;
                updates.currentVersion = "1.0.0";
                // The configuration gets the public half of the fixture's own signing key, so a
                // feed made with `signer.feed` matches the key the updater checks against.
                return SoftwareUpdater::create(
                    UpdateConfiguration::decide("https://quillbrook.dev/feed.json", signer.publicKeyBase64()),
                    std::move(updates));
            };
        // The new delegate is constructed before the assignment destroys an old one. A test that
        // starts a second time therefore resets `delegate` first, so that two never exist over the
        // same harness.
        delegate = std::make_unique<AppDelegate>(std::move(environment));
        delegate->start();
        return *delegate;
    }
    // Usable only between `start()` and `delegate.reset()`: the delegate owns the model, and a
    // reference kept across a reset would dangle.
    ModelCore& model() { return delegate->model()->core(); }

    // Leaves JSON that stops in the middle of a list, so it cannot be parsed. Call it before
    // `start()`, since the error has to be met while the model is loading.
    void damageWorkspaceFile() {
        // The folder may not exist before the first launch; when it does, this call does nothing.
        std::filesystem::create_directories(harness.store->directory());
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement.
        std::ofstream(harness.store->file(), std::ios::binary) << "{\"version\": 1, \"projects\": [trunc";
    }
    // Gives the file byte for byte. A missing file reads as an empty string, so a search in it
    // finds nothing and the expectation fails instead of the test crashing.
    std::string storedWorkspace() {
        std::ifstream file(harness.store->file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    test::ModelHarness harness;
    FakeSessionWatcher watcher;
    std::shared_ptr<test::FakeHttpSession> feedSession = std::make_shared<test::FakeHttpSession>();
    test::FeedSigner signer;
    // Staying open is the default, so a question nobody expected shows up as a missing termination
    // as well as in the count.
    AppDelegate::QuitAnswer answer = AppDelegate::QuitAnswer::keepOpen;
    int questions = 0;
    // Adds up over all launches of one test: a second delegate that ends brings it to 2.
    int terminations = 0;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(AppDelegateTest, StatusMenuHasFiveEntriesWithoutAFeedAndSixWithOne) {
    const std::vector<std::string> plain{"Open Quillbrook", "Settings\u2026", "Guided setup\u2026", "—",
                                         "Quit Quillbrook"};
    EXPECT_EQ(titles(start().statusMenu().menu()), plain);
    EXPECT_EQ(model().updater(), std::nullopt);
    EXPECT_EQ(delegate->updater(), nullptr);

    // The first delegate has to be gone before the harness builds a second model.
    delegate.reset();
    const std::vector<std::string> updating{
        "Open Quillbrook", "Settings\u2026", "Guided setup\u2026", "Check for Updates\u2026", "—",
        "Quit Quillbrook"};
    EXPECT_EQ(titles(start(false, true).statusMenu().menu()), updating);
    ASSERT_TRUE(model().updater().has_value());

    // The menu's command runs the check through the model's hooks.
    feedSession->enqueue(404, {}, "");
    // With a feed the update command is the fourth entry, index 3, and the separator moves to
    // index 4. What the 404 leads to is not checked, only that a request went out.
    delegate->statusMenu().menu()->actions().at(3)->trigger();
    EXPECT_EQ(feedSession->requestCount(), 1u);
}

TEST_F(AppDelegateTest, ACheckBringsThePanelForwardAndTheSettingsShowWhenItEnded) {
    start(false, true);
    // The texts checked below are English, so the language must not depend on the machine.
    model().settings().setLanguage("en");
    // The settings block stands alone here, outside the panel, but reads the delegate's own model,
    // so what the updater publishes reaches it.
    SoftwareUpdateSettings block(delegate->model()->facets());
    block.show();
    ThemedLabel* detail = block.checkRow()->detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->isVisibleTo(&block)); // never checked

    // The feed offers 1.0.0, the very version the updater was told is running, so the check ends
    // without anything newer to offer.
    feedSession->enqueue(200, {}, signer.feed(R"({"version":"1.0.0","url":"https://quillbrook.dev/r"})"));
    // Made after the start, so that the raises of start-up do not count towards the single one
    // expected.
    RaiseCounter raised(delegate->controller()->panel());
    model().updater()->check();
    EXPECT_EQ(raised.count, 1); // brought forward first, where the answer shows
    ASSERT_TRUE(test::waitUntil([&] { return !delegate->updater()->checking(); }));
    model().setNow(model().now() + Seconds(1)); // the next tick of the clock
    ASSERT_TRUE(test::waitUntil([&] { return detail->isVisibleTo(&block); }));
    // "Last checked Dec 14, 2026, 3:04 PM": the month abbreviated, not a numeric date.
    const QString text = detail->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Last checked "))) << text.toStdString();
    // A numeric date such as 12/14/2026 would contain a slash.
    EXPECT_FALSE(text.contains(QLatin1Char('/'))) << text.toStdString();
    // The expected month comes from the machine's date, in English whatever the system locale is:
    // December gives "Dec".
    const QString month =
        QLocale(QLocale::English).monthName(QDate::currentDate().month(), QLocale::ShortFormat);
    EXPECT_TRUE(text.contains(month)) << text.toStdString();

    // The answer the user asked for is on screen; closing it lets it go.
    int answers = 0;
    // The list holds hidden windows and the panel as well, so only a visible message box counts.
    // It is a copy, which makes closing a box inside the loop harmless to the iteration.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
            ++answers;
            box->close();
        }
    EXPECT_EQ(answers, 1);
    // Deferred deletions are run here explicitly, so that a box deleting itself on close is gone
    // before the fixture tears down the delegate.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Quitting with the settings screen's erase confirmation open tears the panel down while the
// confirmation clears the dialog flag: what that publishes reaches no half-destroyed view (the
// sanitizers of the test build abort on a call into one).
TEST_F(AppDelegateTest, QuittingWithAnOpenConfirmationTearsDownCleanly) {
    start();
    // The pane is requested before the settings open, so they come up on the data pane directly.
    model().setSettingsPaneRequest(SettingsPane::data);
    delegate->openSettings();
    // The opening needs three pushes: the delay on the test's clock, the animations, and then the
    // events Qt has queued.
    harness.scheduler.advance(0.2);
    delegate->controller()->finishAnimations();
    QCoreApplication::processEvents();
    DataPaneView* pane = nullptr;
    // The dynamic cast finds the pane by its C++ type, without relying on the names Qt's
    // meta-objects give.
    for (QWidget* widget : delegate->controller()->rootView().findChildren<QWidget*>())
        if (auto* data = dynamic_cast<DataPaneView*>(widget))
            pane = data;
    ASSERT_NE(pane, nullptr);
    pane->eraseButton()->click();
    QCoreApplication::processEvents();
    // Without an open confirmation the teardown below would prove nothing, so the test stops here.
    ASSERT_TRUE(model().dialogOpen());

    delegate->quit();
    EXPECT_EQ(terminations, 1);
    // The panel is destroyed at this point, with the confirmation never answered.
    delegate.reset();
}

// Without a feed the separator sits at index 3, so Quit is at 4.
TEST_F(AppDelegateTest, ShortcutsFollowTheMenuEntries) {
    QMenu* menu = start().statusMenu().menu();
    EXPECT_TRUE(menu->actions().at(0)->shortcut().isEmpty()) << "no key can open a closed panel";
    EXPECT_EQ(menu->actions().at(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_TRUE(menu->actions().at(2)->shortcut().isEmpty());
    EXPECT_EQ(menu->actions().at(4)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(AppDelegateTest, ALanguageChangeRebuildsTheMenuAtOnce) {
    start();
    QMenu* before = delegate->statusMenu().menu();
    model().settings().setLanguage("es");
    QMenu* after = delegate->statusMenu().menu();
    // The two pointers are compared and `before` is never followed, because the old menu may
    // already be deleted.
    EXPECT_NE(before, after);
    const std::vector<std::string> spanish = titles(after);
    // Stops the test on a wrong size, since `front()` and `back()` below need a list that is not
    // empty.
    ASSERT_EQ(spanish.size(), 5u);
    EXPECT_EQ(spanish.front(), "Abrir Quillbrook");
    EXPECT_EQ(spanish.back(), "Salir de Quillbrook");
}

TEST_F(AppDelegateTest, FirstLaunchOpensThePanelAndLaterLaunchesStartCollapsed) {
    start(true);
    EXPECT_TRUE(model().showOnboarding());
    // Pending setup is what opens the panel by itself.
    EXPECT_TRUE(model().isExpanded());
    EXPECT_TRUE(delegate->controller()->panel().isVisible());

    delegate.reset();
    start(false);
    EXPECT_FALSE(model().isExpanded());
    // Collapsed is not hidden: the panel's window is on screen as the bar.
    EXPECT_TRUE(delegate->controller()->panel().isVisible());

    // With the overlay off no window is on screen where a tray offers the menu; the menu still
    // opens the panel.
    delegate->controller()->setBarRequired(false);
    // The line above stands for a desktop with a tray. The fixture reports none, and a required
    // bar would stay visible even with the overlay turned off.
    model().settings().setOverlayEnabled(false);
    EXPECT_FALSE(delegate->controller()->panel().isVisible());
    delegate->statusMenu().menu()->actions().at(0)->trigger();
    EXPECT_TRUE(model().isExpanded());
    // The overlay is still off here; opening from the menu shows the panel regardless of the
    // setting.
    EXPECT_TRUE(delegate->controller()->panel().isVisible());
}

TEST_F(AppDelegateTest, MenuCommandsOpenSettingsAndTheGuidedSetup) {
    start();
    delegate->statusMenu().menu()->actions().at(1)->trigger();
    EXPECT_EQ(model().section(), Section::settings);
    EXPECT_TRUE(model().isExpanded());

    // The setup is asked for while the settings are open, so the command also has to work from an
    // expanded panel.
    delegate->statusMenu().menu()->actions().at(2)->trigger();
    EXPECT_TRUE(model().showOnboarding());
}

TEST_F(AppDelegateTest, GuidedSetupDoesNothingWhileTheStoreHasAnError) {
    // Before the start, because the model reads the file when it is built.
    damageWorkspaceFile();
    start();
    ASSERT_TRUE(model().storageError().has_value());
    delegate->openSetup();
    EXPECT_FALSE(model().showOnboarding());
    // The request is dropped as a whole: the panel does not open on an empty setup either.
    EXPECT_FALSE(model().isExpanded());
}

// Each reason is held separately, and suspension lasts until the last one is cleared. With system
// and display both reported, ending the first leaves one and everything stays suspended; ending
// the second resumes it. The animation flag is shared by the whole process, so the test ends with
// no reason left.
TEST_F(AppDelegateTest, SleepAndWakeClearOnlyTheirOwnReason) {
    start();
    watcher.report(SessionWatcher::kSystemReason, true);
    watcher.report(SessionWatcher::kDisplayReason, true);
    EXPECT_TRUE(model().refreshSuspended());
    EXPECT_TRUE(AnimationTimeline::suspended()); // nobody sees the screen: nothing animates
    // Awake, but the displays still sleep.
    watcher.report(SessionWatcher::kSystemReason, false);
    EXPECT_TRUE(model().refreshSuspended());
    EXPECT_TRUE(AnimationTimeline::suspended());
    watcher.report(SessionWatcher::kDisplayReason, false);
    EXPECT_FALSE(model().refreshSuspended());
    EXPECT_FALSE(AnimationTimeline::suspended());

    watcher.report(SessionWatcher::kSessionReason, true);
    EXPECT_TRUE(model().refreshSuspended());
    EXPECT_TRUE(AnimationTimeline::suspended());
    watcher.report(SessionWatcher::kSessionReason, false);
    EXPECT_FALSE(model().refreshSuspended());
    EXPECT_FALSE(AnimationTimeline::suspended());
    // Other names change nothing.
    delegate->suspensionChanged(QStringLiteral("lid"), true);
    EXPECT_FALSE(model().refreshSuspended());
}

TEST_F(AppDelegateTest, QuittingWritesAWaitingSaveFirstAndAsksNothingWithoutAnError) {
    start();
    // Lets the changes of start-up arrive first, so that the pending save checked below belongs to
    // the note.
    harness.deliver();
    model().setNote("written before quitting");
    // Shows that the note is not on disk yet, so finding it there later is the work of `quit()`.
    ASSERT_TRUE(model().hasPendingSave());
    delegate->quit();
    harness.deliver();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(model().hasPendingSave());
    EXPECT_NE(storedWorkspace().find("written before quitting"), std::string::npos);
}

TEST_F(AppDelegateTest, AfterAStorageErrorTheUserDecides) {
    damageWorkspaceFile();
    start();
    ASSERT_TRUE(model().storageError().has_value());

    // Staying open leaves the delegate working: the second `quit()` asks again and does not
    // remember the first answer.
    answer = AppDelegate::QuitAnswer::keepOpen;
    delegate->quit();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(terminations, 0);

    answer = AppDelegate::QuitAnswer::quitAnyway;
    delegate->quit();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(terminations, 1);
    // The damaged file is never overwritten.
    EXPECT_EQ(storedWorkspace(), "{\"version\": 1, \"projects\": [trunc");
}

TEST_F(AppDelegateTest, TerminationFromOutsideSavesWithoutAsking) {
    start();
    harness.deliver();
    model().setNote("saved on logout");
    delegate->terminateWithoutAsking();
    harness.deliver();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(terminations, 1);
    EXPECT_NE(storedWorkspace().find("saved on logout"), std::string::npos);

    // A fresh launch is needed, because the damaged file is noticed only while loading. The
    // counters carry on, hence 2 terminations at the end.
    delegate.reset();
    // After a storage error too: the session is ending, there is no one to ask.
    damageWorkspaceFile();
    start();
    delegate->terminateWithoutAsking();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(terminations, 2);
}

// Fills the environment by hand instead of through `start()`, so that each factory can note when
// it is called. The factories capture locals that die before the fixture's delegate does, so they
// must run during the start only.
TEST_F(AppDelegateTest, StartUpBuildsInOrderOverTheSameModel) {
    std::vector<std::string> order;
    AppModel* seen = nullptr;
    AppDelegate::Environment environment;
    environment.makeModel = [&] {
        order.push_back("model");
        harness.build();
        return std::move(harness.model);
    };
    environment.controller.scheduler = &harness.scheduler;
    environment.trayAvailable = [] { return false; };
    // The service's factory gets a reference to the model, so the model has to exist before it
    // runs.
    environment.makeNotificationService = [&](AppModel& model) {
        order.push_back("notifications");
        seen = &model;
        // A plain object is enough, since only its presence is checked.
        return std::make_unique<QObject>();
    };
    environment.makeUpdater = [&] {
        order.push_back("updater");
        // A factory may give no updater at all, and the start still completes.
        return std::unique_ptr<SoftwareUpdater>();
    };
    delegate = std::make_unique<AppDelegate>(std::move(environment));
    delegate->start();
    // The second call must do nothing: had it built again, `order` would hold six names and not
    // three.
    delegate->start();
    EXPECT_EQ(order, (std::vector<std::string>{"model", "notifications", "updater"}));
    // The same address shows that the service was given the delegate's own model and not another
    // one.
    EXPECT_EQ(seen, delegate->model());
    EXPECT_NE(delegate->notificationService(), nullptr);
    // The menu follows the language.
    QMenu* before = delegate->statusMenu().menu();
    model().settings().setLanguage("es");
    EXPECT_NE(delegate->statusMenu().menu(), before);
}

TEST_F(AppDelegateTest, WithoutATrayTheCollapsedBarOffersTheMenu) {
    start();
    EXPECT_EQ(delegate->statusItem(), nullptr);
    EXPECT_TRUE(delegate->barHasMenu());
    // With this policy Qt reports a right click on the bar as a signal, from which the menu can be
    // shown.
    EXPECT_EQ(delegate->controller()->panel().contextMenuPolicy(), Qt::CustomContextMenu);

    // The bar is the only way back into the panel: turning the overlay off keeps it.
    NotchController& controller = *delegate->controller();
    EXPECT_TRUE(controller.barRequired());
    model().settings().setOverlayEnabled(false);
    EXPECT_TRUE(controller.panel().isVisible());
    // Where a tray would offer the way back, the setting holds.
    controller.setBarRequired(false);
    EXPECT_FALSE(controller.panel().isVisible());
    // Requiring the bar again brings it back at once, with the overlay setting still off.
    controller.setBarRequired(true);
    EXPECT_TRUE(controller.panel().isVisible());
}

TEST_F(AppDelegateTest, TheQuitQuestionIsTranslated) {
    EXPECT_EQ(AppDelegate::quitMessage("en").toStdString(), "Some changes could not be saved");
    EXPECT_EQ(AppDelegate::quitMessage("es").toStdString(), "Algunos cambios no se pudieron guardar");
}

// An integration's failed read is published by the integrations alone; the open panel's tab shows it.
TEST_F(AppDelegateTest, AnIntegrationErrorReachesTheOpenPanelsTabs) {
    start();
    // Marks the project as connected without storing a key, which is what makes the read below
    // fail without any network.
    model().updateProject(false, [](WorkspaceProject& project) { project.sentryConnected = true; });
    // The integration needs a tab of its own, since the badge is looked up on that tab.
    model().setOwnTab(IntegrationKind::sentry, true);
    delegate->statusMenu().menu()->actions().at(0)->trigger();
    const TabStrip& strip = delegate->controller()->rootView().tabBar()->strip();
    // Empty both when the tab is missing and when it has no badge. The check before the refresh
    // cannot tell these apart; the last one can, because a badge needs the tab.
    const auto sentryBadge = [&strip]() -> std::optional<PanelHeaderPresenter::Badge> {
        for (const TabEntry& entry : strip.entries())
            if (entry.tab == Tab::tool(IntegrationKind::sentry))
                return entry.badge;
        return std::nullopt;
    };
    // The opening runs on the test's clock.
    ASSERT_TRUE(test::waitUntil([&] {
        // Each try moves the clock by 0.1 s, because waiting in real time alone would never open
        // the panel.
        harness.scheduler.advance(0.1);
        return strip.isVisible();
    }));
    ASSERT_FALSE(sentryBadge());

    // No key is stored, so the read fails at once.
    model().integrations().refresh(IntegrationKind::sentry);
    test::ModelHarness::deliver();
    ASSERT_TRUE(model().integrations().error(IntegrationKind::sentry));
    // The strip is updated after the model, so the badge is waited for and not read at once.
    EXPECT_TRUE(test::waitUntil([&sentryBadge] { return sentryBadge().has_value(); }));
}

} // namespace
} // namespace quillbrook
