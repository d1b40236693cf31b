#include "support/ModelHarness.h"
#include "support/SnapshotFixtures.h"

#include "core/vercel/VercelConfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace {

using test::fixtureDeployment;
using test::fixtureGitHub;
using test::fixtureRun;
using test::fixtureVercel;
using test::ModelHarness;

const std::string kDot = "\xC2\xB7";

std::string runLine(const std::string& workflow, const std::string& outcome) {
    return "GitHub " + kDot + " panel " + kDot + " " + workflow + " " + kDot + " " + outcome;
}

// The model with the mascot and sound on and no quiet hours, its project linked to
// "owner/panel", and a listener of `eventsReceived` that records every call.
class AppModelPublicationTest : public ::testing::Test {
protected:
    struct Received {
        std::vector<std::string> eventIDs;
        std::string scope;
    };

    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
        model().settings().setMascotEnabled(true);
        model().settings().setSoundEnabled(true);
        NotificationPreferences loud;
        loud.quietHours = false;
        model().settings().setNotificationPreferences(loud);
        model().updateProject(false,
                              [](WorkspaceProject& project) { project.githubRepository = "owner/panel"; });
        QObject::connect(&model(), &ModelCore::eventsReceived, &listener,
                         [this](const std::vector<AttentionEvent>& events, const std::string& scope) {
                             Received call{{}, scope};
                             for (const AttentionEvent& event : events)
                                 call.eventIDs.push_back(event.id);
                             received.push_back(std::move(call));
                         });
    }

    ModelCore& model() { return harness.model->core(); }
    Date now() const { return harness.scheduler.now(); }
    std::string scope(const char* provider) {
        return model().workspace().selectedID().text() + "." + provider;
    }
    // Lets the mascot's reaction run out.
    void settle() { harness.scheduler.advance(MascotController::kReactionSeconds + 1); }

    ModelHarness harness;
    std::vector<Received> received;
    // Goes first, taking the connections with it, before what they capture.
    QObject listener;
};

TEST_F(AppModelPublicationTest, WithTheMascotOffEventsStillArriveButNothingIsAnnounced) {
    model().settings().setMascotEnabled(false);
    test::channelOf<GitHubSnapshot>(model()).setSnapshot(fixtureGitHub({fixtureRun(7, "failure")}, now()));

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].eventIDs, std::vector<std::string>{"gh:7:failure"});
    EXPECT_EQ(received[0].scope, scope("github"));
    EXPECT_EQ(model().alert(), std::nullopt);
    EXPECT_EQ(model().mascot().queuedLines(), 0u);
    EXPECT_EQ(model().mascot().mood(), MascotMood::neutral);
    EXPECT_TRUE(harness.audio->cues.empty());
}

TEST_F(AppModelPublicationTest, ThreeChangedRunsOneFailedAnnounceAllAndFlashTheFailure) {
    test::channelOf<GitHubSnapshot>(model()).setSnapshot(fixtureGitHub(
        {fixtureRun(1, std::nullopt, "in_progress", "Build"),
         fixtureRun(2, std::nullopt, "in_progress", "Lint"), fixtureRun(3, std::nullopt, "queued", "Tests")},
        now()));
    // Long enough for the mascot to work through its queue and end its reaction.
    harness.scheduler.advance(30);
    harness.audio->cues.clear();
    received.clear();

    test::channelOf<GitHubSnapshot>(model()).setSnapshot(
        fixtureGitHub({fixtureRun(1, "success", "", "Build"), fixtureRun(2, "failure", "", "Lint"),
                       fixtureRun(3, "success", "", "Tests")},
                      now()));

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].eventIDs, std::vector<std::string>{"gh:2:failure"});
    // Newest run first: the mascot reacts to that success, the alert and cue to the failure.
    EXPECT_EQ(model().mascot().queuedLines(), 3u);
    EXPECT_EQ(model().mascot().mood(), MascotMood::excited);
    ASSERT_TRUE(model().alert());
    EXPECT_EQ(model().alert()->text, runLine("Tests", "run passed"));
    EXPECT_EQ(model().alert()->tone, Tone::failure);
    EXPECT_EQ(model().alert()->shownAt, now());
    EXPECT_EQ(harness.audio->cues, (std::vector<std::optional<SoundCue>>{SoundCue::failure}));
    // The reaction ends in the standing mood: a CI run has failed.
    settle();
    EXPECT_EQ(model().mascot().mood(), MascotMood::sad);
}

TEST_F(AppModelPublicationTest, CuesStaySilentInTheNotificationQuietHours) {
    // The harness's clock reads 22:13 UTC, inside the default quiet hours (22 to 8).
    model().settings().setNotificationPreferences(NotificationPreferences{});
    test::channelOf<GitHubSnapshot>(model()).setSnapshot(
        fixtureGitHub({fixtureRun(4, std::nullopt, "in_progress")}, now()));
    EXPECT_TRUE(model().alert());
    EXPECT_TRUE(harness.audio->cues.empty());
}

