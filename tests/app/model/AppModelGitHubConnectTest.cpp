/*
 * Exercises connecting, listing, creating and disconnecting GitHub repositories through the model.
 * The usual path is to queue answers by address, call the model, check what is visible at once,
 * and then call `ModelHarness::deliver()` to let the results arrive. A verification walks the
 * steps format, access, pulls, actions and keychain in that order, and nothing is stored before
 * the reads have passed; the key goes to the keyring first and the workspace to disk next. Many
 * assertions therefore check both the checklist and the absence of traces in keyring, store,
 * schedules and snapshot.
 */
#include "app/model/AppModel.h"
#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "core/github/GitHubError.h"
#include "core/state/ConnectionCheck.h"
#include "core/text/AppStrings.h"
#include "support/ConnectionSteps.h"
#include "support/Files.h"
#include "support/GitHubRows.h"
#include "support/HostileTexts.h"
#include "support/ModelHarness.h"
#include "support/SentenceCheck.h"
#include "support/TestPaths.h"

#include <QObject>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace quillbrook {
namespace github_connect_test {

using test::ModelHarness;
using test::repositoryRows;
using test::step;
using Field = AppModel::Field;
using Provider = KeychainStore::Provider;
using State = ConnectionCheck::State;

// Holds no blank or break, so it passes the token rule as it stands; tests of trimming add the
// blanks themselves.
constexpr const char* kToken = "github_pat_11ABCDEFG0123456789_abcdef";
const std::string kApi = "https://api.github.com/";
const std::string kRepositoryUrl = kApi + "repos/quillbrook-test/panel";
// Answers are queued under these exact addresses, so the order and values of the query parameters
// have to match what the client sends.
const std::string kOpenUrl = kRepositoryUrl + "/pulls?state=open&sort=updated&per_page=20";
const std::string kClosedUrl = kRepositoryUrl + "/pulls?state=closed&sort=updated&direction=desc&per_page=10";
const std::string kRunsUrl = kRepositoryUrl + "/actions/runs?per_page=10";
// Left open at the end; the tests append the page number.
const std::string kUserReposUrl = kApi + "user/repos?per_page=100&sort=pushed&page=";
const std::string kNotFoundText = "Repository not found or not accessible with this token.";
const std::string kPrivateHint = "Private repositories need a fine-grained token with read access.";

// Also used for refusals by passing another status, such as 401 or 404; the name speaks only for
// the default.
HttpResponse ok(std::string body, int status = 200) {
    return HttpResponse{status, {}, std::move(body)};
}

std::string fixture(const char* name) {
    return test::readFile(test::projectFixture(std::string("github/") + name));
}

// Keeps the order of the checks, so comparing the result also tests the order of the steps.
std::vector<std::pair<std::string, State>> states(const ConnectionChecks& checks) {
    std::vector<std::pair<std::string, State>> result;
    for (const ConnectionCheck& check : checks)
        result.emplace_back(check.id, check.state);
    return result;
}

// The model over the harness: real GitHub client over the fake session, in-memory keyring,
// workspace file in a temporary folder, background work run in place.
class AppModelGitHubConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
    }
    ModelCore& model() { return harness.model->core(); }
    Workspace saved() const { return harness.store->load(); }
    // Worked out from the selected project at each call, so it follows the selection.
    std::string account() const { return harness.model->core().workspace().selected().credentialAccount(); }
    std::optional<std::string> storedKey() const {
        // Looks into the fake keyring directly, not through the model, and gives nothing when the
        // service and account have no entry.
        const auto it =
            harness.secrets->items.find({harness.keychain->serviceName(Provider::github), account()});
        return it == harness.secrets->items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void breakStore() {
        std::filesystem::remove_all(harness.store->directory());
        std::ofstream(harness.store->directory()) << "not a folder";
    }
    // The answers of a verification of quillbrook-test/panel: its information, then a snapshot
    // with three open pull requests and three runs (or `runs` as given).
    // `repositoryUrl` is the address of the repository as typed.
    void enqueueReadable(HttpResponse runs = ok(fixture("actions-runs.json")),
                         const std::string& repositoryUrl = kRepositoryUrl) {
        auto& session = *harness.githubSession;
        session.enqueueFor(repositoryUrl, ok(fixture("repository.json")));
        // Cuts the common address off the constant and puts the rest, such as `/pulls?state=open`
        // and what follows, behind the address as typed, so the answers also fit a repository
        // written in another case.
        session.enqueueFor(repositoryUrl + kOpenUrl.substr(kRepositoryUrl.size()),
                           ok(fixture("pulls-open.json")));
        session.enqueueFor(repositoryUrl + kClosedUrl.substr(kRepositoryUrl.size()), ok("[]"));
        session.enqueueFor(repositoryUrl + kRunsUrl.substr(kRepositoryUrl.size()), std::move(runs));
        // Queued without an address, this answers the one read left after the four above.
        session.enqueue(ok("[]")); // the commits
    }

    ModelHarness harness;
};

