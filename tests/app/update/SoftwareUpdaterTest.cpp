/*
 * Exercises the software updater against signed feeds served by a fake HTTP session, with time
 * moved by hand. A test that runs a check queues the answer first, starts the check through a
 * hook, checkNow() or the scheduler, and then waits for it to end before reading the outcome. The
 * updater's clock is the scheduler's own time, so due times and recorded check times move
 * together.
 */
#include "app/update/SoftwareUpdater.h"
#include "app/platform/SettingsStore.h"
#include "support/EventWait.h"
#include "support/FakeHttpSession.h"
#include "support/FeedSigner.h"
#include "support/Files.h"
#include "support/InlineExecutor.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Newer than the 1.0.0 the fixture claims to run, so a check that succeeds has a release to
// report.
const std::string kRelease = R"({"version":"1.2.0","url":"https://quillbrook.dev/releases/1.2.0"})";

// The updater is given pointers to the settings and the scheduler, and its callbacks capture the
// fixture, so the fixture must outlive it; the tests declare it first. The folder is declared
// before the settings because their path is built from it.
struct UpdaterFixture {
    UpdaterFixture() : defaults(folder.path() / "settings.json") {}

    std::unique_ptr<SoftwareUpdater> make(const std::optional<UpdateConfiguration>& configuration) {
        SoftwareUpdater::Environment environment;
        environment.defaults = &defaults;
        environment.scheduler = &scheduler;
        environment.session = session;
        environment.executor = executor;
        environment.currentVersion = "1.0.0";
        environment.clock = [this] { return scheduler.now(); };
        environment.activate = [this] { ++activations; };
        return SoftwareUpdater::create(configuration, std::move(environment));
    }
    std::optional<UpdateConfiguration> configuration() const {
        // The configured key belongs to this fixture's signer, so a feed signed by another signer
        // is refused.
        return UpdateConfiguration::decide("https://quillbrook.dev/feed.json", signer.publicKeyBase64());
    }

    test::TemporaryFolder folder;
    SettingsStore defaults;
    test::ManualScheduler scheduler;
    std::shared_ptr<test::FakeHttpSession> session = std::make_shared<test::FakeHttpSession>();
    std::shared_ptr<test::InlineExecutor> executor = std::make_shared<test::InlineExecutor>();
    test::FeedSigner signer;
    int activations = 0;
};

TEST(SoftwareUpdaterTest, ABuildWithoutAFeedHasNoUpdater) {
    UpdaterFixture fixture;
    EXPECT_EQ(fixture.make(std::nullopt), nullptr);
    EXPECT_NE(fixture.make(fixture.configuration()), nullptr);
}

TEST(SoftwareUpdaterTest, HooksReachTheUpdaterAndOutliveItQuietly) {
    UpdaterFixture fixture;
    auto updater = fixture.make(fixture.configuration());
    const UpdaterHooks hooks = updater->hooks();
    EXPECT_FALSE(hooks.automatic());
    EXPECT_EQ(hooks.lastCheck(), std::nullopt);

    fixture.session->enqueue(200, {}, fixture.signer.feed(kRelease));
    QSignalSpy finished(updater.get(), &SoftwareUpdater::checkFinished);
    hooks.check();
    // The activation has already happened when check() returns, before the answer is waited for.
    EXPECT_EQ(fixture.activations, 1);
    ASSERT_TRUE(test::waitUntil([&] { return finished.count() == 1; }));
    const auto result = finished.at(0).at(0).value<SoftwareUpdater::Result>();
    ASSERT_TRUE(result.release);
    EXPECT_EQ(result.release->version, "1.2.0");
    EXPECT_TRUE(result.userInitiated);
    // Nobody has advanced the scheduler since the check, so the recorded time matches exactly.
    EXPECT_EQ(hooks.lastCheck(), fixture.scheduler.now());

    hooks.setAutomatic(true);
    EXPECT_TRUE(hooks.automatic());
    EXPECT_EQ(fixture.defaults.boolValue(SoftwareUpdater::kAutomaticKey), true);

    // The hooks are kept past the updater's end. Asking still activates the application, raising
    // the count from 1 to 2, but sends no request, and the readers fall back to false and no date
    // although automatic checks were on.
    updater.reset();
    hooks.check();
    EXPECT_EQ(fixture.activations, 2);
    EXPECT_FALSE(hooks.automatic());
    EXPECT_EQ(hooks.lastCheck(), std::nullopt);
    EXPECT_EQ(fixture.session->requestCount(), 1u);
}

