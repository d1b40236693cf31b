/*
 * Runs the notification service against a harness model on a manual clock and a fake notification
 * server on a private bus. Events go in as signals emitted on the model. What was posted is read
 * back from the server, and what a click did from the model. start() has to come before anything
 * that touches the model, because it builds the model first and the service after it. A scope's
 * first snapshot only sets a baseline, so tests that want a post send an empty snapshot before the
 * real one. The tests near the end also capture log lines and drive the bus class without the
 * service.
 */
#include "app/notifications/NotificationService.h"
#include "app/model/KeychainStore.h"
#include "support/EventWait.h"
#include "support/FakeNotificationServer.h"
#include "support/ModelHarness.h"
#include "support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QDBusMessage>

#include <nlohmann/json.hpp>

namespace quillbrook {
namespace {

// The first text is the id the ledger remembers, the second the section a click opens, the third
// the title used as the summary. The fourth must not turn up in a log line or a notification.
const AttentionEvent kRunA{"gh:1", "GitHub", "CI failed on main", "build"};
const AttentionEvent kRunB{"gh:2", "GitHub", "CI failed on dev", "build"};
const AttentionEvent kRunC{"gh:3", "GitHub", "Lint failed on dev", "lint"};
const AttentionEvent kDeploy{"deploy:7", "Deploys", "Production deployment failed", "prod"};

// A model, a notification service over a private bus and a fake notification server on it. The
// manual clock starts at 22:13 UTC, so quiet hours are off unless a test turns them on.
class NotificationServiceTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so tests can use
    // `server` without a null check.
    void SetUp() override {
        if (!bus.isRunning())
            GTEST_SKIP() << "needs dbus-daemon";
        server = std::make_unique<test::FakeNotificationServer>(bus.address());
        ASSERT_TRUE(server->own());
    }

    ModelCore& model() { return harness.model->core(); }

    // Builds the model and the service and waits for the service's first look at the server.
    void start() {
        // The preferences are stored before the service exists, so its first look at the settings
        // already finds them. A second start() in the same test reuses the harness's stored
        // defaults, which is how the tests play a restart.
        harness.build();
        if (preferences)
            model().settings().setNotificationPreferences(*preferences);
        service = std::make_unique<NotificationService>(harness.root(), *harness.defaults,
                                                        bus.connect(QStringLiteral("service")));
        // A failed assertion in a helper leaves only the helper, so the test body still runs on
        // after a timeout here.
        ASSERT_TRUE(test::waitUntil([&] { return model().notificationPermissionText() != kUnchecked; }));
    }

    static NotificationPreferences enabled(bool quietHours = false) {
        NotificationPreferences result;
        result.enabled = true;
        result.quietHours = quietHours;
        return result;
    }

    void receive(const std::vector<AttentionEvent>& events, const std::string& scope) {
        Q_EMIT model().eventsReceived(events, scope);
    }
    // Follows the selected project at the moment of the call, so the same expression names another
    // scope once a project is added, removed or selected.
    std::string githubScope() { return model().workspace().selected().id().text() + ".github"; }

    // Waits until the server holds `expected` notifications, then a moment longer for any that
    // should not come, and reads what it holds.
    std::vector<test::FakeNotificationServer::Notification> settle(std::size_t expected = 0) {
        // The result is ignored on purpose: after a timeout the caller's own size check fails. The
        // server's list keeps growing over the whole test, and closing or erasing does not shorten
        // it, so `expected` is the total so far and not the number of new posts.
        test::waitUntil([&] { return server->received().size() >= expected; });
        // The condition is never true, so this waits out its whole limit and gives an unwanted
        // notification time to arrive.
        test::waitUntil([] { return false; }, 150);
        return server->received();
    }

    // The minutes are cut to a whole number, so 25.9 would start a session of 25. The start comes
    // from the manual clock, which keeps the deadline on the same clock the tests advance.
    void startFocus(double minutes = 25) {
        FocusSession session(static_cast<std::int64_t>(minutes));
        session.start(harness.scheduler.now());
        setFocus(session);
    }
    // The model stores the session and announces it, as its focus operations do.
    void setFocus(const FocusSession& session) {
        // Stored before it is announced, so a listener that reads the model's focus during the
        // signal finds the new session.
        model().setFocus(session);
        Q_EMIT model().focusChanged(model().focus());
    }