TEST_F(AppModelGitHubConnectTest, VerifiedConnectionIsStoredKeyFirstThenDraftsWorkspaceScheduleSnapshot) {
    model().setDraft("github.token", kToken);
    model().setDraft("github.repository", "quillbrook-test/panel");
    // The requests use the repository as typed, capitals included; only the answer brings GitHub's
    // own spelling.
    enqueueReadable(ok(fixture("actions-runs.json")), kApi + "repos/Quillbrook-Test/panel");

    // What each change of the drafts and of GitHub's schedules and snapshot finds already stored.
    struct Seen {
        std::string part;
        int keyStores;
        std::string repositoryOnDisk;
    };
    std::vector<Seen> seen;
    const auto record = [&](std::string part) {
        // Reads the store count and the file at the moment of the signal, which is what turns the
        // list into a record of order.
        seen.push_back({std::move(part), harness.secrets->stores, saved().selected().githubRepository});
    };
    QObject::connect(&model(), &ModelCore::published, [&](Field field) {
        if (field == Field::connectionDrafts)
            record("drafts");
    });
    QObject::connect(&model().channel(ConnectedProvider::github()), &ProviderChannelState::changed,
                     [&](ProviderChannelState::Part part) {
                         if (part == ProviderChannelState::Part::schedules)
                             record("schedules");
                         else if (part == ProviderChannelState::Part::snapshot)
                             record("snapshot");
                     });

    // Typed with blanks around it and in another case than GitHub's; the token with its line break.
    model().connectGitHub("  Quillbrook-Test/panel ", std::string(kToken) + "\n");
    // The format is judged within the call, so the first step has its detail already while the
    // access step is still running.
    EXPECT_TRUE(model().facets().github.verifying());
    EXPECT_EQ(step(model().facets().github.checks(), "format").detail,
              std::optional<std::string>("Quillbrook-Test/panel \u00b7 token provided"));
    EXPECT_EQ(step(model().facets().github.checks(), "access").state, State::running);
    // Lets the answers reach the model; until then the checklist above is all there is.
    ModelHarness::deliver();

    const ConnectionChecks& checks = model().facets().github.checks();
    EXPECT_EQ(states(checks), (std::vector<std::pair<std::string, State>>{{"format", State::passed},
                                                                          {"access", State::passed},
                                                                          {"pulls", State::passed},
                                                                          {"actions", State::passed},
                                                                          {"keychain", State::passed}}));
    EXPECT_EQ(step(checks, "format").title, "Repository and token format");
    // Lower case here, as GitHub's answer spells it, while the format step showed what was typed.
    EXPECT_EQ(step(checks, "access").detail,
              std::optional<std::string>("quillbrook-test/panel \u00b7 private \u00b7 main"));
    EXPECT_EQ(step(checks, "pulls").detail, std::optional<std::string>("3 open pull requests readable"));
    EXPECT_EQ(step(checks, "actions").detail, std::optional<std::string>("3 recent workflow runs readable"));
    EXPECT_EQ(step(checks, "keychain").detail,
              std::optional<std::string>("Token stored for this project only"));
    EXPECT_TRUE(succeeded(checks));
    EXPECT_FALSE(model().facets().github.verifying());

    // The line break passed with the token is gone from the stored key, and from the headers
    // checked below.
    EXPECT_EQ(storedKey(), std::optional<std::string>(kToken));
    EXPECT_TRUE(model().facets().github.hasToken());
    EXPECT_EQ(model().draft("github.token"), "");
    // The workspace keeps the typed spelling, not the one from GitHub's answer.
    EXPECT_EQ(saved().selected().githubRepository, "Quillbrook-Test/panel");
    ASSERT_TRUE(test::githubView(model()).hasData());
    EXPECT_EQ(test::githubView(model()).snapshot<GitHubSnapshot>()->pullRequests.size(), 3u);
    const RefreshSchedule schedule = test::githubView(model()).schedule().value();
    // The verification counts as the first refresh, finished now and without a failure.
    EXPECT_EQ(schedule.lastFinishedAt, std::optional<Date>(harness.scheduler.now()));
    EXPECT_EQ(schedule.failureCount, 0);
    for (const HttpRequest& request : harness.githubSession->requests())
        EXPECT_EQ(request.headers.value("Authorization"),
                  std::optional<std::string>(std::string("Bearer ") + kToken));

    // Key, then the workspace on disk, then drafts, then the schedule, then the snapshot.
    ASSERT_EQ(seen.size(), 3u);
    // By the time the drafts are published the key has been stored once and the repository is on
    // disk, so a listener that reacts to them finds both.
    EXPECT_EQ(seen[0].part, "drafts");
    EXPECT_EQ(seen[0].keyStores, 1);
    EXPECT_EQ(seen[0].repositoryOnDisk, "Quillbrook-Test/panel");
    EXPECT_EQ(seen[1].part, "schedules");
    EXPECT_EQ(seen[1].repositoryOnDisk, "Quillbrook-Test/panel");
    EXPECT_EQ(seen[2].part, "snapshot");
}