TEST_F(AppModelPublicationTest, WorkInProgressFlashesNeutralWithTheInfoCueInTheChosenLanguage) {
    model().settings().setLanguage("es");
    test::channelOf<GitHubSnapshot>(model()).setSnapshot(
        fixtureGitHub({fixtureRun(4, std::nullopt, "in_progress")}, now()));

    ASSERT_TRUE(model().alert());
    EXPECT_EQ(model().alert()->text, runLine("Tests", "ejecución en curso"));
    EXPECT_EQ(model().alert()->tone, Tone::neutral);
    EXPECT_EQ(model().mascot().mood(), MascotMood::anxious);
    EXPECT_EQ(harness.audio->cues, (std::vector<std::optional<SoundCue>>{SoundCue::info}));
}

TEST_F(AppModelPublicationTest, ANewerAlertReplacesTheShownOneAndGetsItsOwnSixSeconds) {
    model().flash("first", Tone::neutral);
    harness.scheduler.advance(3);
    model().flash("second", Tone::success);
    const Date second = now();
    harness.scheduler.advance(5.9);
    ASSERT_TRUE(model().alert());
    EXPECT_EQ(model().alert()->text, "second");
    EXPECT_EQ(model().alert()->shownAt, second);
    harness.scheduler.advance(0.1);
    EXPECT_EQ(model().alert(), std::nullopt);

    // An empty text shows nothing; a model gone before its alert ends leaves nothing to clear.
    model().flash("", Tone::failure);
    EXPECT_EQ(model().alert(), std::nullopt);
    model().flash("last", Tone::neutral);
    harness.model.reset();
    harness.scheduler.advance(7);
}

TEST_F(AppModelPublicationTest, AnUnchangedSnapshotSettlesTheMascotInItsStandingMood) {
    const GitHubSnapshot failing = fixtureGitHub({fixtureRun(1, "failure")}, now());
    const GitHubSnapshot running = fixtureGitHub({fixtureRun(1, std::nullopt, "in_progress")}, now());
    const GitHubSnapshot passing = fixtureGitHub({fixtureRun(1, "success")}, now());
    // No readyState: the state speaks.
    const VercelSnapshot queued = fixtureVercel(
        {fixtureDeployment("d1", 5, std::nullopt, std::string("preview"), std::string("QUEUED"))}, now());
    const VercelSnapshot failedProduction = fixtureVercel({fixtureDeployment("d2", 5, "ERROR")}, now());
    struct Case {
        const char* name;
        std::optional<GitHubSnapshot> github;
        std::optional<VercelSnapshot> vercel;
        bool linked;
        MascotMood expected;
    };
    const Case cases[] = {
        {"failing CI", failing, std::nullopt, true, MascotMood::sad},
        {"failed production deployment", passing, failedProduction, true, MascotMood::sad},
        {"a queued deployment of any target", passing, queued, true, MascotMood::anxious},
        {"a CI run in progress", running, std::nullopt, true, MascotMood::anxious},
        {"connected and quiet", passing, std::nullopt, true, MascotMood::happy},
        {"nothing connected", passing, std::nullopt, false, MascotMood::neutral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().updateProject(false, [&](WorkspaceProject& project) {
            project.githubRepository = c.linked ? "owner/panel" : "";
        });
        test::channelOf<VercelSnapshot>(model()).setSnapshot(c.vercel);
        test::channelOf<GitHubSnapshot>(model()).setSnapshot(c.github);
        settle();
        model().mascot().setMood(MascotMood::excited);
        // The same snapshot again: nothing changed, no reaction runs.
        test::channelOf<GitHubSnapshot>(model()).setSnapshot(c.github);
        EXPECT_FALSE(model().mascot().reactionPending());
        EXPECT_EQ(model().standingMood(), c.expected);
        EXPECT_EQ(model().mascot().mood(), c.expected);
    }
}

TEST_F(AppModelPublicationTest, UnreadableRunsRaiseNeitherEventsNorAnnouncements) {
    test::channelOf<GitHubSnapshot>(model()).setSnapshot(
        fixtureGitHub({fixtureRun(9, "failure")}, now(), std::string("Actions are disabled")));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(model().alert(), std::nullopt);
    EXPECT_TRUE(harness.audio->cues.empty());
    // A cleared snapshot produces neither.
    test::channelOf<GitHubSnapshot>(model()).setSnapshot(std::nullopt);
    test::channelOf<VercelSnapshot>(model()).setSnapshot(std::nullopt);
    EXPECT_TRUE(received.empty());
}

TEST_F(AppModelPublicationTest, DuringAProjectSwitchEventsArriveButNothingIsAnnounced) {
    ASSERT_TRUE(model().addProject("Second"));
    settle();
    received.clear();
    harness.audio->cues.clear();
    // Published while the switch reloads the project's fields.
    QObject::connect(&model(), &ModelCore::published, [this](AppModel::Field field) {
        if (field == AppModel::Field::note && model().changingProject())
            test::channelOf<GitHubSnapshot>(model()).setSnapshot(
                fixtureGitHub({fixtureRun(3, "failure")}, now()));
    });
    model().selectProject(model().workspace().projects().front().id());

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].eventIDs, std::vector<std::string>{"gh:3:failure"});
    EXPECT_EQ(model().alert(), std::nullopt);
    EXPECT_EQ(model().mascot().queuedLines(), 0u);
    EXPECT_TRUE(harness.audio->cues.empty());
}

