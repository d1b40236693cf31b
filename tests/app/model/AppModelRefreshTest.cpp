/*
 * Drives one ModelCore through refreshes of its GitHub and Vercel channels and checks the outcome:
 * loading flag, error, snapshot, stored schedule and status line. A test queues HTTP answers on
 * the fake sessions, then starts a refresh by hand, by moving the clock, by turning automatic
 * refresh on or by ending a suspension. Background work runs in place, but its results travel
 * through the Qt event loop, so a request stays in flight until settle() delivers them. Several
 * tests use that gap to suspend, switch projects or turn automatic refresh off. Settings, keyring,
 * clock and sessions belong to the fixture and outlive the model, which lets a test rebuild it as
 * after a restart.
 */
#include "app/model/KeychainStore.h"
#include "app/model/ModelCore.h"
#include "app/platform/SettingsStore.h"
#include "core/github/GitHubClient.h"
#include "core/state/RefreshSchedules.h"
#include "core/text/TimeOfDay.h"
#include "core/vercel/VercelClient.h"
#include "core/vercel/VercelConfiguration.h"
#include "support/FakeHttpSession.h"
#include "support/FakeSecretBackend.h"
#include "support/Files.h"
#include "support/InlineExecutor.h"
#include "support/ManualScheduler.h"
#include "support/ModelHarness.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

using test::FakeHttpSession;
using test::FakeSecretBackend;
using test::ManualScheduler;

// Default for linkRepository(). A text that does not have this owner/name shape fails before any
// request is sent, as the malformed repository test shows.
constexpr const char* kRepository = "quillbrook-test/panel";
constexpr const char* kGitHubKey = "github_pat_11ABCDEFG0123456789_abcdef";
constexpr const char* kVercelKey = "vcp_token123";

HttpResponse okAnswer(std::string body, HttpHeaders headers = {}) {
    return HttpResponse{200, std::move(headers), std::move(body)};
}

// The four reads of one GitHub refresh, all empty.
void enqueueGitHubSuccess(FakeHttpSession& session) {
    // The first three reads expect a JSON array and the fourth an object with workflow_runs, so
    // the order of these answers has to match the order in which the client sends its requests.
    session.enqueue(okAnswer("[]"));
    session.enqueue(okAnswer("[]"));
    session.enqueue(okAnswer("[]"));
    session.enqueue(okAnswer(R"({"workflow_runs": []})"));
}

// Builds the JSON answer of one Vercel project from pairs of uid and creation time: {"a3", 3000}
// becomes {"uid":"a3","name":"site","created":3000}. The uid is inserted without JSON escaping, so
// it must contain no quotes or backslashes. The cast to an integer keeps std::to_string from
// writing 3000.000000.
std::string deploymentsBody(const std::vector<std::pair<std::string, double>>& deployments) {
    std::string body = R"({"deployments":[)";
    // The comma goes in front of each entry but the first, so an empty list gives
    // {"deployments":[]}, a valid answer with no deployments.
    for (std::size_t i = 0; i < deployments.size(); ++i)
        body += (i ? "," : "") + std::string(R"({"uid":")") + deployments[i].first +
                R"(","name":"site","created":)" +
                std::to_string(static_cast<long long>(deployments[i].second)) + "}";
    return body + "]}";
}

// Answers queued with enqueueFor() are tied to this exact text, so path, parameter order and limit
// must equal what VercelClient sends. The id is inserted without percent-encoding.
std::string deploymentsUrl(const std::string& projectID) {
    return "https://api.vercel.com/v7/deployments?projectId=" + projectID + "&limit=40";
}

// The model over a settings file in a temporary folder, a hand-driven clock, fake HTTP sessions
// under the real GitHub and Vercel clients, and an in-memory keyring.
class AppModelRefreshTest : public ::testing::Test {
protected:
    // The clock starts at the current date and from then on moves only when a test advances it.
    AppModelRefreshTest() : m_scheduler(currentDate()) {}

    // The model goes first because it refers to the settings store, the scheduler and, through its
    // clock, this fixture. Results still waiting in the event loop are then delivered while the
    // other members exist, so a test may end with a request in flight and leave nothing to the
    // next test.
    ~AppModelRefreshTest() override {
        m_model.reset();
        QCoreApplication::processEvents();
    }

    // Creates a model over whatever the members hold at that moment. A second call acts as a
    // restart with the same settings file and keyring; the old model must be reset first, because
    // replacing m_defaults destroys the store it refers to, and changes that should survive must
    // have been flushed to the file.
    void build() {
        m_defaults = std::make_unique<SettingsStore>(m_folder->path() / "settings.json");
        ModelServices services;
        // The client gets the session that is set now. A test that swaps m_githubSession has to do
        // so before build(), or its answers go to a session nobody reads.
        services.githubClient = std::make_shared<GitHubClient>(m_githubSession);
        services.vercelClient = std::make_shared<VercelClient>(m_vercelSession);
        services.keychain = m_keychain;
        // The shift moves the time the model reads but not the scheduler's timers, which lets a
        // test step the wall clock back while timers keep running forward.
        services.clock = [this] { return m_scheduler.now() + Seconds(m_clockShift); };
        services.calendar = [] { return Calendar::utc(); };
        services.preferredLanguages = [] { return std::vector<std::string>{"en"}; };
        // Network and keyring work share an executor that runs tasks on the calling thread, so no
        // test depends on thread timing.
        services.networkPool = m_executor;
        services.keyringWorker = m_executor;
        m_model = std::make_unique<ModelCore>(*m_defaults, m_scheduler, std::move(services));
        // With automatic refresh on, linking a repository could start a request before the test
        // has queued its answers. Tests that need it turn it on themselves, also after a rebuild.
        m_model->settings().setAutomaticRefresh(false);
    }