TEST_F(AppModelGitHubConnectTest, FormatFailuresStopBeforeAnyRequest) {
    struct Case {
        std::string repository;
        std::string token;
        std::string detail;
    };
    const std::vector<Case> cases{
        {"not a repository", kToken, "Enter the repository as owner/repository, for example torvalds/linux."},
        {"a/b/c", "", "Enter the repository as owner/repository, for example torvalds/linux."},
        {"owner/panel", "ghp_abc def", "The token cannot contain spaces or line breaks."},
        {"owner/panel", "ghp_abc\ndef", "The token cannot contain spaces or line breaks."},
        {"owner/panel", "ghp_abc\u2028def", "The token cannot contain spaces or line breaks."},
        {"owner/panel", "ghp_abc\u00a0def", "The token cannot contain spaces or line breaks."},
    };
    for (const Case& c : cases) {
        model().connectGitHub(c.repository, c.token);
        // Delivering anyway would bring out a request that had been started by mistake.
        ModelHarness::deliver();
        const ConnectionChecks& checks = model().facets().github.checks();
        EXPECT_EQ(step(checks, "format").state, State::failed) << c.repository << " " << c.token;
        EXPECT_EQ(step(checks, "format").detail, std::optional<std::string>(c.detail));
        EXPECT_EQ(step(checks, "access").state, State::pending);
        EXPECT_FALSE(model().facets().github.verifying());
    }
    // Counted after the whole loop, so it covers all six cases.
    EXPECT_EQ(harness.githubSession->requestCount(), 0u);
    EXPECT_EQ(harness.secrets->stores, 0);
}

TEST_F(AppModelGitHubConnectTest, TokenRule) {
    // An empty token is no problem, as public repositories need none; blanks around a token are
    // trimmed and only those inside are refused.
    EXPECT_EQ(model().tokenProblem(""), std::nullopt);
    EXPECT_EQ(model().tokenProblem(" \tghp_abc\r\n"), std::nullopt);
    EXPECT_EQ(model().tokenProblem("ghp_a b"),
              std::optional<std::string>("The token cannot contain spaces or line breaks."));
    // U+0085, the next-line control character, counts as a line break too.
    EXPECT_EQ(model().tokenProblem("ghp_a\u0085b"),
              std::optional<std::string>("The token cannot contain spaces or line breaks."));
    // The sentence is made at each call, so a language change shows without rebuilding the model.
    model().settings().setLanguage("es");
    EXPECT_EQ(model().tokenProblem("ghp_a b"),
              std::optional<std::string>("El token no puede contener espacios ni saltos de l\u00ednea."));
}

TEST_F(AppModelGitHubConnectTest, PublicRepositoryWithoutTokenRemovesTheStoredOne) {
    // An old token is in place for this account, so its removal can be told from never having had
    // one.
    harness.keychain->save("ghp_old", Provider::github, account());
    enqueueReadable();

    // Two blanks trim to nothing, which means public access and not a faulty token.
    model().connectGitHub("quillbrook-test/panel", "  ");
    ModelHarness::deliver();

    const ConnectionChecks& checks = model().facets().github.checks();
    EXPECT_EQ(step(checks, "format").detail,
              std::optional<std::string>("quillbrook-test/panel \u00b7 no token, public access"));
    EXPECT_EQ(step(checks, "keychain").detail,
              std::optional<std::string>("Nothing to store for a public repository"));
    EXPECT_TRUE(succeeded(checks));
    EXPECT_EQ(storedKey(), std::nullopt);
    EXPECT_FALSE(model().facets().github.hasToken());
    // The old token was still stored when the call was made, so this shows the reads did not fall
    // back on it.
    for (const HttpRequest& request : harness.githubSession->requests())
        EXPECT_FALSE(request.headers.value("Authorization").has_value()) << request.url;
}

TEST_F(AppModelGitHubConnectTest, FailedReadStopsAtItsStepWithItsSentence) {
    struct Case {
        const char* name;
        std::string token;
        bool repositoryReadable;
        std::string failedStep;
        std::string detail;
    };
    // The same 404 reads differently: without a token the hint about private repositories is
    // added, with one it is left out. The third case gets past access and fails with a 401 on the
    // pull requests.
    const std::vector<Case> cases{
        {"private repository without a token", "", false, "access", kNotFoundText + " " + kPrivateHint},
        {"not found with a token", kToken, false, "access", kNotFoundText},
        {"snapshot unreadable", kToken, true, "pulls",
         "GitHub rejected the token. Check it or disconnect and use a public repository."},
    };
    for (const Case& c : cases) {
        if (c.repositoryReadable) {
            harness.githubSession->enqueueFor(kRepositoryUrl, ok(fixture("repository.json")));
            harness.githubSession->enqueueFor(kOpenUrl, ok("{}", 401));
        } else {
            harness.githubSession->enqueueFor(kRepositoryUrl, ok("{}", 404));
        }
        model().connectGitHub("quillbrook-test/panel", c.token);
        ModelHarness::deliver();
        const ConnectionChecks& checks = model().facets().github.checks();
        EXPECT_EQ(step(checks, c.failedStep).state, State::failed) << c.name;
        EXPECT_EQ(step(checks, c.failedStep).detail, std::optional<std::string>(c.detail)) << c.name;
        // Steps behind the failed one stay pending, so the key step is not reached.
        EXPECT_EQ(step(checks, "keychain").state, State::pending) << c.name;
        EXPECT_FALSE(model().facets().github.verifying()) << c.name;
    }
    // Three failed attempts in a row on the same model left nothing in the keyring, the workspace
    // file, the snapshot or the schedules.
    EXPECT_EQ(harness.secrets->stores, 0);
    EXPECT_EQ(saved().selected().githubRepository, "");
    EXPECT_FALSE(test::githubView(model()).hasData());
    EXPECT_TRUE(model().channel(ConnectedProvider::github()).schedules().empty());
}