TEST_F(AppModelPublicationTest, VercelSnapshotsComparedWithThePreviousOne) {
    test::channelOf<VercelSnapshot>(model()).setSnapshot(
        fixtureVercel({fixtureDeployment("d1", 5, "BUILDING")}, now()));
    settle();
    harness.scheduler.advance(MascotController::kSlotSeconds * 2);
    harness.audio->cues.clear();
    received.clear();

    test::channelOf<VercelSnapshot>(model()).setSnapshot(
        fixtureVercel({fixtureDeployment("d1", 5, "ERROR")}, now()));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].scope, scope("vercel"));
    EXPECT_EQ(received[0].eventIDs.size(), 1u);
    ASSERT_TRUE(model().alert());
    EXPECT_EQ(model().alert()->text, "Vercel " + kDot + " shop " + kDot + " deployment failed");
    EXPECT_EQ(model().alert()->tone, Tone::failure);
    EXPECT_EQ(model().mascot().mood(), MascotMood::sad);
    EXPECT_EQ(harness.audio->cues, (std::vector<std::optional<SoundCue>>{SoundCue::failure}));

    // Cleared, the next one is compared with nothing: only work in progress is announced.
    test::channelOf<VercelSnapshot>(model()).setSnapshot(std::nullopt);
    harness.scheduler.advance(7);
    test::channelOf<VercelSnapshot>(model()).setSnapshot(
        fixtureVercel({fixtureDeployment("d3", 6, "READY")}, now()));
    EXPECT_EQ(model().alert(), std::nullopt);
}

TEST_F(AppModelPublicationTest, ConnectedByGitHubVercelOrAFurtherIntegration) {
    struct Case {
        const char* name;
        std::function<void(WorkspaceProject&)> link;
        bool expected;
    };
    const Case cases[] = {
        {"nothing", [](WorkspaceProject&) {}, false},
        {"a repository", [](WorkspaceProject& p) { p.githubRepository = "owner/panel"; }, true},
        {"a Vercel project", [](WorkspaceProject& p) { p.vercel = VercelConfiguration("prj_1", ""); }, true},
        {"Sentry", [](WorkspaceProject& p) { p.sentryConnected = true; }, true},
        {"a flag stored as false", [](WorkspaceProject& p) { p.stripeConnected = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().updateProject(false, [&](WorkspaceProject& project) {
            project.githubRepository.clear();
            project.vercel.reset();
            project.sentryConnected.reset();
            project.stripeConnected.reset();
            c.link(project);
        });
        EXPECT_EQ(model().isConnected(), c.expected);
    }
}

// The summaries read the model's snapshots, errors, focus session, project and displayed time.
TEST_F(AppModelPublicationTest, SummariesFollowTheModel) {
    EXPECT_EQ(model().statusLabel(), "Idle");
    EXPECT_FALSE(model().needsAttention());

    model().channel(ConnectedProvider::vercel()).setError(std::string("Vercel rejected the key."));
    EXPECT_EQ(model().statusLabel(), "Check");
    EXPECT_EQ(model().attentionText(), "Update failed · check connection");
    EXPECT_TRUE(model().needsAttention());
    model().openAttention();
    EXPECT_EQ(model().section(), Section::deployments);
    model().channel(ConnectedProvider::vercel()).setError(std::nullopt);

    model().channel(ConnectedProvider::github()).setError(std::string("GitHub rejected the key."));
    model().openAttention();
    EXPECT_EQ(model().section(), Section::github);
    model().channel(ConnectedProvider::github()).setError(std::nullopt);

    // Staleness is measured against the displayed time, which lags while collapsed.
    test::channelOf<GitHubSnapshot>(model()).setSnapshot(fixtureGitHub({fixtureRun(1, "success")}, now()));
    model().setNow(now() + Seconds(601));
    EXPECT_TRUE(model().dataIsStale());
    model().settings().setLanguage("es");
    EXPECT_EQ(model().statusLabel(), "Antiguo");

    model().settings().setCompactStyle(CompactStyle::project);
    ASSERT_TRUE(model().renameProject("A rather long project name"));
    EXPECT_EQ(model().compactLabel(), "A rather long…");
    model().setNow(now());
    model().toggleFocus();
    EXPECT_EQ(model().compactLabel(), "25:00");
}

} // namespace
} // namespace quillbrook