TEST(SoftwareUpdaterTest, AFailedCheckIsReportedAndNotRecordedAsDone) {
    UpdaterFixture fixture;
    auto updater = fixture.make(fixture.configuration());
    // The same release text signed by a different signer, so the signature alone makes this check
    // fail.
    test::FeedSigner stranger;
    fixture.session->enqueue(200, {}, stranger.feed(kRelease));
    QSignalSpy finished(updater.get(), &SoftwareUpdater::checkFinished);
    updater->checkNow(true);
    ASSERT_TRUE(test::waitUntil([&] { return finished.count() == 1; }));
    const auto result = finished.at(0).at(0).value<SoftwareUpdater::Result>();
    EXPECT_FALSE(result.release);
    EXPECT_EQ(result.error, "The update feed is not signed with this build's key.");
    // An answer did arrive, yet the check failed, so no check time is recorded.
    EXPECT_EQ(updater->lastCheck(), std::nullopt);
}

TEST(SoftwareUpdaterTest, AskingDuringAnAutomaticCheckGetsItsAnswer) {
    UpdaterFixture fixture;
    // Stored before the updater is made, so that it starts out with automatic checks on.
    fixture.defaults.setBool(SoftwareUpdater::kAutomaticKey, true);
    fixture.session->enqueue(200, {}, fixture.signer.feed(kRelease));
    auto updater = fixture.make(fixture.configuration());
    QSignalSpy finished(updater.get(), &SoftwareUpdater::checkFinished);
    fixture.scheduler.advance(0); // the automatic check starts
    ASSERT_TRUE(updater->checking());
    updater->hooks().check(); // the user asks meanwhile
    ASSERT_TRUE(test::waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(finished.at(0).at(0).value<SoftwareUpdater::Result>().userInitiated);
    // The user's request joined the check already under way: one request and one result, now
    // marked as the user's.
    EXPECT_EQ(fixture.session->requestCount(), 1u);

    // The next automatic check, asked by nobody, is not reported as the user's.
    fixture.session->enqueue(200, {}, fixture.signer.feed(kRelease));
    fixture.scheduler.advance(SoftwareUpdater::kCheckInterval);
    ASSERT_TRUE(test::waitUntil([&] { return finished.count() == 2; }));
    EXPECT_FALSE(finished.at(1).at(0).value<SoftwareUpdater::Result>().userInitiated);
}

TEST(SoftwareUpdaterTest, AutomaticChecksRunOnceADay) {
    UpdaterFixture fixture;
    fixture.defaults.setBool(SoftwareUpdater::kAutomaticKey, true);
    // Three answers for the two checks expected, so a surplus check would find an answer too and
    // show up in the request count.
    for (int day = 0; day < 3; ++day)
        fixture.session->enqueue(200, {}, fixture.signer.feed(kRelease));
    auto updater = fixture.make(fixture.configuration());
    // Never checked: the first check is due at once.
    fixture.scheduler.advance(0);
    // The check has to end before time moves on, since the next one is measured from it.
    test::waitUntil([&] { return !updater->checking(); });
    EXPECT_EQ(fixture.session->requestCount(), 1u);
    // Stops 60 short of the interval, where nothing may be sent yet; the next 60 reach it exactly
    // and bring the second request.
    fixture.scheduler.advance(SoftwareUpdater::kCheckInterval - 60);
    EXPECT_EQ(fixture.session->requestCount(), 1u);
    fixture.scheduler.advance(60);
    test::waitUntil([&] { return !updater->checking(); });
    EXPECT_EQ(fixture.session->requestCount(), 2u);

    updater->setAutomatic(false);
    // Two full intervals pass with automatic checks off, and the count stays at 2.
    fixture.scheduler.advance(2 * SoftwareUpdater::kCheckInterval);
    EXPECT_EQ(fixture.session->requestCount(), 2u);
}

} // namespace
} // namespace quillbrook