TEST_F(AppModelGitHubConnectTest, UnreadableRunsWarnButConnectAndCountAsAFailedFirstRead) {
    // Only the runs are refused; repository and pull requests are readable, which is enough to
    // connect.
    enqueueReadable(ok("{}", 403));
    model().connectGitHub("quillbrook-test/panel", kToken);
    ModelHarness::deliver();

    const ConnectionCheck& actions = step(model().facets().github.checks(), "actions");
    EXPECT_EQ(actions.state, State::warning);
    // Both assertions guard what is dereferenced in the comparison that follows.
    ASSERT_TRUE(test::githubView(model()).hasData());
    ASSERT_TRUE(test::githubView(model()).snapshot<GitHubSnapshot>()->actionsError.has_value());
    // The detail is the snapshot's own error with a fixed sentence behind it.
    EXPECT_EQ(actions.detail, *test::githubView(model()).snapshot<GitHubSnapshot>()->actionsError +
                                  " Pull requests still work; CI status stays hidden.");
    EXPECT_TRUE(succeeded(model().facets().github.checks()));
    EXPECT_EQ(saved().selected().githubRepository, "quillbrook-test/panel");
    // Connected, yet the schedule starts with one failure, because part of the read was refused.
    EXPECT_EQ(test::githubView(model()).schedule().value().failureCount, 1);
}

TEST_F(AppModelGitHubConnectTest, RefusedKeyringWriteStoresNothing) {
    model().setDraft("github.token", kToken);
    // The reads pass and the keyring refuses, so the failure falls on the last step, before the
    // workspace is touched.
    harness.secrets->failStoresWith = SecretStatus::kServiceFailure;
    enqueueReadable();
    model().connectGitHub("quillbrook-test/panel", kToken);
    ModelHarness::deliver();

    const ConnectionCheck& keychain = step(model().facets().github.checks(), "keychain");
    EXPECT_EQ(keychain.state, State::failed);
    EXPECT_EQ(keychain.detail, std::optional<std::string>(KeyringOutcome::sentence(
                                   KeyringOutcome::Action::saveKey, SecretStatus::kServiceFailure)));
    EXPECT_FALSE(model().facets().github.verifying());
    // The draft survives, so the user can try again without pasting the token a second time.
    EXPECT_EQ(model().draft("github.token"), kToken);
    EXPECT_EQ(saved().selected().githubRepository, "");
    EXPECT_TRUE(model().channel(ConnectedProvider::github()).schedules().empty());
    EXPECT_FALSE(test::githubView(model()).hasData());
    EXPECT_FALSE(model().facets().github.hasToken());
}

// A connection whose workspace cannot be stored is never reported as made: the last step fails
// with the storage text and no schedule or snapshot is published.
TEST_F(AppModelGitHubConnectTest, ConnectionThatCannotBeStoredFailsItsLastStep) {
    for (const bool blockedBeforeTheKey : {true, false}) {
        // A harness of its own for each round, since a storage error or a broken store would carry
        // over into the next.
        ModelHarness h;
        h.defaults->setString("language", "en");
        ModelCore& m = h.build();
        // Queued by hand because `enqueueReadable` works on the fixture's harness.
        h.githubSession->enqueueFor(kRepositoryUrl, ok(fixture("repository.json")));
        h.githubSession->enqueueFor(kOpenUrl, ok(fixture("pulls-open.json")));
        h.githubSession->enqueueFor(kClosedUrl, ok("[]"));
        h.githubSession->enqueueFor(kRunsUrl, ok(fixture("actions-runs.json")));
        h.githubSession->enqueue(ok("[]"));
        if (blockedBeforeTheKey)
            // The storage error arrives while the reads are under way.
            h.githubSession->setOnSend([&](const HttpRequest& request, const CancellationToken&) {
                // At the read of the runs the verification has long been accepted, but the key has
                // not been stored yet.
                if (request.url == kRunsUrl)
                    m.setStorageError(std::string(ModelCore::kSaveFailedError));
            });
        else {
            // A plain file takes the place of the store's folder, so the trouble shows only when
            // the model tries to save.
            std::filesystem::remove_all(h.store->directory());
            std::ofstream(h.store->directory()) << "not a folder";
        }

        m.connectGitHub("quillbrook-test/panel", kToken);
        ModelHarness::deliver();

        const ConnectionCheck& keychain = step(m.facets().github.checks(), "keychain");
        EXPECT_EQ(keychain.state, State::failed) << blockedBeforeTheKey;
        EXPECT_EQ(keychain.detail, std::optional<std::string>(ModelCore::kSaveFailedError));
        EXPECT_FALSE(succeeded(m.facets().github.checks()));
        EXPECT_FALSE(m.facets().github.verifying());
        EXPECT_TRUE(m.channel(ConnectedProvider::github()).schedules().empty());
        EXPECT_FALSE(test::githubView(m).hasData());
        EXPECT_EQ(m.workspace().selected().githubRepository, "");
        // No token is shown in either round, although the key did get written in the second.
        EXPECT_FALSE(m.facets().github.hasToken());
        // Blocked storage saves nothing at all; a failed save comes after the key.
        EXPECT_EQ(h.secrets->stores, blockedBeforeTheKey ? 0 : 1);
    }
}