    // Has to match the model's text from before the service's first look. With any other wording
    // the wait in start() would end at once, before the service has seen the server.
    static constexpr const char* kUnchecked = "Permission has not been requested";
    // Members are destroyed in reverse order: the service goes first, then the model harness and
    // the server, and the bus last. Moving `bus` down would take it away while the others still
    // use it.
    test::PrivateBus bus;
    std::unique_ptr<test::FakeNotificationServer> server;
    test::ModelHarness harness;
    // Read by start(), so a test that wants other settings changes this before the call. Left
    // empty, the stored settings stay as they are.
    std::optional<NotificationPreferences> preferences = enabled();
    std::unique_ptr<NotificationService> service;
};

TEST_F(NotificationServiceTest, PermissionIsWhetherAServerAnswers) {
    // The name is given up before start(), so the service's first look finds nobody.
    server->release();
    start();
    EXPECT_TRUE(model().notificationsBlocked());
    EXPECT_EQ(model().notificationPermissionText(), NotificationService::kNoServerText);

    // A server that starts later is noticed through its name.
    ASSERT_TRUE(server->own());
    ASSERT_TRUE(test::waitUntil([&] { return !model().notificationsBlocked(); }));
    EXPECT_EQ(model().notificationPermissionText(), NotificationService::kAllowedText);
}

TEST_F(NotificationServiceTest, RequestTurnsNotificationsOnOnlyWithAServer) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        if (!present)
            server->release();
        preferences = NotificationPreferences{};
        // Starts as the opposite of the expected result, so a request that did nothing would fail.
        // With a server the setting goes from false to true, without one from true to false.
        preferences->enabled = !present;
        start();
        ASSERT_TRUE(model().canRequestNotifications());
        model().requestNotifications();
        // Checked before any events are processed, while the answer is still on its way.
        EXPECT_TRUE(model().notificationRequestRunning()) << "until the service answers";
        ASSERT_TRUE(
            test::waitUntil([&] { return model().settings().notificationPreferences().enabled == present; }));
        EXPECT_FALSE(model().notificationRequestRunning());
        EXPECT_EQ(model().notificationsBlocked(), !present);
        // Reads the stored text as well, since the setting in memory alone would not show that the
        // change was saved.
        const auto stored =
            nlohmann::json::parse(*harness.defaults->jsonText("notifications.preferences.v1"));
        EXPECT_EQ(stored.at("enabled").get<bool>(), present);
        service.reset();
        EXPECT_FALSE(model().canRequestNotifications()); // nobody left to ask
    }
}

TEST_F(NotificationServiceTest, FirstSnapshotIsABaselineThenOneSummaryForNewFailures) {
    start();
    const std::string scope = githubScope();
    const std::string vercelScope = model().workspace().selected().id().text() + ".vercel";
    receive({kRunA}, scope);
    // An empty snapshot counts as a baseline too. Without it the later deployment failure would be
    // the first thing seen in this scope and would stay silent.
    receive({}, vercelScope);
    EXPECT_TRUE(settle().empty());
    // Saved at once, with the events of the first snapshot and the empty scope.
    auto stored = nlohmann::json::parse(*harness.defaults->jsonText(NotificationService::kLedgerKey));
    EXPECT_EQ(stored["seen"][scope], nlohmann::json::array({"gh:1"}));
    EXPECT_EQ(stored["seen"][vercelScope], nlohmann::json::array());

    // gh:1 is in the baseline, so two of the three are new. The summary takes the title of the
    // first new one, gh:2, and the body counts both. The other scope has a single new failure and
    // gets the body without a count.
    receive({kRunA, kRunB, kRunC}, scope);
    receive({kDeploy}, vercelScope);
    const auto received = settle(2);
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].summary, "CI failed on dev");
    EXPECT_EQ(received[0].body, "2 recent failures. Open Quillbrook to inspect them.");
    EXPECT_EQ(received[0].appName, "Quillbrook");
    EXPECT_EQ(received[0].actions, (QStringList{QStringLiteral("default"), QStringLiteral("Open")}));
    EXPECT_TRUE(received[0].hints.value(QStringLiteral("suppress-sound")).toBool());
    EXPECT_EQ(received[1].summary, "Production deployment failed");
    EXPECT_EQ(received[1].body, "Open Quillbrook to inspect the latest result.");

    // Nothing new: nothing posted, the ledger still written.
    harness.defaults->remove(NotificationService::kLedgerKey);
    receive({kRunA, kRunB, kRunC}, scope);
    EXPECT_EQ(settle(2).size(), 2U);
    EXPECT_TRUE(harness.defaults->contains(NotificationService::kLedgerKey));
}

