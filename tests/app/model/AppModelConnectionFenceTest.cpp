// A GitHub or Vercel connection whose keyring save is still waiting (an unlock prompt can hold
// it) when the user switches project, disconnects or erases: the key is judged when the answer
// arrives, and no key stays written or removed for a connection that was not stored. Also: a
// connection whose workspace save fails keeps the typed form, and the masked keys of the
// connection cards are read on the keyring worker once per project and connection.
#include "app/model/AppModel.h"
#include "app/model/GitHubConnection.h"
#include "app/model/KeychainStore.h"
#include "app/model/VercelConnection.h"
#include "core/state/ConnectionCheck.h"
#include "core/vercel/VercelConfiguration.h"
#include "support/ConnectionSteps.h"
#include "support/Files.h"
#include "support/HeldExecutor.h"
#include "support/ModelHarness.h"
#include "support/TestPaths.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillbrook {
namespace connection_fence_test {

using test::HeldExecutor;
using test::ModelHarness;
using test::step;
using Provider = KeychainStore::Provider;
using State = ConnectionCheck::State;

constexpr const char* kOldToken = "github_pat_11OLDOLDOLD0123456789_old";
constexpr const char* kNewToken = "github_pat_11NEWNEWNEW0123456789_new";
constexpr const char* kVercelOld = "vcp_oldtoken1234567";
constexpr const char* kVercelNew = "vcp_newtoken7654321";
const std::string kRepositoryUrl = "https://api.github.com/repos/quillbrook-test/panel";

HttpResponse ok(std::string body) {
    return HttpResponse{200, {}, std::move(body)};
}

std::string fixture(const char* name) {
    return test::readFile(test::projectFixture(std::string("github/") + name));
}

enum class Interruption { projectSwitch, disconnect, erase };

const char* name(Interruption interruption) {
    switch (interruption) {
    case Interruption::projectSwitch:
        return "project switch";
    case Interruption::disconnect:
        return "disconnect";
    case Interruption::erase:
        return "erase";
    }
    return "";
}

class ConnectionFenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.keyringWorker = held;
        harness.build();
        held->releaseAll();
        ModelHarness::deliver();
    }
    ModelCore& model() { return harness.model->core(); }
    std::optional<std::string> stored(Provider provider, const std::string& account) const {
        const auto it = harness.secrets->items.find({harness.keychain->serviceName(provider), account});
        return it == harness.secrets->items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void plant(Provider provider, const std::string& account, const std::string& key) {
        harness.secrets->items[{harness.keychain->serviceName(provider), account}] = key;
    }
    void enqueueGitHubReadable() { enqueueGitHubReadable(harness); }
    static void enqueueGitHubReadable(ModelHarness& h) {
        auto& session = *h.githubSession;
        session.enqueueFor(kRepositoryUrl, ok(fixture("repository.json")));
        session.enqueueFor(kRepositoryUrl + "/pulls?state=open&sort=updated&per_page=20",
                           ok(fixture("pulls-open.json")));
        session.enqueueFor(kRepositoryUrl + "/pulls?state=closed&sort=updated&direction=desc&per_page=10",
                           ok("[]"));
        session.enqueueFor(kRepositoryUrl + "/actions/runs?per_page=10", ok(fixture("actions-runs.json")));
        session.enqueue(ok("[]")); // the commits
    }
    static void enqueueVercelReadable(ModelHarness& h) {
        h.vercelSession->enqueueFor("https://api.vercel.com/v7/deployments?projectId=prj_web&limit=40",
                                    ok(R"({"deployments":[]})"));
    }
    // Runs what the keyring worker holds and delivers its answers, until nothing is left.
    void settle() {
        for (int round = 0; round < 4; ++round) {
            held->releaseAll();
            ModelHarness::deliver();
        }
    }
    static void interrupt(ModelCore& m, Interruption interruption, Provider provider) {
        switch (interruption) {
        case Interruption::projectSwitch:
            ASSERT_TRUE(m.addProject("Other"));
            break;
        case Interruption::disconnect:
            if (provider == Provider::github)
                m.disconnectGitHub();
            else
                m.disconnectVercel();
            break;
        case Interruption::erase:
            m.eraseLocalData();
            break;
        }
    }

    ModelHarness harness;
    std::shared_ptr<HeldExecutor> held = std::make_shared<HeldExecutor>();
};