TEST_F(AppModelGitHubConnectTest, ProjectSwitchDuringVerificationStoresNothing) {
    enqueueReadable();
    // Serves only the failure message, which prints 1 for the project the verification started in.
    const Uuid first = model().workspace().selectedID();
    model().connectGitHub("quillbrook-test/panel", kToken);
    // Adding a project selects it, and the checklist belongs to the project left behind, so it
    // empties at once, before any answer arrives.
    ASSERT_TRUE(model().addProject("Other"));
    EXPECT_TRUE(model().facets().github.checks().empty());
    EXPECT_FALSE(model().facets().github.verifying());
    // The answers of the dropped verification come in now and must find nowhere to land.
    ModelHarness::deliver();

    EXPECT_TRUE(model().facets().github.checks().empty());
    EXPECT_EQ(harness.secrets->stores, 0);
    EXPECT_FALSE(test::githubView(model()).hasData());
    EXPECT_TRUE(model().channel(ConnectedProvider::github()).schedules().empty());
    const Workspace stored = saved();
    // Both projects are checked: the one left must not end up connected after all, nor the new one
    // by mistake.
    for (const WorkspaceProject& project : stored.projects())
        EXPECT_EQ(project.githubRepository, "") << (project.id() == first);
}

// The verification takes over an automatic refresh's request; turning automatic refresh off
// afterwards must not cancel the user's verification.
TEST_F(AppModelGitHubConnectTest, TurningAutomaticRefreshOffDoesNotCancelTheVerification) {
    // A repository has to be set first, so that switching automatic refresh on has something to
    // read and starts a request.
    model().updateProject(
        false, [](WorkspaceProject& project) { project.githubRepository = "quillbrook-test/panel"; });
    model().settings().setAutomaticRefresh(true);
    // Makes sure an automatic request is under way; without one the rest would pass without
    // testing the takeover.
    ASSERT_TRUE(test::githubView(model()).loading());
    ASSERT_TRUE(model().channel(ConnectedProvider::github()).automaticRequest());

    enqueueReadable();
    model().connectGitHub("quillbrook-test/panel", kToken);
    // The takeover ends the refresh's loading flag and its automatic mark. If the mark stayed,
    // switching the setting off below could take the verification for an automatic request.
    EXPECT_FALSE(test::githubView(model()).loading());
    EXPECT_FALSE(model().channel(ConnectedProvider::github()).automaticRequest());
    model().settings().setAutomaticRefresh(false);
    EXPECT_TRUE(model().facets().github.verifying());
    ModelHarness::deliver();

    EXPECT_TRUE(succeeded(model().facets().github.checks()));
    EXPECT_TRUE(test::githubView(model()).hasData());
    // Only the verification's five reads went out; the disowned refresh sent nothing.
    EXPECT_EQ(harness.githubSession->requestCount(), 5u);
}

TEST_F(AppModelGitHubConnectTest, RepositoryListReadsThreePagesWithoutRepeats) {
    // 99 rows and the repeated one make a full page of 100. Of the 300 rows on three pages one is
    // a repeat, which leaves 299.
    nlohmann::json second = repositoryRows("me/b", 99);
    second.push_back(repositoryRows("me/a", 1)[0]); // moved between pages while listing
    harness.githubSession->enqueueFor(kUserReposUrl + "1", ok(repositoryRows("me/a", 100).dump()));
    harness.githubSession->enqueueFor(kUserReposUrl + "2", ok(second.dump()));
    // The third page is full as well, yet no fourth request follows: the listing ends after three
    // pages.
    harness.githubSession->enqueueFor(kUserReposUrl + "3", ok(repositoryRows("me/c", 100).dump()));

    model().loadRepositories(std::string(" ") + kToken + "\n");
    EXPECT_TRUE(model().facets().github.listLoading());
    model().loadRepositories(kToken); // refused while one loads
    ModelHarness::deliver();

    EXPECT_FALSE(model().facets().github.listLoading());
    EXPECT_EQ(model().facets().github.repositories().size(), 299u);
    EXPECT_EQ(model().facets().github.listError(), std::nullopt);
    EXPECT_EQ(harness.githubSession->requestCount(), 3u);

    // Nothing to list with: no request.
    for (const char* token : {"", "  ", "ghp_a b"})
        model().loadRepositories(token);
    EXPECT_EQ(harness.githubSession->requestCount(), 3u);
}