TEST_F(NotificationServiceTest, ThreeNewFailuresMakeOnePluralSummary) {
    start();
    const std::string scope = githubScope();
    receive({}, scope);
    // The baseline was empty, so all three are new and the first in the snapshot gives the title.
    receive({kRunA, kRunB, kRunC}, scope);
    const auto received = settle(1);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].summary, "CI failed on main");
    EXPECT_EQ(received[0].body, "3 recent failures. Open Quillbrook to inspect them.");
}

// In each case gh:1 arrives while notifications are held back and comes again once they are
// allowed. A service that recorded only what it posted would notify on the second arrival.
TEST_F(NotificationServiceTest, EventsHeldBackAreRecordedAsSeenAndNeverNotifiedLater) {
    struct Case {
        const char* name;
        NotificationPreferences held;
    };
    NotificationPreferences off = enabled();
    off.enabled = false;
    NotificationPreferences noFailures = enabled();
    noFailures.buildFailures = false;
    NotificationPreferences quiet = enabled(true); // 22:00–08:00, and the clock reads 22:13
    for (const Case& item : {Case{"off", off}, Case{"no failures", noFailures}, Case{"quiet", quiet}}) {
        SCOPED_TRACE(item.name);
        // Each round needs a fresh baseline. With gh:1 left in the ledger from the round before,
        // the case could pass without proving anything.
        harness.defaults->remove(NotificationService::kLedgerKey);
        preferences = item.held;
        start();
        const std::string scope = githubScope();
        receive({}, scope);
        receive({kRunA}, scope);
        model().settings().setNotificationPreferences(enabled());
        receive({kRunA}, scope);
        EXPECT_TRUE(settle().empty());
        service.reset();
    }
}

TEST_F(NotificationServiceTest, LedgerCarriesOverARestartAndAnUnreadableOneIsABaseline) {
    start();
    const std::string scope = githubScope();
    receive({kRunA}, scope);
    service.reset();
    start();
    // The new service reads the ledger the old one saved, so only gh:2 is new and the summary is
    // its title. Without the ledger this snapshot would be a baseline and nothing would be posted.
    receive({kRunA, kRunB}, scope);
    ASSERT_EQ(settle(1).size(), 1U);
    EXPECT_EQ(server->received()[0].summary, "CI failed on dev");

    service.reset();
    // A number where the scopes should be makes the ledger unreadable. The next snapshot is then a
    // baseline, and the total stays at one although gh:3 was not seen before.
    harness.defaults->setJsonText(NotificationService::kLedgerKey, R"({"seen": 3})");
    start();
    receive({kRunA, kRunB, kRunC}, scope);
    EXPECT_EQ(settle(1).size(), 1U);
}

