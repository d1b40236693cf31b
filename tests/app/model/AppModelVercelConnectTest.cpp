/*
 * Drives a ModelCore through connecting, listing and disconnecting Vercel, with scripted HTTP
 * answers and a fake keyring in place of the real services. A test queues answers by URL, starts a
 * flow, looks at the state while the reads are still open, then calls ModelHarness::deliver() to
 * let the answers arrive. The outcome is read from several places that must agree: the checklist
 * with its format, deployments and keychain steps, the keyring items, the workspace on disk, the
 * refresh schedules and the snapshot on view. A flow that stops early has to leave the stored
 * places as they were.
 */
#include "app/model/AppModel.h"
#include "app/model/ConnectFlow.h"
#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "core/state/ConnectionCheck.h"
#include "core/vercel/VercelConfiguration.h"
#include "support/ConnectionSteps.h"
#include "support/ModelHarness.h"

#include <QObject>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace quillbrook {
namespace vercel_connect_test {

using test::ModelHarness;
using test::step;
using Provider = KeychainStore::Provider;
using State = ConnectionCheck::State;

constexpr const char* kKey = "vcp_token123";
const std::string kApi = "https://api.vercel.com/";
const std::string kNotFound = "Vercel project not found. Check the project and team IDs.";
// Expected after kNotFound, joined by one space, when a project given without a team ID answers
// 404.
const std::string kTeamHint = "Team projects also need the team ID.";

HttpResponse ok(std::string body, int status = 200) {
    return HttpResponse{status, {}, std::move(body)};
}

// The result is also compared with a sent URL as a whole string, so the order of the parameters
// counts. For ("prj_api", "team_acme") the query is projectId=prj_api&limit=40&teamId=team_acme;
// an empty team drops the last parameter entirely instead of sending it blank.
std::string deploymentsUrl(const std::string& projectID, const std::string& teamID = "") {
    return kApi + "v7/deployments?projectId=" + projectID + "&limit=40" +
           (teamID.empty() ? "" : "&teamId=" + teamID);
}

// `count` deployments whose creation times start at `first` and go down by one second.
std::string deployments(const std::string& prefix, int count, long long first) {
    // An explicit array keeps a count of 0 as [] in the body; a default json value would be dumped
    // as null.
    nlohmann::json list = nlohmann::json::array();
    // The uid is the prefix and the index, so index 0 is the newest: with prefix "w" and count 12,
    // w0 is created at `first` and w11 is 11,000 milliseconds older.
    for (int i = 0; i < count; ++i)
        list.push_back(
            {{"uid", prefix + std::to_string(i)}, {"name", "site"}, {"created", first - 1000LL * i}});
    return nlohmann::json{{"deployments", list}}.dump();
}

// GoogleTest builds a new fixture object for each test, so queued answers, keyring items and the
// saved workspace do not carry over from one test to the next.
class AppModelVercelConnectTest : public ::testing::Test {
protected:
    // The language is set before build() so that the model is created with it; the tests compare
    // whole English sentences.
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
    }
    ModelCore& model() { return harness.model->core(); }
    // Loads the workspace from the store again instead of asking the model, so a check on it
    // proves what was written and not just what is held in memory.
    Workspace saved() const { return harness.store->load(); }
    // Looks straight into the fake keyring's items, past any cache in KeychainStore. The account
    // is that of the project selected at the moment of the call, so after a project switch this
    // looks under another account. No item gives nullopt.
    std::optional<std::string> storedKey() const {
        const auto it =
            harness.secrets->items.find({harness.keychain->serviceName(Provider::vercel),
                                         harness.model->core().workspace().selected().credentialAccount()});
        return it == harness.secrets->items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // "web" with 12 deployments and the team project "api" with none.
    std::vector<VercelConfiguration> webAndApi() {
        // Queue these before the flow is started. The returned list puts "web" first, and
        // connectVercel reads in list order, so the "api" request is the second one.
        harness.vercelSession->enqueueFor(deploymentsUrl("prj_web"),
                                          ok(deployments("w", 12, 1'700'000'000'000)));
        harness.vercelSession->enqueueFor(deploymentsUrl("prj_api", "team_acme"), ok(deployments("a", 0, 0)));
        return {VercelConfiguration("prj_web", "", "web"),
                VercelConfiguration("prj_api", "team_acme", "api")};
    }

    ModelHarness harness;
};

// Follows one successful connection from start to finish: the format step passes within the call
// itself, the two reads follow one after the other, and only then are the token and the project
// list stored.
TEST_F(AppModelVercelConnectTest, EachProjectIsVerifiedInTurnThenKeyAndProjectsAreStored) {
    const std::vector<VercelConfiguration> projects = webAndApi();
    // The draft is filled so that its clearing after the success can be seen further down.
    model().setDraft("vercel.token", kKey);
    std::vector<std::optional<std::string>> progress;
    // Only changes seen while the deployments step is running are collected. The first has no
    // detail yet, the second has "web: 12" after the first answer; the full text with both
    // projects comes with the passed state and is left out by the filter.
    QObject::connect(&model().vercelFlow(), &ConnectFlow::changed, [&](ConnectFlow::Part part) {
        if (part == ConnectFlow::Part::checks &&
            step(model().facets().vercel.checks(), "deployments").state == State::running)
            progress.push_back(step(model().facets().vercel.checks(), "deployments").detail);
    });

    // The blanks and the newline around the token stand for a careless paste. They must be
    // trimmed, since the stored key is compared with the bare kKey below.
    model().connectVercel(projects, std::string("  ") + kKey + "\n");
    // Nothing has been delivered yet, so this sees the flow between the format step and the first
    // answer.
    EXPECT_TRUE(model().facets().vercel.verifying());
    EXPECT_EQ(step(model().facets().vercel.checks(), "format").detail,
              std::optional<std::string>("web, api"));
    ModelHarness::deliver();

    // One line per project as it arrives, then the same lines when the step passes.
    EXPECT_EQ(progress, (std::vector<std::optional<std::string>>{std::nullopt, std::string("web: 12")}));
    const ConnectionChecks& checks = model().facets().vercel.checks();
    EXPECT_EQ(step(checks, "deployments").state, State::passed);
    // A project without deployments is a valid result: it is listed with 0 and does not fail the
    // step.
    EXPECT_EQ(step(checks, "deployments").detail, std::optional<std::string>("web: 12 \u00b7 api: 0"));
    EXPECT_EQ(step(checks, "keychain").detail,
              std::optional<std::string>("Token stored for this project only"));
    EXPECT_TRUE(succeeded(checks));
    EXPECT_FALSE(model().facets().vercel.verifying());

    // The team project's read names its team.
    ASSERT_EQ(harness.vercelSession->requestCount(), 2u);
    EXPECT_EQ(harness.vercelSession->requests()[1].url, deploymentsUrl("prj_api", "team_acme"));

    EXPECT_EQ(storedKey(), std::optional<std::string>(kKey));
    EXPECT_EQ(model().draft("vercel.token"), "");
    EXPECT_EQ(saved().selected().vercelProjects(), projects);
    // Connecting leaves a schedule as if a refresh had just finished: the finish time is the
    // scheduler's current time and no failure is counted.
    EXPECT_EQ(test::vercelView(model()).schedule().value().lastFinishedAt,
              std::optional<Date>(harness.scheduler.now()));
    EXPECT_EQ(test::vercelView(model()).schedule().value().failureCount, 0);
    ASSERT_TRUE(test::vercelView(model()).hasData());
    // The snapshot joins the reads of both projects, 12 + 0 = 12, with the newest deployment, w0,
    // in front.
    EXPECT_EQ(test::vercelView(model()).snapshot<VercelSnapshot>()->deployments.size(), 12u);
    EXPECT_EQ(test::vercelView(model()).snapshot<VercelSnapshot>()->deployments.front().uid, "w0");

    // The reads count as the first refresh: nothing more is due for a full interval.
    model().settings().setAutomaticRefresh(true);
    ModelHarness::deliver();
    EXPECT_EQ(harness.vercelSession->requestCount(), 2u);
}

// Input that cannot work is turned down inside connectVercel, without a deliver() and without
// touching the network.
TEST_F(AppModelVercelConnectTest, FormatFailuresStopBeforeAnyRequest) {
    const VercelConfiguration one("prj_web", "");
    struct Case {
        std::vector<VercelConfiguration> projects;
        std::string key;
        std::string detail;
    };
    // The list sizes 0 and 11 lie just outside the range of 1 to 10, and eleven copies of one
    // project still count as eleven. For the token, blank text is refused, and so is whitespace
    // inside it, including the Unicode paragraph separator U+2029, which trimming the ends would
    // not remove.
    const std::vector<Case> cases{
        {{}, kKey, "Select between 1 and 10 projects."},
        {std::vector<VercelConfiguration>(11, one), kKey, "Select between 1 and 10 projects."},
        {{one}, "   ", "Add a Vercel access token to read deployments."},
        {{one}, "vcp_a b", "Add a Vercel access token to read deployments."},
        {{one}, "vcp_a\u2029b", "Add a Vercel access token to read deployments."},
    };
    for (const Case& c : cases) {
        // The cases share one model, so each call must replace the checklist of the one before.
        // That works because a format failure leaves no verification running.
        model().connectVercel(c.projects, c.key);
        const ConnectionChecks& checks = model().facets().vercel.checks();
        EXPECT_EQ(step(checks, "format").state, State::failed) << c.projects.size() << " " << c.key;
        EXPECT_EQ(step(checks, "format").detail, std::optional<std::string>(c.detail));
        // Steps after the failed one stay pending; they are not marked as failed too.
        EXPECT_EQ(step(checks, "deployments").state, State::pending);
        EXPECT_FALSE(model().facets().vercel.verifying());
    }
    EXPECT_EQ(harness.vercelSession->requestCount(), 0u);
}

// A failed checklist speaks of what the form held: a form dropped (the setup's step skipped, a
// closed editor) takes it along, so the next Vercel form does not open on it; another provider's
// form dropped leaves it.
TEST_F(AppModelVercelConnectTest, ADroppedFormTakesItsChecklistAlong) {
    model().setDraft("vercel.token", "vcp_a b");
    model().connectVercel({VercelConfiguration("prj_web", "")}, "vcp_a b");
    ASSERT_EQ(step(model().facets().vercel.checks(), "format").state, State::failed);
    // Clearing is done per provider: the "github" drafts go while the Vercel checklist stays, and
    // only the next call for "vercel" empties it.
    model().clearDrafts("github");
    EXPECT_FALSE(model().facets().vercel.checks().empty());
    model().clearDrafts("vercel");
    EXPECT_TRUE(model().facets().vercel.checks().empty());
    EXPECT_FALSE(model().holdsConnectionDraft());
}

TEST_F(AppModelVercelConnectTest, ProjectNotFoundStopsTheRestAndStoresNothing) {
    // Only the first project gets an answer. The reads run one at a time, so the 404 ends the flow
    // before prj_other is asked for, and the request count stays at 1.
    harness.vercelSession->enqueueFor(deploymentsUrl("prj_team"),
                                      ok(R"({"error":{"code":"not_found"}})", 404));
    const std::vector<VercelConfiguration> projects{VercelConfiguration("prj_team", ""),
                                                    VercelConfiguration("prj_other", "")};
    model().connectVercel(projects, kKey);
    ModelHarness::deliver();

    const ConnectionCheck& deploymentsStep = step(model().facets().vercel.checks(), "deployments");
    EXPECT_EQ(deploymentsStep.state, State::failed);
    EXPECT_EQ(deploymentsStep.detail, std::optional<std::string>(kNotFound + " " + kTeamHint));
    EXPECT_EQ(harness.vercelSession->requestCount(), 1u);
    EXPECT_FALSE(model().facets().vercel.verifying());
    // The keyring is written only after the reads have passed, so a failed read means no write at
    // all, and there is nothing to undo in the workspace, the schedules or the snapshot.
    EXPECT_EQ(harness.secrets->stores, 0);
    EXPECT_TRUE(saved().selected().vercelProjects().empty());
    EXPECT_TRUE(model().channel(ConnectedProvider::vercel()).schedules().empty());
    EXPECT_FALSE(test::vercelView(model()).hasData());

    // A rejected key is not about teams.
    harness.vercelSession->enqueueFor(deploymentsUrl("prj_team"), ok("{}", 401));
    // The same list is tried again on the same model, which shows that a failed verification does
    // not block the next one. The 401 has its own sentence, without the team hint.
    model().connectVercel(projects, kKey);
    ModelHarness::deliver();
    EXPECT_EQ(step(model().facets().vercel.checks(), "deployments").detail,
              std::optional<std::string>(
                  "Vercel rejected the token. Disconnect and reconnect with a valid token."));
}

// Both reads succeed here, so the failure falls in the keychain step. Since the token is written
// before the project list, a refused write leaves the list, the schedules and the snapshot
// untouched.
TEST_F(AppModelVercelConnectTest, RefusedKeyringWriteKeepsThePreviousConnection) {
    const std::vector<VercelConfiguration> projects = webAndApi();
    harness.secrets->failStoresWith = SecretStatus::kServiceFailure;
    model().connectVercel(projects, kKey);
    ModelHarness::deliver();
    EXPECT_EQ(step(model().facets().vercel.checks(), "keychain").state, State::failed);
    EXPECT_EQ(step(model().facets().vercel.checks(), "keychain").detail,
              std::optional<std::string>(
                  KeyringOutcome::sentence(KeyringOutcome::Action::saveKey, SecretStatus::kServiceFailure)));
    EXPECT_TRUE(saved().selected().vercelProjects().empty());
    EXPECT_TRUE(model().channel(ConnectedProvider::vercel()).schedules().empty());
    EXPECT_FALSE(test::vercelView(model()).hasData());
}

// Covers two moments at which the workspace turns out not to be writable: already known before the
// token is written, or found out only when the project list is saved after it. Each round builds
// its own harness, because the second one ruins its store folder.
TEST_F(AppModelVercelConnectTest, ConnectionThatCannotBeStoredFailsItsLastStep) {
    for (const bool blockedBeforeTheKey : {true, false}) {
        ModelHarness h;
        h.defaults->setString("language", "en");
        ModelCore& m = h.build();
        h.vercelSession->enqueueFor(deploymentsUrl("prj_web"), ok(deployments("w", 2, 1'700'000'000'000)));
        // The hook runs as the request is sent, so the storage error appears after connectVercel
        // has accepted the form but before the keychain step.
        if (blockedBeforeTheKey)
            h.vercelSession->setOnSend([&](const HttpRequest&, const CancellationToken&) {
                m.setStorageError(std::string(ModelCore::kSaveFailedError));
            });
        else {
            // A plain file takes the place of the store's folder, so saving the workspace fails.
            // The temporary stream is closed at the end of its statement, which means the file is
            // in place before the connection starts.
            std::filesystem::remove_all(h.store->directory());
            std::ofstream(h.store->directory()) << "not a folder";
        }

        m.connectVercel({VercelConfiguration("prj_web", "")}, kKey);
        ModelHarness::deliver();

        EXPECT_EQ(step(m.facets().vercel.checks(), "keychain").state, State::failed) << blockedBeforeTheKey;
        EXPECT_EQ(step(m.facets().vercel.checks(), "keychain").detail,
                  std::optional<std::string>(ModelCore::kSaveFailedError));
        EXPECT_FALSE(m.facets().vercel.verifying());
        EXPECT_TRUE(m.channel(ConnectedProvider::vercel()).schedules().empty());
        EXPECT_FALSE(test::vercelView(m).hasData());
        EXPECT_TRUE(m.workspace().selected().vercelProjects().empty());
        // This count tells the two cases apart: a known storage error stops the flow before the
        // keyring is written (0), while a failed save is noticed after one write (1).
        EXPECT_EQ(h.secrets->stores, blockedBeforeTheKey ? 0 : 1);
    }
}

TEST_F(AppModelVercelConnectTest, ProjectSwitchDuringVerificationStoresNothing) {
    const std::vector<VercelConfiguration> projects = webAndApi();
    model().connectVercel(projects, kKey);
    // The project is added while the reads are still open, so the answers arrive for a form that
    // is no longer the current one and have to be dropped.
    ASSERT_TRUE(model().addProject("Other"));
    ModelHarness::deliver();
    EXPECT_TRUE(model().facets().vercel.checks().empty());
    EXPECT_EQ(harness.secrets->stores, 0);
    EXPECT_TRUE(model().channel(ConnectedProvider::vercel()).schedules().empty());
    const Workspace stored = saved();
    // All stored projects are looked at, since a late result could land on the old project as well
    // as on the new one.
    for (const WorkspaceProject& project : stored.projects())
        EXPECT_TRUE(project.vercelProjects().empty());
}

TEST_F(AppModelVercelConnectTest, TurningAutomaticRefreshOffDoesNotCancelTheVerification) {
    // Sets up a project that is already connected, with an older token in the keyring, so that
    // turning automatic refresh on really starts a request. The ASSERT below guards that starting
    // point.
    model().updateProject(false, [](WorkspaceProject& project) {
        project.setVercelProjects({VercelConfiguration("prj_web", "")});
    });
    harness.keychain->save("vcp_old", Provider::vercel, model().workspace().selected().credentialAccount());
    model().settings().setAutomaticRefresh(true);
    ASSERT_TRUE(model().channel(ConnectedProvider::vercel()).automaticRequest());

    const std::vector<VercelConfiguration> projects = webAndApi();
    model().connectVercel(projects, kKey);
    // Starting the verification takes the channel over from the automatic request. Turning
    // automatic refresh off therefore finds no automatic request to cancel, and the verification
    // goes on.
    EXPECT_FALSE(model().channel(ConnectedProvider::vercel()).automaticRequest());
    model().settings().setAutomaticRefresh(false);
    EXPECT_TRUE(model().facets().vercel.verifying());
    ModelHarness::deliver();
    EXPECT_TRUE(succeeded(model().facets().vercel.checks()));
    EXPECT_EQ(storedKey(), std::optional<std::string>(kKey));
}

TEST_F(AppModelVercelConnectTest, ProjectListWithTeamsAndItsErrors) {
    // The list is put together from three reads: the projects visible without a team, the teams,
    // and then the projects of each team. The team's project comes second in the choices and
    // carries its team.
    harness.vercelSession->enqueueFor(kApi + "v9/projects?limit=100",
                                      ok(R"({"projects":[{"id":"prj_web","name":"web"}]})"));
    harness.vercelSession->enqueueFor(kApi + "v2/teams?limit=20",
                                      ok(R"({"teams":[{"id":"team_acme","slug":"acme","name":"Acme"}]})"));
    harness.vercelSession->enqueueFor(kApi + "v9/projects?limit=100&teamId=team_acme",
                                      ok(R"({"projects":[{"id":"prj_api","name":"api"}]})"));
    model().loadVercelProjects(kKey);
    EXPECT_TRUE(model().facets().vercel.listLoading());
    model().loadVercelProjects(kKey); // refused while one loads
    ModelHarness::deliver();
    ASSERT_EQ(model().facets().vercel.choices().size(), 2u);
    EXPECT_EQ(model().facets().vercel.choices()[1].id(), "prj_api");
    ASSERT_TRUE(model().facets().vercel.choices()[1].team.has_value());
    EXPECT_EQ(model().facets().vercel.listError(), std::nullopt);

    // Two successful but empty answers count as an error with its own sentence, and the choices of
    // the earlier load are gone.
    harness.vercelSession->enqueueFor(kApi + "v9/projects?limit=100", ok(R"({"projects":[]})"));
    harness.vercelSession->enqueueFor(kApi + "v2/teams?limit=20", ok(R"({"teams":[]})"));
    model().loadVercelProjects(kKey);
    ModelHarness::deliver();
    EXPECT_TRUE(model().facets().vercel.choices().empty());
    EXPECT_EQ(model().facets().vercel.listError(),
              std::optional<std::string>(
                  "This token cannot see any project. Check the scope it was created with."));

    harness.vercelSession->enqueueFor(kApi + "v2/teams?limit=20", ok("{}", 403));
    harness.vercelSession->enqueueFor(kApi + "v9/projects?limit=100", ok("{}", 403));
    model().loadVercelProjects(kKey);
    ModelHarness::deliver();
    EXPECT_FALSE(model().facets().vercel.listLoading());
    EXPECT_EQ(
        model().facets().vercel.listError(),
        std::optional<std::string>("The token cannot read this Vercel project or team. Check its scope."));

    // A blank token sends nothing, so the count must not move. It also leaves the message of the
    // 403 in place, which the draft checks below start from.
    const std::size_t sent = harness.vercelSession->requestCount();
    model().loadVercelProjects(" ");
    EXPECT_EQ(harness.vercelSession->requestCount(), sent);

    // The failure speaks of the token it was loaded with: an edited token keeps it, an emptied
    // field or a dropped form lets it go.
    model().setDraft("vercel.token", "vercel_");
    EXPECT_TRUE(model().facets().vercel.listError().has_value());
    model().setDraft("vercel.token", "");
    EXPECT_EQ(model().facets().vercel.listError(), std::nullopt);
}

TEST_F(AppModelVercelConnectTest, DisconnectRemovesKeyProjectsScheduleAndSnapshot) {
    const std::vector<VercelConfiguration> projects = webAndApi();
    model().connectVercel(projects, kKey);
    ModelHarness::deliver();
    ASSERT_TRUE(succeeded(model().facets().vercel.checks()));

    // The keyring is asked first: while it refuses the removal, the projects and the data stay, so
    // the connection is still whole and the disconnect can be tried again.
    harness.secrets->failRemovalsWith = SecretStatus::kServiceFailure;
    model().disconnectVercel();
    ModelHarness::deliver();
    EXPECT_EQ(test::vercelView(model()).error(),
              std::optional<std::string>(KeyringOutcome::sentence(KeyringOutcome::Action::disconnect,
                                                                  SecretStatus::kServiceFailure)));
    EXPECT_EQ(model().workspace().selected().vercelProjects(), projects);
    EXPECT_TRUE(test::vercelView(model()).hasData());

    // The second attempt goes through and clears everything the connection had left, including the
    // error of the first attempt.
    harness.secrets->failRemovalsWith = SecretStatus::kSuccess;
    model().disconnectVercel();
    ModelHarness::deliver();
    EXPECT_EQ(storedKey(), std::nullopt);
    EXPECT_TRUE(saved().selected().vercelProjects().empty());
    EXPECT_FALSE(test::vercelView(model()).hasData());
    EXPECT_EQ(test::vercelView(model()).error(), std::nullopt);
    EXPECT_TRUE(model().facets().vercel.checks().empty());
    EXPECT_TRUE(model().channel(ConnectedProvider::vercel()).schedules().empty());
}

} // namespace vercel_connect_test
} // namespace quillbrook