    // Valid only between build() and a reset of m_model.
    ModelCore& model() { return *m_model; }

    // Edits the project that is selected at the time, so a test with several projects has to link
    // each one while it is selected.
    void linkRepository(const std::string& repository = kRepository) {
        model().updateProject(false,
                              [&](WorkspaceProject& project) { project.githubRepository = repository; });
    }
    // The order of the ids matters: projects are requested in this order, and it decides between
    // deployments created at the same time.
    void linkVercel(const std::vector<std::string>& projectIDs) {
        std::vector<VercelConfiguration> configurations;
        for (const auto& id : projectIDs)
            configurations.emplace_back(id, "");
        model().updateProject(false,
                              [&](WorkspaceProject& project) { project.setVercelProjects(configurations); });
    }
    // Writes to the keyring behind the model's back, under the selected project's account. The
    // model learns of the key when it next reads the keyring, in loadCredentialStatus() or during
    // a refresh.
    void storeKey(KeychainStore::Provider provider, const std::string& key) {
        m_keychain->save(key, provider, model().workspace().selected().credentialAccount());
    }

    // Delivers the results of background work (which runs in place) and of what they start.
    void settle() {
        // A delivered result can start the next step, as a keyring read leads to the HTTP
        // requests, so a single pass may not finish a refresh. The number of passes has to cover
        // the longest chain a test starts. The hand-driven clock does not move here.
        for (int round = 0; round < 16; ++round)
            QCoreApplication::processEvents();
    }

    // Moves the clock on one second at a time, settling each request as it starts.
    void advance(double seconds) {
        // The last step takes the remainder: advance(2.5) moves 1, 1 and 0.5 seconds, and zero
        // does nothing. Small steps let a request finish at the time it started, whereas one large
        // step would run the timers without delivering results in between. Tests that want a
        // request to stay in flight call m_scheduler.advance() directly.
        for (double done = 0; done < seconds; done += 1) {
            m_scheduler.advance(std::min(1.0, seconds - done));
            settle();
        }
    }

    // Members are destroyed in reverse order, so the folder, declared first, is removed after the
    // store that writes into it and after the model that uses the store.
    std::unique_ptr<test::TemporaryFolder> m_folder = std::make_unique<test::TemporaryFolder>();
    // The model keeps a reference to this store, so m_model has to be reset before this pointer is
    // reset or replaced.
    std::unique_ptr<SettingsStore> m_defaults;
    ManualScheduler m_scheduler;
    // Seconds added to the scheduler's time in the model's clock; a negative value sets the wall
    // clock back.
    double m_clockShift = 0;
    std::shared_ptr<FakeHttpSession> m_githubSession = std::make_shared<FakeHttpSession>();
    std::shared_ptr<FakeHttpSession> m_vercelSession = std::make_shared<FakeHttpSession>();
    // Kept beside m_keychain so that a test can make lookups fail. The two belong together:
    // replacing this backend without a new KeychainStore would leave the model on the old one.
    std::shared_ptr<FakeSecretBackend> m_secrets = std::make_shared<FakeSecretBackend>();
    std::shared_ptr<KeychainStore> m_keychain = std::make_shared<KeychainStore>(m_secrets);
    std::shared_ptr<test::InlineExecutor> m_executor = std::make_shared<test::InlineExecutor>();
    std::unique_ptr<ModelCore> m_model;
};

// Follows one manual refresh from its start to the stored schedule, with a key in the keyring.
TEST_F(AppModelRefreshTest, GitHubRefreshPublishesTheSnapshotAndStoresTheSchedule) {
    build();
    linkRepository();
    // The credential status is not loaded here, so the hasToken() check further down shows that
    // the refresh itself read the key and reported it.
    storeKey(KeychainStore::Provider::github, kGitHubKey);
    enqueueGitHubSuccess(*m_githubSession);

    test::githubView(model()).refresh();
    // Nothing has been delivered yet: the flag rises inside refresh() itself, and from then on a
    // second refresh is barred.
    EXPECT_TRUE(test::githubView(model()).loading());
    EXPECT_FALSE(test::githubView(model()).canRefresh());
    EXPECT_EQ(test::githubView(model()).refreshStatus(), "Checking for updates…");
    settle();

    ASSERT_TRUE(test::githubView(model()).hasData());
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_FALSE(test::githubView(model()).error().has_value());
    EXPECT_TRUE(model().facets().github.hasToken());
    ASSERT_EQ(m_githubSession->requestCount(), 4u);
    EXPECT_EQ(m_githubSession->requests()[0].headers.value("Authorization"),
              std::optional<std::string>(std::string("Bearer ") + kGitHubKey));

    const RefreshSchedule schedule = test::githubView(model()).schedule().value();
    // settle() does not move the clock, so the finish time can be compared for equality.
    EXPECT_EQ(schedule.lastFinishedAt, std::optional<Date>(m_scheduler.now()));
    EXPECT_EQ(schedule.failureCount, 0);
    m_defaults->flush();
    // The schedules of one provider are stored together as a map from project id to schedule,
    // hence the lookup by the selected project's id.
    const auto stored = m_defaults->jsonText("refresh.github.v1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(
        refreshSchedulesFromJson(nlohmann::json::parse(*stored)).at(model().workspace().selected().id()),
        schedule);
}