TEST_F(NotificationServiceTest, AClickOpensItsProjectAndSectionOnlyFromTheServer) {
    start();
    std::vector<bool> expansions;
    // Serves as the connection's context. It is declared after the vector, so it is destroyed
    // first and the connection ends before the vector goes away. The order matters because the
    // lambda holds a reference.
    QObject listener;
    QObject::connect(&model(), &ModelCore::expansionRequested, &listener,
                     [&](bool value) { expansions.push_back(value); });
    const Uuid first = model().workspace().selected().id();
    ASSERT_TRUE(model().addProject("Second"));
    const Uuid second = model().workspace().selected().id();
    // Sent while the second project is selected, so the scope carries that project's id and a
    // click should lead back to it.
    receive({}, githubScope());
    receive({kRunA}, githubScope());
    ASSERT_EQ(settle(1).size(), 1U);
    const quint32 id = server->received()[0].id;
    // Moves away from both the project and the section of the notification, so a click that works
    // has something to change.
    model().selectProject(first);
    model().setSection(Section::notes);

    // A forged click from another client, an unknown id and another action change nothing.
    QDBusConnection forger = bus.connect(QStringLiteral("forger"));
    // Path, interface, signal name, id and action all match a genuine click. Only the sending
    // connection differs, so the sender is what has to tell them apart.
    QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
    forged << id << QStringLiteral("default");
    forger.send(forged);
    server->invoke(id + 100);
    server->invoke(id, QStringLiteral("other"));
    // Called without a count, so it simply waits its fixed time, in which a wrongly accepted click
    // would show its effect.
    settle();
    EXPECT_EQ(model().section(), Section::notes);
    EXPECT_EQ(model().workspace().selected().id(), first);
    EXPECT_TRUE(expansions.empty());

    server->invoke(id);
    ASSERT_TRUE(test::waitUntil([&] { return model().section() == Section::github; }));
    EXPECT_EQ(model().workspace().selected().id(), second);
    EXPECT_EQ(expansions, std::vector<bool>{true});
}

TEST_F(NotificationServiceTest, AClickWhoseProjectIsGoneOrSectionUnknownStillNavigates) {
    start();
    const Uuid first = model().workspace().selected().id();
    ASSERT_TRUE(model().addProject("Gone soon"));
    receive({}, githubScope());
    const AttentionEvent odd{"x:1", "Nowhere", "Something failed", ""};
    // Both events share one notification. Its section comes from the first of them, so the click
    // below leads to the deployments and the unknown section of the second plays no part.
    receive({kDeploy, odd}, githubScope());
    ASSERT_EQ(settle(1).size(), 1U);
    const quint32 id = server->received()[0].id;
    // Removes the selected project, the one the notification belongs to, and the selection falls
    // back to the first.
    model().removeProject();
    harness.deliver();
    ASSERT_EQ(model().workspace().selected().id(), first);
    model().setSection(Section::notes);
    server->invoke(id);
    ASSERT_TRUE(test::waitUntil([&] { return model().section() == Section::deployments; }));
    EXPECT_EQ(model().workspace().selected().id(), first);

    // A section text that names no section opens the overview.
    const AttentionEvent oddNew{"x:2", "Nowhere", "Something else failed", ""};
    // The first project is selected now, so this is a different scope and needs its own baseline
    // before a new event can be posted.
    receive({}, githubScope());
    receive({oddNew}, githubScope());
    ASSERT_EQ(settle(2).size(), 2U);
    model().setSection(Section::notes);
    server->invoke(server->received().back().id);
    EXPECT_TRUE(test::waitUntil([&] { return model().section() == Section::overview; }));
}

TEST_F(NotificationServiceTest, AClickOpensThePanelAndShowsAHiddenSection) {
    start();
    std::vector<bool> expanded;
    QObject listener;
    QObject::connect(&model(), &ModelCore::expansionRequested, &listener,
                     [&](bool open) { expanded.push_back(open); });
    // The same text as the section of the event, so the click has to unhide exactly the section it
    // opens.
    model().settings().setHiddenSections({"GitHub"});
    receive({}, githubScope());
    receive({kRunA}, githubScope());
    ASSERT_EQ(settle(1).size(), 1U);
    server->invoke(server->received()[0].id);
    ASSERT_TRUE(test::waitUntil([&] { return !expanded.empty(); }));
    EXPECT_EQ(expanded, std::vector<bool>{true});
    EXPECT_EQ(model().section(), Section::github);
    EXPECT_EQ(model().settings().hiddenSections().count("GitHub"), 0U);
}