TEST_F(AppModelGitHubConnectTest, RepositoryListErrors) {
    // An answer without rows is a success for GitHub, but the model reports it in the error text.
    harness.githubSession->enqueueFor(kUserReposUrl + "1", ok("[]"));
    model().loadRepositories(kToken);
    ModelHarness::deliver();
    EXPECT_TRUE(model().facets().github.repositories().empty());
    EXPECT_EQ(
        model().facets().github.listError(),
        std::optional<std::string>("This token cannot read any repository. Fine-grained tokens list only the "
                                   "repositories you selected for them."));

    model().settings().setLanguage("es");
    harness.githubSession->enqueueFor(kUserReposUrl + "1", ok("{}", 401));
    model().loadRepositories(kToken);
    ModelHarness::deliver();
    EXPECT_FALSE(model().facets().github.listLoading());
    EXPECT_EQ(model().facets().github.listError(),
              std::optional<std::string>("GitHub rechaz\u00f3 el token. Rev\u00edsalo o descon\u00e9ctalo y "
                                         "usa un repositorio p\u00fablico."));

    // The failure speaks of the token it was loaded with: an edited token keeps it, an emptied
    // field or a dropped form lets it go.
    for (const bool dropForm : {false, true}) {
        SCOPED_TRACE(dropForm ? "form dropped" : "field emptied");
        // The field must hold text first, so that emptying it later is a change.
        model().setDraft("github.token", "github_pat_");
        harness.githubSession->enqueueFor(kUserReposUrl + "1", ok("{}", 401));
        model().loadRepositories(kToken);
        ModelHarness::deliver();
        ASSERT_TRUE(model().facets().github.listError().has_value());
        // One more character typed: the error stays.
        model().setDraft("github.token", "github_pat_1");
        EXPECT_TRUE(model().facets().github.listError().has_value());
        if (dropForm)
            model().clearDrafts("github");
        else
            model().setDraft("github.token", "");
        EXPECT_EQ(model().facets().github.listError(), std::nullopt);
    }
}

TEST_F(AppModelGitHubConnectTest, RepositoryNamesAndSuggestion) {
    const std::string nameRule =
        "Use up to 100 letters, numbers, hyphens, underscores or dots for the repository name.";
    // Empty, dots alone, a blank inside, and 101 characters, one over the limit.
    for (const std::string& name :
         {std::string(""), std::string(".."), std::string("my repo"), std::string(101, 'a')})
        EXPECT_EQ(model().newRepositoryNameProblem(name), std::optional<std::string>(nameRule)) << name;
    // Blanks around the name are forgiven, and exactly 100 characters still pass.
    for (const std::string& name : {std::string("panel"), std::string(" my-site.io "), std::string(100, 'a')})
        EXPECT_EQ(model().newRepositoryNameProblem(name), std::nullopt) << name;

    struct Case {
        std::string projectName;
        std::string suggestion;
    };
    // Characters outside the name rule become a hyphen and hyphens at the ends are cut, but runs
    // inside are kept: `Café Menu!` turns into `Caf--Menu-` and loses the last one. An accent
    // written as a separate code point counts with its letter, so the two together become one
    // hyphen instead of leaving the `e` behind.
    for (const Case& c : std::vector<Case>{{"Caf\u00e9 Menu!", "Caf--Menu"},
                                           {"Cafe\u0301 Bar", "Caf--Bar"},
                                           {"!!!", ""},
                                           {"my_site.v2", "my_site.v2"},
                                           {"-- Launch  Day --", "Launch--Day"}}) {
        ASSERT_TRUE(model().renameProject(c.projectName)) << c.projectName;
        EXPECT_EQ(model().suggestedRepositoryName(), c.suggestion) << c.projectName;
    }

    // A linked folder's name comes first.
    const std::filesystem::path folder = harness.folder.path() / "site folder";
    std::filesystem::create_directories(folder);
    // The blank in the folder's name is replaced by the same rule as in a project name. No
    // callback is given.
    model().adopt(folder, nullptr);
    EXPECT_EQ(model().suggestedRepositoryName(), "site-folder");
}