// Manual refreshes are not held back by the back-off after ordinary failures, so the loop can
// produce seven failures in a row without moving the clock. A pause demanded by the server is
// different and blocks them too.
TEST_F(AppModelRefreshTest, GitHubFailuresKeepTheSnapshotAndBackOffUntilTheSeventhStops) {
    build();
    linkRepository();
    enqueueGitHubSuccess(*m_githubSession);
    test::githubView(model()).refresh();
    settle();
    ASSERT_TRUE(test::githubView(model()).hasData());
    EXPECT_FALSE(model().facets().github.hasToken()); // no key: the reads went out unauthenticated
    EXPECT_FALSE(m_githubSession->requests()[0].headers.value("Authorization").has_value());

    for (int failure = 1; failure <= 7; ++failure) {
        // One answer per round is enough, because the first failed read ends the whole refresh and
        // the other three are not sent.
        m_githubSession->enqueue(HttpResponse{500, {}, "{}"});
        test::githubView(model()).refresh();
        settle();
        const RefreshSchedule schedule = test::githubView(model()).schedule().value();
        EXPECT_EQ(schedule.failureCount, failure);
        // Failures 1 to 6 leave the schedule retrying by itself; the seventh sets the flag that
        // stops automatic retries.
        EXPECT_EQ(schedule.requiresUserAction, failure == 7) << failure;
        EXPECT_TRUE(test::githubView(model()).error().has_value());
        EXPECT_TRUE(test::githubView(model()).hasData()) << "the previous snapshot stays";
    }

    // Stopped: automatic refreshing starts nothing, however long the wait.
    model().settings().setAutomaticRefresh(true);
    // The count is taken after automatic refresh was turned on, and the 4000 seconds that follow
    // span more than thirteen collapsed intervals of 300 s, so a schedule still running would have
    // sent something.
    const std::size_t sent = m_githubSession->requestCount();
    advance(4000);
    EXPECT_EQ(m_githubSession->requestCount(), sent);
    EXPECT_EQ(test::githubView(model()).refreshStatus(),
              "Auto-refresh paused · check your connection, then press Refresh");

    // A manual refresh resumes it.
    enqueueGitHubSuccess(*m_githubSession);
    // One success resets both the failure count and the stop, so automatic checks can run again
    // without any further step.
    test::githubView(model()).refresh();
    settle();
    EXPECT_EQ(test::githubView(model()).schedule().value().failureCount, 0);
    EXPECT_FALSE(test::githubView(model()).schedule().value().requiresUserAction);
    EXPECT_FALSE(test::githubView(model()).error().has_value());
}

TEST_F(AppModelRefreshTest, AutomaticRefreshFallsDueByPanelStateAndKey) {
    struct Case {
        bool expanded;
        bool key;
        // Expected seconds from the last finish to the next automatic refresh. Without a key, the
        // 60 s interval would mean 60 refreshes of four requests, 240 an hour against the 60
        // allowed.
        double interval;
    };
    // Without a key a refresh's four requests count against GitHub's 60 an hour for callers
    // without a key: the collapsed 300 s cadence (48 requests an hour) holds also while open.
    for (const Case& c :
         {Case{true, true, 60}, Case{true, false, 300}, Case{false, true, 300}, Case{false, false, 300}}) {
        SCOPED_TRACE(testing::Message() << "expanded " << c.expanded << " key " << c.key);
        // Each case starts from nothing: an empty folder holds no stored schedule, so the first
        // refresh is due at once, and a new session counts its requests from zero. The model is
        // reset before the store it refers to, and the store before its folder is replaced. The
        // clock runs on from case to case.
        m_model.reset();
        m_defaults.reset();
        m_folder = std::make_unique<test::TemporaryFolder>();
        m_githubSession = std::make_shared<FakeHttpSession>();
        m_secrets = std::make_shared<FakeSecretBackend>();
        m_keychain = std::make_shared<KeychainStore>(m_secrets);
        build();
        linkRepository();
        if (c.key)
            storeKey(KeychainStore::Provider::github, kGitHubKey);
        // The interval depends on whether a key is known, so the keyring is read before automatic
        // refresh is turned on.
        model().loadCredentialStatus();
        settle();
        model().setIsExpanded(c.expanded);

        enqueueGitHubSuccess(*m_githubSession);
        model().settings().setAutomaticRefresh(true); // due at once: never refreshed
        settle();
        ASSERT_EQ(m_githubSession->requestCount(), 4u);
        const Date finished = *test::githubView(model()).schedule().value().lastFinishedAt;

        enqueueGitHubSuccess(*m_githubSession);
        // For an interval of 60 s this stops at 59 s, still too early. The 11 s that follow reach
        // 70 s, enough for the due time plus a full ten seconds until the next clock check.
        advance(c.interval - 1);
        EXPECT_EQ(m_githubSession->requestCount(), 4u) << "not yet due";
        advance(11); // the clock checks at most every ten seconds
        ASSERT_EQ(m_githubSession->requestCount(), 8u);
        const double after =
            (*test::githubView(model()).schedule().value().lastFinishedAt - finished).count();
        // The lower bound catches a refresh that runs early, the upper one a refresh later than
        // one clock check: 60 to 70 s, or 300 to 310 s.
        EXPECT_GE(after, c.interval);
        EXPECT_LE(after, c.interval + 10);
    }
}