TEST_F(NotificationServiceTest, FocusSessionHasExactlyOnePendingNotificationForItsDeadline) {
    start();
    startFocus(25);
    const Date deadline = *model().focus().deadline();
    ASSERT_EQ(service->pendingFocusDeadline(), std::optional<Date>(deadline));
    // 25 minutes are 1500 seconds, counted on the manual clock.
    EXPECT_NEAR((deadline - harness.scheduler.now()).count(), 1500, 0.01);

    // Pausing withdraws it; resuming sets it for the new deadline.
    harness.scheduler.advance(60);
    FocusSession session = model().focus();
    session.pause(harness.scheduler.now());
    setFocus(session);
    EXPECT_FALSE(service->pendingFocusDeadline());
    // Time that passes during a pause does not use up the session. 60 of the 1500 seconds were
    // spent running, so 1440 remain after resuming, not 1410.
    harness.scheduler.advance(30);
    session.start(harness.scheduler.now());
    setFocus(session);
    ASSERT_TRUE(service->pendingFocusDeadline());
    EXPECT_NEAR((*service->pendingFocusDeadline() - harness.scheduler.now()).count(), 1440, 0.01);

    // Three calls in a row still leave one, which fires once.
    Q_EMIT model().focusChanged(model().focus());
    Q_EMIT model().focusChanged(model().focus());
    Q_EMIT model().focusChanged(model().focus());
    // One second short of the 1440 nothing may be posted. The two seconds after it pass the
    // deadline, and a single notification shows that the repeated signals did not add more.
    harness.scheduler.advance(1439);
    EXPECT_TRUE(settle().empty());
    harness.scheduler.advance(2);
    const auto received = settle(1);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].summary, "Focus session complete");
    EXPECT_EQ(received[0].body, "Take a breath. Your next step can wait a moment.");
}

TEST_F(NotificationServiceTest, FocusDeadlinesThatAreQuietOrVeryClose) {
    // Quiet from 23:00: a session started at 22:13 that ends at 23:13 gets nothing.
    NotificationPreferences lateQuiet = enabled(true);
    lateQuiet.quietStart = 23;
    preferences = lateQuiet;
    start();
    // The time of the deadline decides, not the time of the start: 60 minutes from 22:13 is 23:13,
    // inside the quiet hours, while 25 minutes is 22:38, before they begin.
    startFocus(60);
    EXPECT_FALSE(service->pendingFocusDeadline());
    startFocus(25);
    EXPECT_TRUE(service->pendingFocusDeadline());

    // Less than a second away: one second ahead.
    FocusSession nearlyDone(25);
    // 1499.5 of the 1500 seconds are already spent, which leaves half a second. The notification
    // is set for a full second ahead instead, so it is still pending after 0.6 and has been posted
    // by 1.1.
    nearlyDone.start(harness.scheduler.now() - Seconds(1499.5));
    setFocus(nearlyDone);
    ASSERT_TRUE(service->pendingFocusDeadline());
    harness.scheduler.advance(0.6);
    EXPECT_TRUE(settle().empty());
    // Past the deadline, before the clock completes the session: another look keeps it.
    model().settings().setNotificationPreferences(model().settings().notificationPreferences());
    Q_EMIT model().focusChanged(model().focus());
    harness.scheduler.advance(0.5);
    EXPECT_EQ(settle(1).size(), 1U);
}

TEST_F(NotificationServiceTest, CompletedSessionKeepsItsNotificationAndSwitchingOffRemovesIt) {
    start();
    startFocus(25);
    FocusSession completed = model().focus();
    // Completes the session by handing it a time 2000 seconds ahead, past its 1500, while the
    // clock itself stands still. The notification is therefore still waiting when the completed
    // session is announced, and must not be withdrawn then.
    completed.reconcile(harness.scheduler.now() + Seconds(2000));
    ASSERT_EQ(completed.phase(), FocusSession::Phase::completed);
    setFocus(completed);
    EXPECT_TRUE(service->pendingFocusDeadline());

    startFocus(25);
    NotificationPreferences focusOff = enabled();
    focusOff.focusCompletion = false;
    model().settings().setNotificationPreferences(focusOff);
    EXPECT_FALSE(service->pendingFocusDeadline());
    // No focus signal is sent here, so the change of settings alone has to bring the notification
    // back for the running session.
    model().settings().setNotificationPreferences(enabled());
    EXPECT_TRUE(service->pendingFocusDeadline());
    NotificationPreferences off = enabled();
    off.enabled = false;
    model().settings().setNotificationPreferences(off);
    EXPECT_FALSE(service->pendingFocusDeadline());
    harness.scheduler.advance(1501);
    EXPECT_TRUE(settle().empty());
}