// The project held a connection with an older key; a new connection's save waits. Whatever
// interrupts it, the new key never stays: a switch leaves the earlier connection with its own
// key, a disconnect or an erase leaves none.
TEST_F(ConnectionFenceTest, SaveThatWaitsThroughAnInterruptionLeavesNoKeyOfAnUnstoredConnection) {
    for (const Provider provider : {Provider::github, Provider::vercel})
        for (const Interruption interruption :
             {Interruption::projectSwitch, Interruption::disconnect, Interruption::erase}) {
            SCOPED_TRACE(std::string(KeychainStore::rawValue(provider)) + ", " + name(interruption));
            ModelHarness h;
            h.defaults->setString("language", "en");
            auto worker = std::make_shared<HeldExecutor>();
            h.keyringWorker = worker;
            ModelCore& m = h.build();
            const std::string account = m.workspace().selected().credentialAccount();
            const bool github = provider == Provider::github;
            // The earlier connection, stored with its key.
            ASSERT_TRUE(m.updateProject(false, [&](WorkspaceProject& project) {
                if (github)
                    project.githubRepository = "quillbrook-test/old";
                else
                    project.setVercelProjects({VercelConfiguration("prj_old", "", "old")});
            }));
            h.secrets->items[{h.keychain->serviceName(provider), account}] = github ? kOldToken : kVercelOld;
            const auto release = [&] {
                for (int round = 0; round < 4; ++round) {
                    worker->releaseAll();
                    ModelHarness::deliver();
                }
            };
            release();

            m.setDraft(github ? "github.token" : "vercel.token", github ? kNewToken : kVercelNew);
            if (github) {
                enqueueGitHubReadable(h);
                m.connectGitHub("quillbrook-test/panel", kNewToken);
            } else {
                enqueueVercelReadable(h);
                m.connectVercel({VercelConfiguration("prj_web", "", "web")}, kVercelNew);
            }
            ModelHarness::deliver();
            // Every read passed; the save is out and waits on the keyring.
            ASSERT_EQ(
                step(github ? m.facets().github.checks() : m.facets().vercel.checks(), "keychain").state,
                State::running);
            ASSERT_GT(worker->held(), 0u);

            interrupt(m, interruption, provider);
            release();

            const auto key = h.secrets->items.find({h.keychain->serviceName(provider), account});
            const std::optional<std::string> left =
                key == h.secrets->items.end() ? std::nullopt : std::optional<std::string>(key->second);
            if (interruption == Interruption::projectSwitch)
                EXPECT_EQ(left, std::optional<std::string>(github ? kOldToken : kVercelOld));
            else
                EXPECT_EQ(left, std::nullopt);
            // The new connection was stored nowhere.
            for (const WorkspaceProject& project : m.workspace().projects()) {
                EXPECT_NE(project.githubRepository, "quillbrook-test/panel");
                for (const VercelConfiguration& configuration : project.vercelProjects())
                    EXPECT_NE(configuration.projectID, "prj_web");
            }
            EXPECT_FALSE(m.facets().github.verifying());
            EXPECT_FALSE(m.facets().vercel.verifying());
        }
}

// A newer save of the same item after the interrupted one is left alone by the taking back.
TEST_F(ConnectionFenceTest, TakingBackLeavesANewerKeyAlone) {
    const std::string account = model().workspace().selected().credentialAccount();
    enqueueGitHubReadable();
    model().connectGitHub("quillbrook-test/panel", kNewToken);
    ModelHarness::deliver();
    ASSERT_EQ(held->held(), 1u);
    model().disconnectGitHub();
    // The save lands, then something else writes the item before the answer is judged.
    held->releaseAll();
    harness.keychain->save(kOldToken, Provider::github, account);
    settle();
    EXPECT_EQ(stored(Provider::github, account), std::optional<std::string>(kOldToken));
}