// A 429 with Retry-After sets a time before which neither the schedule nor the user may send a
// request.
TEST_F(AppModelRefreshTest, ServerPauseBlocksManualAndAutomaticRefreshesUntilItPasses) {
    build();
    linkRepository();
    model().settings().setAutomaticRefresh(false);
    m_githubSession->enqueue(HttpResponse{429, {{"Retry-After", "600"}}, "{}"});
    test::githubView(model()).refresh();
    settle();

    const RefreshSchedule schedule = test::githubView(model()).schedule().value();
    ASSERT_TRUE(schedule.serverRetryAt.has_value());
    EXPECT_GT(*schedule.serverRetryAt, model().now());
    // The pause ends by the passing of time, so it is not a stop that waits for the user.
    EXPECT_FALSE(schedule.requiresUserAction);
    EXPECT_FALSE(test::githubView(model()).canRefresh());
    EXPECT_EQ(test::githubView(model()).refreshStatus(),
              "Provider limit · retry after " +
                  formatTimeOfDay(*schedule.serverRetryAt, model().locale(), "UTC"));

    const std::string error = *test::githubView(model()).error();
    // Refused before it starts: no loading flag, no request, and the earlier error stays as it
    // was. After a plain 500 the same call would go through.
    test::githubView(model()).refresh();
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_EQ(m_githubSession->requestCount(), 1u);
    EXPECT_EQ(test::githubView(model()).error(), std::optional<std::string>(error));
    EXPECT_EQ(test::githubView(model()).schedule().value(), schedule) << "a refused refresh records nothing";
}

// Suspension is kept per reason, so the display and the system can each hold it, and refreshing
// resumes when the last reason is lifted.
TEST_F(AppModelRefreshTest, SuspensionCancelsRequestsAndTheLastWakeChecksAtOnce) {
    build();
    linkRepository();
    enqueueGitHubSuccess(*m_githubSession);
    test::githubView(model()).refresh();
    ASSERT_TRUE(test::githubView(model()).loading());

    model().setRefreshSuspended(true, "display");
    model().setRefreshSuspended(true, "system");
    EXPECT_TRUE(model().refreshSuspended());
    // The flag drops inside setRefreshSuspended(), before the event loop has run; the panel does
    // not wait for the cancelled request to report.
    EXPECT_FALSE(test::githubView(model()).loading());
    settle();
    EXPECT_FALSE(test::githubView(model()).hasData()) << "the cancelled result is dropped";
    // A cancelled request counts neither as a success nor as a failure, so the schedule is still
    // the default one and a refresh is due as soon as the suspension ends.
    EXPECT_EQ(test::githubView(model()).schedule().value(), RefreshSchedule{});
    EXPECT_FALSE(test::githubView(model()).canRefresh());
    EXPECT_EQ(test::githubView(model()).refreshStatus(), "Updates paused while the computer is inactive");

    model().settings().setAutomaticRefresh(true);
    test::githubView(model()).refresh();
    EXPECT_FALSE(test::githubView(model()).loading()) << "no refresh while suspended";

    model().setRefreshSuspended(false, "display");
    // Lifting one of the two reasons changes nothing.
    EXPECT_TRUE(model().refreshSuspended());
    EXPECT_FALSE(test::githubView(model()).loading());
    model().setRefreshSuspended(false, "system");
    EXPECT_FALSE(model().refreshSuspended());
    EXPECT_TRUE(test::githubView(model()).loading()) << "waking checks at once";
}

// Adding a project also selects it, which cancels the request of the project left behind.
TEST_F(AppModelRefreshTest, ProjectSwitchDuringARefreshDropsTheLateResult) {
    build();
    linkRepository();
    enqueueGitHubSuccess(*m_githubSession);
    // Taken before the switch, since selected() refers to the new project afterwards.
    const Uuid first = model().workspace().selected().id();
    test::githubView(model()).refresh();
    ASSERT_TRUE(test::githubView(model()).loading());

    ASSERT_TRUE(model().addProject("Second"));
    EXPECT_FALSE(test::githubView(model()).loading());
    settle();

    EXPECT_FALSE(test::githubView(model()).hasData());
    EXPECT_FALSE(test::githubView(model()).error().has_value());
    // Checked on the map itself: neither the cancelled project nor the new one has gained an
    // entry.
    EXPECT_EQ(model().channel(ConnectedProvider::github()).schedules().count(first), 0u);
    EXPECT_EQ(
        model().channel(ConnectedProvider::github()).schedules().count(model().workspace().selected().id()),
        0u);
}

// Follows one failure through a project switch, a cancelled retry and a successful one, for both
// providers at once.
TEST_F(AppModelRefreshTest, AFailureStaysWithItsProjectUntilARequestSucceeds) {
    build();
    linkRepository();
    linkVercel({"site"});
    storeKey(KeychainStore::Provider::vercel, kVercelKey);
    const Uuid first = model().workspace().selected().id();
    m_githubSession->enqueue(HttpResponse{500, {}, "{}"});
    m_vercelSession->enqueue(HttpResponse{500, {}, "{}"});
    model().settings().setAutomaticRefresh(true); // both due at once: never refreshed
    settle();
    // The exact sentences are kept, so that the later checks notice a replacement text as well as
    // a missing one.
    const std::optional<std::string> githubError = test::githubView(model()).error();
    const std::optional<std::string> vercelError = test::vercelView(model()).error();
    ASSERT_TRUE(githubError.has_value());
    ASSERT_TRUE(vercelError.has_value());

    // Away and back while the back-off keeps the retry minutes off: the failure is still shown.
    ASSERT_TRUE(model().addProject("Second"));
    EXPECT_FALSE(test::githubView(model()).error().has_value()) << "another project's failure";
    EXPECT_FALSE(test::vercelView(model()).error().has_value());
    model().selectProject(first);
    settle();
    // Automatic refresh is on during the visit, so an unchanged count shows that coming back does
    // not cut the back-off short.
    EXPECT_EQ(m_githubSession->requestCount(), 1u);
    EXPECT_EQ(m_vercelSession->requestCount(), 1u);
    EXPECT_EQ(test::githubView(model()).error(), githubError);
    EXPECT_EQ(test::vercelView(model()).error(), vercelError);

    // A retry cancelled before it answers leaves the failure standing.
    for (int second = 0; second < 310; ++second)
        m_scheduler.advance(1); // the retry falls due; nothing it posts is delivered

    // The loop above moved the clock 310 s without running the event loop, so both retries have
    // started but cannot finish. The fixture's advance() would have delivered their results.
    ASSERT_TRUE(test::githubView(model()).loading());
    ASSERT_TRUE(test::vercelView(model()).loading());
    model().setRefreshSuspended(true, "system");
    settle();
    EXPECT_EQ(test::githubView(model()).error(), githubError);
    EXPECT_EQ(test::vercelView(model()).error(), vercelError);

    // Only a request that succeeds ends it, also for the next visit.
    enqueueGitHubSuccess(*m_githubSession);
    // One Vercel project is linked, so its refresh takes a single answer, against four for GitHub.
    m_vercelSession->enqueue(okAnswer(deploymentsBody({})));
    model().setRefreshSuspended(false, "system"); // waking retries at once
    settle();
    ASSERT_TRUE(test::githubView(model()).hasData());
    ASSERT_TRUE(test::vercelView(model()).hasData());
    ASSERT_TRUE(model().addProject("Third"));
    model().selectProject(first);
    EXPECT_FALSE(test::githubView(model()).error().has_value());
    EXPECT_FALSE(test::vercelView(model()).error().has_value());
}