TEST_F(NotificationServiceTest, WhileThePanelIsOpenTheMascotReadsItOutExceptInQuietHours) {
    start();
    model().settings().setMascotEnabled(true);
    model().setIsExpanded(true);
    receive({}, githubScope());
    receive({kRunA}, githubScope());
    ASSERT_EQ(settle(1).size(), 1U);
    // A failure that arrives with the panel open is both posted and queued for the mascot.
    EXPECT_EQ(model().mascot().queuedLines(), 1U);

    // Quiet hours: the failure is neither posted nor read out.
    model().settings().setNotificationPreferences(enabled(true));
    receive({kRunB}, githubScope());
    EXPECT_EQ(settle(1).size(), 1U);
    EXPECT_EQ(model().mascot().queuedLines(), 1U);

    // With the panel closed it is posted and the mascot stays where it was.
    model().settings().setNotificationPreferences(enabled());
    model().setIsExpanded(false);
    receive({kRunC}, githubScope());
    EXPECT_EQ(settle(2).size(), 2U);
    EXPECT_EQ(model().mascot().queuedLines(), 1U);
}

TEST_F(NotificationServiceTest, ErasingRemovesWhatIsShownAndPendingAndStartsOver) {
    start();
    const std::string scope = githubScope();
    receive({}, scope);
    receive({kRunA}, scope);
    ASSERT_EQ(settle(1).size(), 1U);
    ASSERT_EQ(server->shown().size(), 1U);
    startFocus(25);
    ASSERT_TRUE(service->pendingFocusDeadline());

    // The pending deadline and the ledger are checked straight after the signal, so they have to
    // be cleared within it. Closing what is shown takes a trip over the bus and needs the wait.
    Q_EMIT model().localDataReset();
    EXPECT_FALSE(service->pendingFocusDeadline());
    EXPECT_EQ(service->ledger(), NotificationLedger());
    ASSERT_TRUE(test::waitUntil([&] { return server->shown().empty(); }));
    // A click on what was shown before means nothing now.
    model().setSection(Section::notes);
    // Its effect is checked in the last line, after settle() has given the click time to arrive.
    // An accepted click would have left the notes for the GitHub section.
    server->invoke(server->received()[0].id);

    // The next snapshot of the scope is a baseline again.
    receive({kRunA, kRunB}, scope);
    EXPECT_EQ(settle(1).size(), 1U);
    EXPECT_EQ(model().section(), Section::notes);
}

TEST_F(NotificationServiceTest, WithTheModelGoneNothingHappens) {
    start();
    receive({}, githubScope());
    receive({kRunA}, githubScope());
    ASSERT_EQ(settle(1).size(), 1U);
    startFocus(25);
    ASSERT_TRUE(service->pendingFocusDeadline());

    // The service outlives its model here, and both a click and a due focus deadline reach it
    // afterwards. model() must not be called from this point on, as it goes through the pointer
    // that was just reset.
    harness.model.reset();
    server->invoke(server->received()[0].id);
    harness.scheduler.advance(1501);
    EXPECT_EQ(settle(1).size(), 1U);
}

TEST_F(NotificationServiceTest, ARefusedNotificationSaysSo) {
    start();
    // Set after start(), so the service has already found a server and the text changes because of
    // the refused post.
    server->setRefusing(true);
    receive({}, githubScope());
    receive({kRunA}, githubScope());
    EXPECT_TRUE(test::waitUntil(
        [&] { return model().notificationPermissionText() == NotificationService::kRefusedText; }));
}