TEST_F(AppModelGitHubConnectTest, CreatedRepositoryGoesToTheFrontOnce) {
    // The list holds `me/r0` to `me/r2`, so the repository created next is already in it.
    harness.githubSession->enqueueFor(kUserReposUrl + "1", ok(repositoryRows("me/r", 3).dump()));
    model().loadRepositories(kToken);
    ModelHarness::deliver();

    harness.githubSession->enqueueFor(
        kApi + "user/repos", ok(R"({"full_name":"me/r1","private":true,"default_branch":"main"})", 201));
    std::vector<std::string> completed;
    model().createRepository("r1", true, kToken, [&](const std::string& name) { completed.push_back(name); });
    EXPECT_TRUE(model().facets().github.creating());
    ModelHarness::deliver();

    EXPECT_FALSE(model().facets().github.creating());
    EXPECT_EQ(completed, std::vector<std::string>{"me/r1"});
    EXPECT_EQ(model().facets().github.created(), std::optional<std::string>("me/r1"));
    std::vector<std::string> names;
    for (const RepositoryInfo& repository : model().facets().github.repositories())
        names.push_back(repository.fullName);
    // `me/r1` has moved from the second place to the first and is not listed twice.
    EXPECT_EQ(names, (std::vector<std::string>{"me/r1", "me/r0", "me/r2"}));

    // A refused creation shows why and does not call back.
    harness.githubSession->enqueueFor(kApi + "user/repos", ok(R"({"message":"name already exists"})", 422));
    model().createRepository("r0", false, kToken,
                             [&](const std::string& name) { completed.push_back(name); });
    ModelHarness::deliver();
    EXPECT_EQ(model().facets().github.listError(),
              std::optional<std::string>(
                  "You already have a repository with this name, or GitHub rejected the name."));
    // Still the one call from the successful creation.
    EXPECT_EQ(completed.size(), 1u);

    // Refused before any request: no token, a bad token, a bad name.
    const std::size_t sent = harness.githubSession->requestCount();
    // Unlike a connection, a creation cannot go without a token, so the empty one is refused too.
    model().createRepository("ok", false, "", nullptr);
    model().createRepository("ok", false, "ghp_a b", nullptr);
    model().createRepository("bad name", false, kToken, nullptr);
    EXPECT_EQ(harness.githubSession->requestCount(), sent);
    EXPECT_FALSE(model().facets().github.creating());
}

// The list load and the creation share one slot: a creation ends a load without leaving its
// loading flag up, and a load is refused while a creation is out.
TEST_F(AppModelGitHubConnectTest, CreationAndListLoadNeverStrandEachOther) {
    harness.githubSession->enqueueFor(kUserReposUrl + "1", ok(repositoryRows("me/r", 3).dump()));
    model().loadRepositories(kToken);
    ASSERT_TRUE(model().facets().github.listLoading());

    harness.githubSession->enqueueFor(
        kApi + "user/repos", ok(R"({"full_name":"me/new","private":false,"default_branch":"main"})", 201));
    model().createRepository("new", false, kToken, nullptr);
    // Lowered within the call, not by a late answer of the load, which will be ignored.
    EXPECT_FALSE(model().facets().github.listLoading());

    // Counted after the creation has gone out, so that a difference could only come from the
    // refused load.
    const std::size_t sent = harness.githubSession->requestCount();
    model().loadRepositories(kToken);
    EXPECT_EQ(harness.githubSession->requestCount(), sent);
    EXPECT_FALSE(model().facets().github.listLoading());
    ModelHarness::deliver();

    // The dropped load's list never lands; the creation does.
    ASSERT_EQ(model().facets().github.repositories().size(), 1u);
    EXPECT_EQ(model().facets().github.repositories()[0].fullName, "me/new");
    EXPECT_EQ(model().facets().github.created(), std::optional<std::string>("me/new"));
}

TEST_F(AppModelGitHubConnectTest, DisconnectRemovesTokenRepositoryScheduleAndSnapshot) {
    enqueueReadable();
    model().connectGitHub("quillbrook-test/panel", kToken);
    ModelHarness::deliver();
    ASSERT_TRUE(succeeded(model().facets().github.checks()));
    // A repository the user has typed since; it differs from the connected one and must outlast
    // the disconnect.
    model().setDraft("github.repository", "someone/else");

    // A keyring that refuses the removal keeps the whole connection.
    harness.secrets->failRemovalsWith = SecretStatus::kServiceFailure;
    model().disconnectGitHub();
    ModelHarness::deliver();
    // The refusal shows on the GitHub view, in a sentence for the disconnect action.
    EXPECT_EQ(test::githubView(model()).error(),
              std::optional<std::string>(KeyringOutcome::sentence(KeyringOutcome::Action::disconnect,
                                                                  SecretStatus::kServiceFailure)));
    EXPECT_TRUE(test::githubView(model()).hasData());
    EXPECT_EQ(model().workspace().selected().githubRepository, "quillbrook-test/panel");
    EXPECT_FALSE(model().channel(ConnectedProvider::github()).schedules().empty());

    // The same call is repeated once the keyring agrees, which shows that the refused attempt left
    // a state one can still disconnect.
    harness.secrets->failRemovalsWith = SecretStatus::kSuccess;
    model().disconnectGitHub();
    ModelHarness::deliver();
    EXPECT_EQ(storedKey(), std::nullopt);
    EXPECT_EQ(saved().selected().githubRepository, "");
    EXPECT_FALSE(test::githubView(model()).hasData());
    EXPECT_FALSE(model().facets().github.hasToken());
    EXPECT_EQ(test::githubView(model()).error(), std::nullopt);
    EXPECT_TRUE(model().facets().github.checks().empty());
    EXPECT_TRUE(model().channel(ConnectedProvider::github()).schedules().empty());
    // The schedules are also stored as JSON, and the project's ID must be gone from that text.
    // With no text stored, the search runs on an empty string and passes.
    EXPECT_EQ(harness.defaults->jsonText("refresh.github.v1")
                  .value_or("")
                  .find(model().workspace().selectedID().text()),
              std::string::npos);
    EXPECT_EQ(model().draft("github.repository"), "someone/else");
}