// After a restart the schedule is what remains of a failure. The model reads from it that the
// project failed and shows a general sentence in place of the lost one.
TEST_F(AppModelRefreshTest, AFailureOfAnEarlierRunStaysUntilARequestSucceeds) {
    build();
    linkRepository();
    linkVercel({"site"});
    storeKey(KeychainStore::Provider::vercel, kVercelKey);
    const Uuid failing = model().workspace().selected().id();
    m_githubSession->enqueue(HttpResponse{500, {}, "{}"});
    m_vercelSession->enqueue(HttpResponse{500, {}, "{}"});
    model().settings().setAutomaticRefresh(true);
    settle();
    ASSERT_TRUE(test::githubView(model()).error().has_value());
    ASSERT_TRUE(model().addProject("Fine")); // selected at the restart, never failed
    const Uuid fine = model().workspace().selected().id();
    // The rebuilt model opens the file anew, so pending changes have to be on disk before the old
    // model goes.
    m_defaults->flush();

    // A restart: the back-off is stored and keeps the next request minutes away, the sentence is
    // not; the failing project still reads as failed, the other one does not.
    m_model.reset();
    // Delivers what the old model left in the event loop before a new one takes its place.
    QCoreApplication::processEvents();
    build();
    // The selection is stored too: the new model opens on the project that was selected last.
    EXPECT_FALSE(test::githubView(model()).error().has_value()) << "a project that never failed";
    model().selectProject(failing);
    settle();
    EXPECT_EQ(m_githubSession->requestCount(), 1u) << "the back-off still holds";
    EXPECT_EQ(test::githubView(model()).error(),
              std::optional<std::string>(ModelCore::kEarlierRefreshFailedError));
    EXPECT_EQ(test::vercelView(model()).error(),
              std::optional<std::string>(ModelCore::kEarlierRefreshFailedError));

    // The first request that succeeds ends it, also for later visits.
    enqueueGitHubSuccess(*m_githubSession);
    m_vercelSession->enqueue(okAnswer(deploymentsBody({})));
    // build() has turned automatic refresh off, so the retries are started by hand.
    test::githubView(model()).refresh();
    test::vercelView(model()).refresh();
    settle();
    EXPECT_FALSE(test::githubView(model()).error().has_value());
    EXPECT_FALSE(test::vercelView(model()).error().has_value());
    // Leaving and returning makes the model look up the project's failure again, which shows that
    // the success removed it for the project and not just from the display.
    model().selectProject(fine);
    model().selectProject(failing);
    EXPECT_FALSE(test::githubView(model()).error().has_value());
    EXPECT_FALSE(test::vercelView(model()).error().has_value());
}

// The channel remembers whether its request was started by the schedule or by the user. Turning
// automatic refresh off cancels the first kind and leaves the second running.
TEST_F(AppModelRefreshTest, TurningAutomaticRefreshOffCancelsOnlyAutomaticRequests) {
    build();
    linkRepository();
    enqueueGitHubSuccess(*m_githubSession);
    model().settings().setAutomaticRefresh(true);
    ASSERT_TRUE(test::githubView(model()).loading());
    EXPECT_TRUE(model().channel(ConnectedProvider::github()).automaticRequest());
    settle();
    ASSERT_TRUE(test::githubView(model()).hasData());

    // A connection check the user starts afterwards is not the automatic request.
    model().githubFlow().setVerifying(true);
    model().settings().setAutomaticRefresh(false);
    EXPECT_TRUE(model().facets().github.verifying());
    model().githubFlow().setVerifying(false);

    // The user refreshes after the automatic request has finished; turning automatic refresh
    // off must leave that request alone.
    m_scheduler.advance(0.5);
    // The half second before this separates the two finish times. Without it the finish check
    // below would also hold if the user's request had been dropped.
    enqueueGitHubSuccess(*m_githubSession);
    test::githubView(model()).refresh();
    ASSERT_TRUE(test::githubView(model()).loading());
    model().settings().setAutomaticRefresh(false);
    EXPECT_TRUE(test::githubView(model()).loading());
    settle();
    EXPECT_EQ(test::githubView(model()).schedule().value().lastFinishedAt,
              std::optional<Date>(m_scheduler.now()));

    // An automatic request in flight is cancelled.
    model().settings().setAutomaticRefresh(true);
    // Opening the panel does not shorten the interval here, since no key is stored.
    model().setIsExpanded(true);
    enqueueGitHubSuccess(*m_githubSession);
    // The clock is moved directly, without settling, so the request is still in flight when
    // automatic refresh is turned off.
    m_scheduler.advance(305); // due 300 s after the last finish without a key, at the next clock check
    ASSERT_TRUE(test::githubView(model()).loading());
    EXPECT_TRUE(model().channel(ConnectedProvider::github()).automaticRequest());
    model().settings().setAutomaticRefresh(false);
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_EQ(test::githubView(model()).refreshStatus(),
              "Manual refresh · enable automatic updates in Settings");
}