TEST_F(NotificationServiceTest, IdsOfAServerThatLeftMeanNothingToTheNext) {
    start();
    receive({}, githubScope());
    receive({kRunA}, githubScope());
    ASSERT_EQ(settle(1).size(), 1U);
    const quint32 id = server->received()[0].id;
    model().setSection(Section::notes);

    server.reset();
    auto next = std::make_unique<test::FakeNotificationServer>(bus.address());
    ASSERT_TRUE(next->own());
    // Waits until the service has asked the new server what it can do. A click sent earlier might
    // be ignored merely because the service had not noticed the new server yet.
    ASSERT_TRUE(test::waitUntil([&] { return next->capabilityRequests() > 0; }));
    next->invoke(id);
    // settle() cannot be used here, since it reads `server`, which is gone.
    test::waitUntil([] { return false; }, 150);
    EXPECT_EQ(model().section(), Section::notes);
}

// Every Qt log line written while a test runs.
std::vector<std::string>& capturedLines() {
    // A Qt message handler is a plain function without captures, so the lines need storage outside
    // the test. They last as long as the process, and the test clears them first.
    static std::vector<std::string> lines;
    return lines;
}
void captureLine(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedLines().push_back(message.toStdString());
}

// The key, the draft and the event's detail share one marker word, so a single search covers all
// three. The event's title may appear in a notification but not in a log line.
TEST_F(NotificationServiceTest, NeitherLogsNorNotificationsCarryAKeyADraftOrProviderText) {
    const std::string key = "github_pat_PLANTEDnotify0123456789";
    const std::string draft = "draft-PLANTED-secret";
    capturedLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&captureLine);
    start();
    const std::string account = model().workspace().selected().credentialAccount();
    harness.keychain->save(key, KeychainStore::Provider::github, account);
    model().setDraft("github.token", draft);
    const AttentionEvent secretive{"gh:9", "GitHub", "CI failed", "detail-PLANTED"};
    receive({}, githubScope());
    // Forces a failure that gets logged. Without a log line the search below would have nothing to
    // look through and would pass emptily.
    server->setRefusing(true);
    receive({secretive}, githubScope());
    test::waitUntil(
        [&] { return model().notificationPermissionText() == NotificationService::kRefusedText; });
    server->setRefusing(false);
    harness.defaults->remove(NotificationService::kLedgerKey);
    // Starts over with a server that accepts, so that there are also notifications to search.
    Q_EMIT model().localDataReset();
    receive({}, githubScope());
    receive({kRunA, secretive}, githubScope());
    settle(1);
    // Put back before the assertions, because a failed ASSERT leaves the test at once and the
    // capturing handler would stay installed.
    qInstallMessageHandler(previous);

    ASSERT_FALSE(capturedLines().empty()); // the refused Notify was logged
    for (const std::string& line : capturedLines()) {
        EXPECT_EQ(line.find("PLANTED"), std::string::npos) << line;
        EXPECT_EQ(line.find("CI failed"), std::string::npos) << line;
    }
    for (const auto& notification : server->received()) {
        EXPECT_FALSE(notification.summary.contains(QStringLiteral("PLANTED")));
        EXPECT_FALSE(notification.body.contains(QStringLiteral("PLANTED")));
    }
}

// Talks to the bus class directly. The summary goes out unchanged in both rounds and only the body
// depends on the server's capabilities.
TEST_F(NotificationServiceTest, BodiesAreEscapedOnlyForServersThatReadMarkup) {
    for (const bool markup : {false, true}) {
        SCOPED_TRACE(markup);
        // Set before start(), so this round's new bus object finds them when it asks.
        server->setCapabilities(markup ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                                       : QStringList{QStringLiteral("body")});
        NotificationBus notifications(bus.connect(QStringLiteral("bus")));
        notifications.start();
        std::optional<quint32> id;
        notifications.notify(
            {QStringLiteral("<b>CI</b>"), QStringLiteral("a <i>b</i> & \"c\""), QStringLiteral("Open"), 0},
            [&](std::optional<quint32> given) { id = given; });
        ASSERT_TRUE(test::waitUntil([&] { return id.has_value(); }));
        const auto last = server->received().back();
        EXPECT_EQ(last.summary, "<b>CI</b>");
        EXPECT_EQ(last.body, markup ? QStringLiteral("a &lt;i&gt;b&lt;/i&gt; &amp; &quot;c&quot;")
                                    : QStringLiteral("a <i>b</i> & \"c\""));
    }
}

} // namespace
} // namespace quillbrook