// A finished check tells of the fields it was given ("token provided"); once the user changes
// them it would tell of fields that are no longer there. A check under way is kept.
TEST_F(AppModelGitHubConnectTest, ChangingTheFormDropsAFinishedChecklist) {
    for (const std::string field : {"github.token", "github.repository"}) {
        SCOPED_TRACE(field);
        model().setDraft("github.token", kToken);
        model().setDraft("github.repository", "quillbrook-test/panel");
        // The 404 is there to finish the check with a failure, a finished state in which an edit
        // drops the list.
        harness.githubSession->enqueueFor(kRepositoryUrl, ok("{}", 404));
        model().connectGitHub("quillbrook-test/panel", kToken);
        // Edited before the answer is delivered: a running check keeps its list, for it will still
        // be completed.
        model().setDraft(field, "");
        EXPECT_FALSE(model().facets().github.checks().empty()) << "under way";
        ModelHarness::deliver();
        ASSERT_EQ(step(model().facets().github.checks(), "access").state, State::failed);

        model().setDraft(field, model().draft(field)); // the same text again
        EXPECT_FALSE(model().facets().github.checks().empty());
        model().setDraft(field, "x");
        EXPECT_TRUE(model().facets().github.checks().empty());
    }
}

TEST_F(AppModelGitHubConnectTest, SpanishDetails) {
    model().settings().setLanguage("es");
    enqueueReadable();
    model().connectGitHub("quillbrook-test/panel", kToken);
    ModelHarness::deliver();
    const ConnectionChecks& checks = model().facets().github.checks();
    // The typed repository and GitHub's branch name stay as they are; the words around them are
    // translated.
    EXPECT_EQ(step(checks, "format").detail,
              std::optional<std::string>("quillbrook-test/panel \u00b7 token proporcionado"));
    EXPECT_EQ(step(checks, "access").detail,
              std::optional<std::string>("quillbrook-test/panel \u00b7 privado \u00b7 main"));
    EXPECT_EQ(step(checks, "pulls").detail, std::optional<std::string>("3 pull requests abiertas legibles"));
    EXPECT_EQ(step(checks, "keychain").detail,
              std::optional<std::string>("Token guardado solo para este proyecto"));
}

// GitHub's own texts in the "access" step (the repository's full name, its default branch) are
// each gated as a shown provider text: the detail stays a bounded line with our words whole and
// in our direction, whatever GitHub answers.
TEST_F(AppModelGitHubConnectTest, TheAccessDetailGatesGitHubsTexts) {
    // Collects the faults of all texts, so a single failure at the end reports every one of them.
    std::string faults;
    for (const test::HostileText& text : test::hostileTexts()) {
        // Bytes that are no UTF-8 cannot stand in a JSON answer.
        if (text.bytes)
            continue;
        nlohmann::json repository = nlohmann::json::parse(fixture("repository.json"));
        // Both fields carry the hostile text, so the detail has it on each side of our words.
        repository["full_name"] = text.text;
        repository["default_branch"] = text.text;
        harness.githubSession->enqueueFor(kRepositoryUrl, ok(repository.dump()));
        // Ends the verification right after the access step, the only one looked at.
        harness.githubSession->enqueueFor(kOpenUrl, ok("{}", 404));
        model().connectGitHub("quillbrook-test/panel", kToken);
        ModelHarness::deliver();
        const ConnectionCheck& access = step(model().facets().github.checks(), "access");
        // Leaves the round before a missing detail could be dereferenced.
        if (access.state != State::passed || !access.detail) {
            faults += std::string(text.name) + ": the access step did not pass\n";
            continue;
        }
        // The list names our own part of the line, which has to come through whole between the two
        // texts.
        const std::string found = test::sentenceFaults(*access.detail, {" \u00b7 private \u00b7 "});
        if (!found.empty())
            faults += std::string(text.name) + ":\n" + found;
    }
    EXPECT_EQ(faults, "");
}

} // namespace github_connect_test
} // namespace quillbrook