// While the panel is collapsed the displayed time is refreshed once a minute: unchanged after 5 s,
// current after 5 + 55 = 60 s.
TEST_F(AppModelRefreshTest, DisplayedTimeFollowsAWallClockThatSteppedBack) {
    build();
    const Date shown = model().now();
    advance(5);
    EXPECT_EQ(model().now(), shown) << "collapsed and idle: the time moves once a minute";
    advance(55);
    EXPECT_EQ(model().now(), m_scheduler.now());

    // An hour back. The displayed time is now ahead of the clock, and a model that waited for the
    // clock to pass it would stand still for an hour; one second has to be enough to take over the
    // earlier time.
    m_clockShift = -3600;
    advance(1);
    EXPECT_EQ(model().now(), m_scheduler.now() + Seconds(m_clockShift));
}

// Opening the panel does not check at once but after a short delay, so a brief glance costs no
// requests. Closing drops the pending check.
TEST_F(AppModelRefreshTest, OpeningChecksAfterTheDelayAndClosingCancelsThatCheck) {
    build();
    linkRepository();
    storeKey(KeychainStore::Provider::github, kGitHubKey);
    model().loadCredentialStatus();
    settle();
    // With 0.55 s the steps below fall on both sides of the due times: the first opening at 0 s
    // would check at 0.55 s, the second at 0.4 s checks at 0.95 s. The test looks at 0.7 s and at
    // 1.0 s.
    model().setOpeningRefreshDelay(0.55);
    enqueueGitHubSuccess(*m_githubSession);
    model().settings().setAutomaticRefresh(true);
    settle();
    ASSERT_EQ(m_githubSession->requestCount(), 4u);

    // Collapsed the next check is due after 300 s, open (with a key) after 60 s. Stop just after a
    // clock check, so the next one is ten seconds away.
    advance(201);
    // At 201 s a refresh is overdue for an open panel (60 s) and not yet due for a collapsed one
    // (300 s), so opening is what makes it due.
    ASSERT_EQ(m_githubSession->requestCount(), 4u);
    enqueueGitHubSuccess(*m_githubSession);

    model().setIsExpanded(true);
    m_scheduler.advance(0.3);
    model().setIsExpanded(false); // checks at once: not due while collapsed
    m_scheduler.advance(0.1);
    model().setIsExpanded(true);
    m_scheduler.advance(0.3); // 0.7 s after the first opening
    EXPECT_FALSE(test::githubView(model()).loading()) << "the first opening's check was cancelled";
    m_scheduler.advance(0.3); // 0.6 s after the second opening
    EXPECT_TRUE(test::githubView(model()).loading());
    settle();
    EXPECT_EQ(m_githubSession->requestCount(), 8u);
}

// Keys go into an HTTP header, where a line break would end the header and start another one. Such
// a key stops the refresh before any request.
TEST_F(AppModelRefreshTest, KeysWithControlCharactersAreNeverSent) {
    build();
    linkRepository();
    linkVercel({"site"});
    // Sent as it is, the text after the line break would become a header of its own.
    storeKey(KeychainStore::Provider::github, "github_pat_abc\r\nX-Injected: 1");
    // A single trailing newline is enough to rule a key out; it is not trimmed.
    storeKey(KeychainStore::Provider::vercel, "vcp_abc\n");
    model().loadCredentialStatus();
    EXPECT_FALSE(model().facets().github.hasToken());

    test::githubView(model()).refresh();
    test::vercelView(model()).refresh();
    settle();
    // GitHub can be read without a key, yet an unusable key does not fall back to that: the
    // refresh fails. For Vercel it gives the same sentence as a missing key.
    EXPECT_EQ(m_githubSession->requestCount(), 0u);
    EXPECT_EQ(m_vercelSession->requestCount(), 0u);
    EXPECT_TRUE(test::githubView(model()).error().has_value());
    EXPECT_EQ(test::vercelView(model()).error(),
              std::optional<std::string>("Add a Vercel access token to read deployments."));
    // Repeating the request cannot help until the key is replaced, so the schedule stops at the
    // first failure and waits for the user.
    EXPECT_TRUE(test::githubView(model()).schedule().value().requiresUserAction);
    EXPECT_TRUE(test::vercelView(model()).schedule().value().requiresUserAction);
}

// The repository text is checked before anything is sent. As time does not mend it, the first
// failure already stops the schedule.
TEST_F(AppModelRefreshTest, MalformedRepositoryFailsWithoutARequest) {
    build();
    linkRepository("not a repository");
    test::githubView(model()).refresh();
    settle();
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_EQ(m_githubSession->requestCount(), 0u);
    EXPECT_TRUE(test::githubView(model()).error().has_value());
    EXPECT_TRUE(test::githubView(model()).schedule().value().requiresUserAction);
}