// The key is in the keyring, but the workspace cannot be written: the form keeps what the user
// typed, the key goes back to what it was, and the last step fails.
TEST_F(ConnectionFenceTest, FailedWorkspaceSaveKeepsTheFormAndTakesTheKeyBack) {
    const std::string account = model().workspace().selected().credentialAccount();
    plant(Provider::github, account, kOldToken);
    model().setDraft("github.token", kNewToken);
    model().setDraft("github.repository", "quillbrook-test/panel");
    std::filesystem::remove_all(harness.store->directory());
    std::ofstream(harness.store->directory()) << "not a folder";
    enqueueGitHubReadable();
    model().connectGitHub("quillbrook-test/panel", kNewToken);
    settle();

    EXPECT_EQ(step(model().facets().github.checks(), "keychain").state, State::failed);
    EXPECT_EQ(model().draft("github.token"), kNewToken);
    EXPECT_EQ(model().draft("github.repository"), "quillbrook-test/panel");
    EXPECT_EQ(model().workspace().selected().githubRepository, "");
    // The project holds no GitHub connection, so no key of it stays.
    EXPECT_EQ(stored(Provider::github, account), std::nullopt);
}

TEST_F(ConnectionFenceTest, StoredConnectionClearsTheFormOnlyOnceItIsOnDisk) {
    model().setDraft("github.token", kNewToken);
    enqueueGitHubReadable();
    model().connectGitHub("quillbrook-test/panel", kNewToken);
    ModelHarness::deliver();
    EXPECT_EQ(model().draft("github.token"), kNewToken);
    settle();
    EXPECT_TRUE(succeeded(model().facets().github.checks()));
    EXPECT_EQ(model().draft("github.token"), "");
    EXPECT_EQ(harness.store->load().selected().githubRepository, "quillbrook-test/panel");
}

// The masks are read on the keyring worker, once, and again after a connection, a disconnection
// or a project switch; a failed read shows no key.
TEST_F(ConnectionFenceTest, MaskedKeysAreReadOnTheWorkerOncePerProjectAndConnection) {
    const std::string account = model().workspace().selected().credentialAccount();
    plant(Provider::github, account, kOldToken);
    plant(Provider::vercel, account, "short");
    QSignalSpy githubChanged(&model().facets().github, &GitHubConnection::changed);
    QSignalSpy vercelChanged(&model().facets().vercel, &VercelConnection::changed);

    EXPECT_EQ(model().facets().github.maskedKey(), std::nullopt);
    EXPECT_EQ(model().facets().vercel.maskedKey(), std::nullopt);
    EXPECT_EQ(held->held(), 2u);
    // Asking again while the read waits starts no second read.
    EXPECT_EQ(model().facets().github.maskedKey(), std::nullopt);
    EXPECT_EQ(held->held(), 2u);
    const int lookups = harness.secrets->lookups;
    settle();
    EXPECT_EQ(model().facets().github.maskedKey(),
              std::optional<std::string>("git\u2022\u2022\u2022\u2022_old"));
    EXPECT_EQ(model().facets().vercel.maskedKey(), std::optional<std::string>("\u2022\u2022\u2022\u2022"));
    EXPECT_EQ(held->held(), 0u);
    EXPECT_EQ(harness.secrets->lookups, lookups + 2);
    EXPECT_FALSE(githubChanged.empty());
    EXPECT_FALSE(vercelChanged.empty());

    // A disconnection forgets both once its key is gone; the next ask reads again.
    model().disconnectGitHub();
    settle();
    EXPECT_EQ(model().facets().github.maskedKey(), std::nullopt);
    EXPECT_EQ(model().facets().vercel.maskedKey(), std::nullopt);
    settle();
    EXPECT_EQ(model().facets().github.maskedKey(), std::nullopt);
    EXPECT_EQ(model().facets().vercel.maskedKey(), std::optional<std::string>("\u2022\u2022\u2022\u2022"));

    // A read that answers after a project switch changes nothing; the new project reads its own.
    model().disconnectVercel();
    settle();
    plant(Provider::vercel, account, "short");
    EXPECT_EQ(model().facets().vercel.maskedKey(), std::nullopt);
    ASSERT_GT(held->held(), 0u);
    ASSERT_TRUE(model().addProject("Other"));
    EXPECT_EQ(model().facets().vercel.maskedKey(), std::nullopt);
    settle();
    EXPECT_EQ(model().facets().vercel.maskedKey(), std::nullopt);

    // A key that cannot be read shows as none.
    ASSERT_TRUE(model().addProject("Third"));
    plant(Provider::github, model().workspace().selected().credentialAccount(), kOldToken);
    harness.secrets->failLookupsWith = SecretStatus::kServiceFailure;
    EXPECT_EQ(model().facets().github.maskedKey(), std::nullopt);
    settle();
    EXPECT_EQ(model().facets().github.maskedKey(), std::nullopt);
}

} // namespace connection_fence_test
} // namespace quillbrook