// Covers both sides of one rule: a refresh leaves no trace in a project without the provider, and
// a trace found in the settings is removed when the model starts.
TEST_F(AppModelRefreshTest, AProviderTheProjectDoesNotUseIsNeverReadAndHoldsNoFailure) {
    build();
    const Uuid bare = model().workspace().selected().id();
    ASSERT_TRUE(model().addProject("Linked"));
    linkRepository();
    linkVercel({"site"});
    const Uuid linked = model().workspace().selected().id();
    model().selectProject(bare);

    // The overview's Refresh reads every provider; one the project does not use is left alone.
    test::githubView(model()).refresh();
    test::vercelView(model()).refresh();
    settle();
    EXPECT_EQ(m_githubSession->requestCount(), 0u);
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_FALSE(test::githubView(model()).error().has_value());
    // An entry here would later read as a failure or a finished check, so the map has to stay
    // without one.
    EXPECT_EQ(model().channel(ConnectedProvider::github()).schedules().count(bare), 0u);
    EXPECT_EQ(model().channel(ConnectedProvider::vercel()).schedules().count(bare), 0u);

    // Failures stored for it by an earlier run are dropped at start and never shown; those of a
    // project that uses the provider stay.
    RefreshSchedule failing;
    // The same failed schedule is stored for both projects and both providers, so whatever differs
    // after the restart comes from the links of the projects alone.
    failing.failed(m_scheduler.now(), std::nullopt, true);
    const std::string stored = refreshSchedulesToJson({{bare, failing}, {linked, failing}}).dump();
    // The model goes before the settings are written, so it cannot store its own schedules over
    // the prepared ones.
    m_model.reset();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_defaults->setJsonText("refresh.github.v1", stored));
    ASSERT_TRUE(m_defaults->setJsonText("refresh.vercel.v1", stored));
    ASSERT_TRUE(m_defaults->flush());
    build();
    model().selectProject(bare);
    for (const ConnectedProvider provider : {ConnectedProvider::github(), ConnectedProvider::vercel()}) {
        SCOPED_TRACE(std::string(providerID(provider)));
        EXPECT_FALSE(model().channel(provider).error().has_value());
        EXPECT_EQ(model().channel(provider).schedules().count(bare), 0u);
        // Asked by project id, since the linked project is not the selected one.
        EXPECT_EQ(model().channel(provider).failureOf(linked),
                  std::optional<std::string>(ModelCore::kEarlierRefreshFailedError));
    }
    // The entry must also be gone from the settings and not just from memory, or it would come
    // back at the next start.
    m_defaults->flush();
    const RefreshSchedules kept =
        refreshSchedulesFromJson(nlohmann::json::parse(m_defaults->jsonText("refresh.github.v1").value()));
    EXPECT_EQ(kept.count(bare), 0u);
    EXPECT_EQ(kept.count(linked), 1u);
}

// Deployments of all linked projects are merged into one list, sorted by creation time.
TEST_F(AppModelRefreshTest, VercelMergesProjectsNewestFirstKeepingProjectOrderOnTies) {
    build();
    linkVercel({"alpha", "beta"});
    storeKey(KeychainStore::Provider::vercel, kVercelKey);
    // Tied to the URL, so each project gets its own deployments whatever the order of the
    // requests.
    m_vercelSession->enqueueFor(deploymentsUrl("alpha"),
                                okAnswer(deploymentsBody({{"a3", 3000}, {"a1", 1000}})));
    m_vercelSession->enqueueFor(deploymentsUrl("beta"),
                                okAnswer(deploymentsBody({{"b4", 4000}, {"b3", 3000}})));

    test::vercelView(model()).refresh();
    EXPECT_TRUE(test::vercelView(model()).loading());
    settle();

    ASSERT_TRUE(test::vercelView(model()).hasData());
    std::vector<std::string> order;
    for (const Deployment& deployment : test::vercelView(model()).snapshot<VercelSnapshot>()->deployments)
        order.push_back(deployment.uid);
    // 4000 comes first and 1000 last. a3 and b3 share 3000, and a3 leads because alpha was linked
    // before beta.
    EXPECT_EQ(order, (std::vector<std::string>{"b4", "a3", "b3", "a1"}));
    EXPECT_EQ(test::vercelView(model()).snapshot<VercelSnapshot>()->fetchedAt, m_scheduler.now());
    EXPECT_EQ(test::vercelView(model()).schedule().value().lastFinishedAt,
              std::optional<Date>(m_scheduler.now()));
    EXPECT_FALSE(test::vercelView(model()).error().has_value());
    m_defaults->flush();
    EXPECT_TRUE(m_defaults->jsonText("refresh.vercel.v1").has_value());
}

// A Vercel refresh is all or nothing: the answers of projects read before the failure are
// discarded and the previous snapshot stays whole.
TEST_F(AppModelRefreshTest, VercelFailureOfOneProjectFailsTheRefreshAndStopsThere) {
    build();
    linkVercel({"alpha", "beta", "gamma"});
    storeKey(KeychainStore::Provider::vercel, kVercelKey);
    m_vercelSession->enqueueFor(deploymentsUrl("alpha"), okAnswer(deploymentsBody({{"a1", 1000}})));
    m_vercelSession->enqueueFor(deploymentsUrl("beta"), okAnswer(deploymentsBody({{"b1", 2000}})));
    m_vercelSession->enqueueFor(deploymentsUrl("gamma"), okAnswer(deploymentsBody({})));
    test::vercelView(model()).refresh();
    settle();
    ASSERT_TRUE(test::vercelView(model()).hasData());
    // A copy, because the pointer leads to the channel's own snapshot, which the next refresh
    // might replace.
    const VercelSnapshot previous = *test::vercelView(model()).snapshot<VercelSnapshot>();

    // Moves the clock so that a snapshot published by mistake would carry a different fetchedAt
    // and fail the comparison, even with the same deployments.
    m_scheduler.advance(5);
    m_vercelSession->enqueueFor(deploymentsUrl("alpha"), okAnswer(deploymentsBody({{"a1", 1000}})));
    m_vercelSession->enqueueFor(deploymentsUrl("beta"), HttpResponse{401, {}, "{}"});
    test::vercelView(model()).refresh();
    settle();

    ASSERT_NE(test::vercelView(model()).snapshot<VercelSnapshot>(), nullptr);
    EXPECT_EQ(*test::vercelView(model()).snapshot<VercelSnapshot>(), previous);
    EXPECT_TRUE(test::vercelView(model()).error().has_value());
    // A 401 stops the schedule at the first failure, while a 500 takes seven: a rejected key does
    // not recover by waiting.
    EXPECT_TRUE(test::vercelView(model()).schedule().value().requiresUserAction);
    // Three requests in the first refresh, then alpha and beta in the second: 3 + 2 = 5.
    EXPECT_EQ(m_vercelSession->requestCount(), 5u) << "the third project is not requested";
}

// Two kinds of missing setup end differently: without a project nothing happens at all, without a
// key the refresh fails and says what to add.
TEST_F(AppModelRefreshTest, VercelWithoutProjectOrKey) {
    build();
    test::vercelView(model()).refresh();
    EXPECT_FALSE(test::vercelView(model()).loading());
    EXPECT_FALSE(test::vercelView(model()).error().has_value());
    EXPECT_EQ(model().channel(ConnectedProvider::vercel()).schedules().size(), 0u);

    linkVercel({"site"});
    test::vercelView(model()).refresh();
    settle();
    EXPECT_FALSE(test::vercelView(model()).loading());
    EXPECT_EQ(test::vercelView(model()).error(),
              std::optional<std::string>("Add a Vercel access token to read deployments."));
    EXPECT_TRUE(test::vercelView(model()).schedule().value().requiresUserAction);
    EXPECT_EQ(m_vercelSession->requestCount(), 0u);
    EXPECT_TRUE(test::vercelView(model()).canRefresh()) << "a stopped schedule still allows a manual refresh";
}

// The status line follows the last outcome: "Next check" after a success, "Retry" after a failure.
// Both times come from the same nextCheck() call that the test repeats.
TEST_F(AppModelRefreshTest, StatusLineNamesTheNextCheckOrTheRetry) {
    build();
    linkRepository();
    enqueueGitHubSuccess(*m_githubSession);
    model().settings().setAutomaticRefresh(true);
    settle();
    model().setIsExpanded(true);
    advance(60); // the displayed time moves every second while the panel is open
    // Without a key the collapsed cadence holds while open.
    const Date next = test::githubView(model()).schedule().value().nextCheck(false, false);
    // The time is formatted in UTC because the fixture's calendar is UTC; the locale comes from
    // the model.
    EXPECT_EQ(test::githubView(model()).refreshStatus(),
              "Next check at " + formatTimeOfDay(next, model().locale(), "UTC") + " · selected project only");

    m_githubSession->enqueue(HttpResponse{500, {}, "{}"});
    test::githubView(model()).refresh();
    settle();
    const Date retry = test::githubView(model()).schedule().value().nextCheck(false, false);
    EXPECT_EQ(test::githubView(model()).refreshStatus(),
              "Retry at " + formatTimeOfDay(retry, model().locale(), "UTC") + " · selected project only");

    // A standing storage error blocks even a manual refresh, before its loading flag rises.
    model().setStorageError(std::string("broken"));
    test::githubView(model()).refresh();
    EXPECT_FALSE(test::githubView(model()).loading()) << "nothing refreshes while the storage error stands";
}

} // namespace
} // namespace quillbrook

namespace quillbrook {
namespace {

// The loading flag bars further refreshes, so an ending that left it set would block the provider
// for good. This covers a failed keyring read and a cancellation during one.
TEST_F(AppModelRefreshTest, EveryEndingOfARequestClearsItsLoadingFlag) {
    build();
    linkRepository();
    linkVercel({"site"});

    // The keyring fails the read: the request ends there, with the keyring's sentence.
    m_secrets->failLookupsWith = SecretStatus::kServiceFailure;
    test::githubView(model()).refresh();
    test::vercelView(model()).refresh();
    // The lookup result is still in the event loop, so both providers count as loading although
    // the keyring will refuse them.
    EXPECT_TRUE(test::githubView(model()).loading());
    EXPECT_TRUE(test::vercelView(model()).loading());
    settle();
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_FALSE(test::vercelView(model()).loading());
    // The expected text is taken from the exception itself, so the check holds when its wording
    // changes.
    EXPECT_EQ(test::githubView(model()).error(),
              std::optional<std::string>(KeychainStore::Failure(SecretStatus::kServiceFailure).what()));
    // A keyring that did not answer is read again once it answers: nothing waits for the user.
    EXPECT_FALSE(test::githubView(model()).schedule().value().requiresUserAction);

    // Cancelled by a suspension while the read is on its way: the late result is dropped and the
    // flag is already clear.
    m_secrets->failLookupsWith = SecretStatus::kSuccess;
    // The refresh that follows also shows that a failed keyring read does not bar the next
    // attempt.
    storeKey(KeychainStore::Provider::github, kGitHubKey);
    test::githubView(model()).refresh();
    ASSERT_TRUE(test::githubView(model()).loading());
    model().setRefreshSuspended(true, "system");
    EXPECT_FALSE(test::githubView(model()).loading());
    settle();
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_FALSE(test::githubView(model()).hasData());
    // The keyring read comes first and the HTTP requests follow from its result. Once the request
    // is cancelled, that result arrives without an owner and the chain ends there.
    EXPECT_EQ(m_githubSession->requestCount(), 0u) << "the disowned read sends nothing";
}

} // namespace
} // namespace quillbrook
