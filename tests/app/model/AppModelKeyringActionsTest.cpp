// Disconnect, Remove project and Erase against a keyring that does not answer at once and one that
// keeps a key locked: the GUI thread stays free, each action waits on the keyring once, and its
// outcome is what the keyring did.
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/DataFailure.h"
#include "app/model/KeychainStore.h"
#include "app/platform/ThreadPoolExecutor.h"
#include "core/integrations/IntegrationConnection.h"
#include "support/EventWait.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace quillbrook {
namespace {

using K = IntegrationKind;
using Provider = KeychainStore::Provider;

// The in-memory keyring, whose removals wait until the test lets them go, as those of a keyring
// that does not answer would. They wait on the model's real keyring worker, so the GUI thread is
// free meanwhile. Reads and saves answer at once.
class HeldRemovals : public SecretBackend {
public:
    explicit HeldRemovals(std::shared_ptr<test::FakeSecretBackend> inner) : m_inner(std::move(inner)) {}

    SecretLookup lookup(const std::string& service, const std::string& account,
                        bool allowInteraction) override {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_inner->lookup(service, account, allowInteraction);
    }
    std::int32_t store(const std::string& service, const std::string& account,
                       const std::string& bytes) override {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_inner->store(service, account, bytes);
    }
    std::int32_t remove(const std::string& service, const std::string& account) override {
        std::unique_lock<std::mutex> guard(m_lock);
        await(guard);
        return m_inner->remove(service, account);
    }
    std::int32_t removeEveryAccount(const std::string& service) override {
        std::unique_lock<std::mutex> guard(m_lock);
        await(guard);
        return m_inner->removeEveryAccount(service);
    }

    // Removals asked for so far, answered or waiting.
    int asked() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_asked;
    }
    // A removal waits for the release.
    bool waiting() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_waiting;
    }
    // Removals from now on wait again.
    void hold() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_released = false;
    }
    // Every removal from now on answers at once.
    void release() {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    void await(std::unique_lock<std::mutex>& guard) {
        ++m_asked;
        m_waiting = true;
        m_changed.wait(guard, [this] { return m_released; });
        m_waiting = false;
    }

    std::shared_ptr<test::FakeSecretBackend> m_inner;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_released = true;
    bool m_waiting = false;
    int m_asked = 0;
};

// Two projects, "Alpha" selected, each with GitHub, Vercel and Linear connected and their keys
// stored; a key of an account no project names any more, as a removal the keyring refused once
// leaves behind.
class KeyringActionsTest : public ::testing::Test {
protected:
    void build(std::shared_ptr<SecretBackend> backend, std::shared_ptr<BackgroundExecutor> worker) {
        harness.keychain = std::make_shared<KeychainStore>(std::move(backend));
        harness.keyringWorker = std::move(worker);
        model = &harness.build();
        model->renameProject("Alpha");
        connectEverything();
        alpha = model->workspace().selectedID();
        alphaAccount = model->workspace().selected().credentialAccount();
        ASSERT_TRUE(model->addProject("Beta"));
        connectEverything();
        beta = model->workspace().selectedID();
        betaAccount = model->workspace().selected().credentialAccount();
        model->selectProject(alpha);
        harness.secrets->items[{service(Provider::linear), "no-project-names-this"}] = "lin_api_orphan";
        test::ModelHarness::deliver();
    }

    void connectEverything() {
        model->updateProject(false, [](WorkspaceProject& project) {
            project.githubRepository = "acme/app";
            project.setVercelProjects({VercelConfiguration("prj_1", "")});
            setConnected(project, K::linear, true, "");
        });
        for (const Provider provider : {Provider::github, Provider::vercel, Provider::linear})
            harness.secrets->items[{service(provider), model->workspace().selected().credentialAccount()}] =
                "key-" + KeychainStore::rawValue(provider);
    }

    std::string service(Provider provider) const { return harness.keychain->serviceName(provider); }
    static const WorkspaceProject* find(const Workspace& workspace, const Uuid& id) {
        for (const WorkspaceProject& candidate : workspace.projects())
            if (candidate.id() == id)
                return &candidate;
        return nullptr;
    }
    const WorkspaceProject* project(const Uuid& id) const { return find(model->workspace(), id); }
    bool keyStored(Provider provider, const std::string& account) const {
        return harness.secrets->items.count({service(provider), account}) != 0;
    }
    // Events are handled while the keyring holds the removal: a timer posted now fires.
    static bool guiThreadAnswers() {
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        return test::waitUntil([&fired] { return fired; });
    }

    test::ModelHarness harness;
    ModelCore* model = nullptr;
    Uuid alpha;
    Uuid beta;
    std::string alphaAccount;
    std::string betaAccount;
};

// The keyring does not answer: each action returns at once, shows that it runs, refuses a second
// start, and takes effect only once the keyring has answered its one job.
class KeyringHangTest : public KeyringActionsTest {
protected:
    void SetUp() override { build(keyring, std::make_shared<ThreadPoolExecutor>(1)); }
    void TearDown() override {
        keyring->release();
        harness.model.reset();
    }
    // The outcome has arrived once `ended` holds.
    static void awaitOutcome(const std::function<bool()>& ended) { ASSERT_TRUE(test::waitUntil(ended)); }

    std::shared_ptr<HeldRemovals> keyring = std::make_shared<HeldRemovals>(harness.secrets);
};

TEST_F(KeyringHangTest, DisconnectWaitsOffTheGuiThreadAndEndsOnce) {
    struct Case {
        const char* name;
        std::function<void(DisconnectionDone)> disconnect;
        std::function<bool()> connected;
        std::function<bool()> disconnecting;
        Provider provider;
    };
    const std::vector<Case> cases{
        {"Linear",
         [this](DisconnectionDone done) { model->integrations().disconnect(K::linear, std::move(done)); },
         [this] { return model->integrations().isConnected(K::linear); },
         [this] { return model->integrations().disconnecting(K::linear); }, Provider::linear},
        {"GitHub", [this](DisconnectionDone done) { model->disconnectGitHub(std::move(done)); },
         [this] { return !model->workspace().selected().githubRepository.empty(); },
         [this] { return test::githubView(*model).disconnecting(); }, Provider::github},
        {"Vercel", [this](DisconnectionDone done) { model->disconnectVercel(std::move(done)); },
         [this] { return !model->workspace().selected().vercelProjects().empty(); },
         [this] { return test::vercelView(*model).disconnecting(); }, Provider::vercel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyring->hold();
        const int asked = keyring->asked();
        std::vector<std::optional<std::string>> outcomes;
        const auto done = [&outcomes](const std::optional<std::string>& failure) {
            outcomes.push_back(failure);
        };

        c.disconnect(done);
        ASSERT_TRUE(test::waitUntil([this] { return keyring->waiting(); }));
        EXPECT_TRUE(guiThreadAnswers());
        EXPECT_TRUE(c.disconnecting());
        EXPECT_TRUE(c.connected()) << "nothing changes before the keyring answers";
        c.disconnect(done);
        test::ModelHarness::deliver();

        keyring->release();
        awaitOutcome([&] { return !c.disconnecting(); });
        EXPECT_EQ(keyring->asked(), asked + 1) << "a second press started a second removal";
        EXPECT_EQ(outcomes, (std::vector<std::optional<std::string>>{std::nullopt}));
        EXPECT_FALSE(c.connected());
        EXPECT_FALSE(keyStored(c.provider, alphaAccount));
        EXPECT_TRUE(keyStored(c.provider, betaAccount));
    }
}

// The user moved on while the keyring was silent: the disconnection still takes its own project's
// connection, and nothing of the project shown now.
TEST_F(KeyringHangTest, ALateDisconnectionChangesOnlyItsOwnProject) {
    keyring->hold();
    model->integrations().disconnect(K::linear);
    model->disconnectGitHub();
    ASSERT_TRUE(test::waitUntil([this] { return keyring->waiting(); }));
    model->selectProject(beta);
    EXPECT_FALSE(model->integrations().disconnecting(K::linear)) << "Beta's own connection is not busy";
    EXPECT_FALSE(test::githubView(*model).disconnecting());

    keyring->release();
    awaitOutcome([this] {
        return !isConnected(*project(alpha), K::linear) && project(alpha)->githubRepository.empty();
    });
    test::ModelHarness::deliver();
    EXPECT_EQ(model->workspace().selectedID(), beta);
    EXPECT_TRUE(model->integrations().isConnected(K::linear));
    EXPECT_FALSE(model->integrations().error(K::linear));
    EXPECT_EQ(model->workspace().selected().githubRepository, "acme/app");
    EXPECT_FALSE(test::githubView(*model).error());
    const Workspace stored = harness.store->load();
    ASSERT_NE(find(stored, alpha), nullptr);
    EXPECT_FALSE(isConnected(*find(stored, alpha), K::linear));
    EXPECT_TRUE(isConnected(*find(stored, beta), K::linear));
}

TEST_F(KeyringHangTest, RemoveProjectRemovesTheProjectOnlyOnceItsKeysAreGone) {
    keyring->hold();
    model->removeProject();
    ASSERT_TRUE(test::waitUntil([this] { return keyring->waiting(); }));
    EXPECT_TRUE(guiThreadAnswers());
    EXPECT_TRUE(model->removingProject());
    EXPECT_NE(project(alpha), nullptr);
    // The panel answers: a note typed meanwhile is kept, a second removal and an erase wait.
    model->setNote("typed while the keyring was silent");
    EXPECT_EQ(model->workspace().selected().note, "typed while the keyring was silent");
    model->removeProject();
    model->eraseLocalData();
    EXPECT_EQ(model->dataMessage(), ModelCore::kRemovalUnderWayMessage);

    keyring->release();
    awaitOutcome([this] { return !model->removingProject(); });
    EXPECT_EQ(keyring->asked(), static_cast<int>(KeychainStore::kProviderCount))
        << "one removal per provider";
    EXPECT_EQ(project(alpha), nullptr);
    EXPECT_EQ(model->workspace().selectedID(), beta);
    for (const Provider provider : {Provider::github, Provider::vercel, Provider::linear}) {
        EXPECT_FALSE(keyStored(provider, alphaAccount));
        EXPECT_TRUE(keyStored(provider, betaAccount));
    }
    EXPECT_EQ(harness.store->load().projects().size(), 1U);
}

// Another project chosen while the keys went: the removal takes the project it was asked for and
// leaves the choice as it is.
TEST_F(KeyringHangTest, ALateRemovalKeepsTheProjectChosenSince) {
    keyring->hold();
    model->removeProject();
    ASSERT_TRUE(test::waitUntil([this] { return keyring->waiting(); }));
    model->selectProject(beta);
    keyring->release();
    awaitOutcome([this] { return !model->removingProject(); });
    EXPECT_EQ(project(alpha), nullptr);
    EXPECT_EQ(model->workspace().selectedID(), beta);
    EXPECT_TRUE(model->integrations().isConnected(K::linear));
}

TEST_F(KeyringHangTest, EraseErasesNothingUntilEveryKeyIsGone) {
    keyring->hold();
    model->eraseLocalData();
    ASSERT_TRUE(test::waitUntil([this] { return keyring->waiting(); }));
    EXPECT_TRUE(guiThreadAnswers());
    EXPECT_TRUE(model->erasing());
    EXPECT_EQ(model->workspace().projects().size(), 2U);
    model->eraseLocalData();
    model->removeProject();
    EXPECT_EQ(model->workspace().projects().size(), 2U);

    keyring->release();
    awaitOutcome([this] { return !model->erasing(); });
    EXPECT_EQ(keyring->asked(), static_cast<int>(KeychainStore::kProviderCount))
        << "one sweep per provider, and one erase";
    EXPECT_TRUE(harness.secrets->items.empty()) << "every key of the application, the orphan's too";
    EXPECT_EQ(model->workspace().projects().size(), 1U);
    EXPECT_EQ(model->dataMessage(), ModelCore::kErasedMessage);
}

// The model goes (the application quits) while the keyring is silent: the late answer finds
// nothing to change.
TEST_F(KeyringHangTest, AnAnswerAfterTheModelWentChangesNothing) {
    bool told = false;
    keyring->hold();
    model->integrations().disconnect(K::linear, [&told](const std::optional<std::string>&) { told = true; });
    model->removeProject();
    ASSERT_TRUE(test::waitUntil([this] { return keyring->waiting(); }));
    harness.model.reset();
    keyring->release();
    test::processEventsFor(50);
    EXPECT_FALSE(told);
}

// The keyring answers, but keeps a key locked (or does not answer in time): nothing reports
// success, and what the key belongs to stays.
TEST_F(KeyringActionsTest, AKeyTheKeyringKeepsKeepsItsConnectionProjectAndData) {
    build(harness.secrets, harness.executor);
    harness.secrets->locked.insert({service(Provider::linear), alphaAccount});
    const std::string sentence = KeychainStore::Failure(SecretStatus::kInteractionNotAllowed).what();

    std::vector<std::optional<std::string>> outcomes;
    model->integrations().disconnect(
        K::linear, [&outcomes](const std::optional<std::string>& failure) { outcomes.push_back(failure); });
    test::ModelHarness::deliver();
    EXPECT_EQ(outcomes, (std::vector<std::optional<std::string>>{sentence}));
    EXPECT_TRUE(model->integrations().isConnected(K::linear));
    EXPECT_EQ(model->integrations().error(K::linear), sentence);
    EXPECT_TRUE(keyStored(Provider::linear, alphaAccount));
    EXPECT_TRUE(keyStored(Provider::github, alphaAccount)) << "no key goes while one of them cannot";

    model->removeProject();
    test::ModelHarness::deliver();
    EXPECT_FALSE(model->removingProject());
    EXPECT_NE(project(alpha), nullptr);
    EXPECT_EQ(model->workspace().selectedID(), alpha);
    EXPECT_EQ(model->workspaceError(), sentence);
    EXPECT_EQ(harness.store->load().projects().size(), 2U);

    model->eraseLocalData();
    test::ModelHarness::deliver();
    EXPECT_EQ(model->dataMessage(), DataFailure::kEraseKeyringLocked);
    EXPECT_TRUE(model->dataMessageIsFailure());
    EXPECT_EQ(model->workspace().projects().size(), 2U);
    EXPECT_EQ(harness.store->load().projects().size(), 2U);

    // Unlocked, every action goes through; the erase takes the key no project names.
    harness.secrets->locked.clear();
    model->eraseLocalData();
    test::ModelHarness::deliver();
    EXPECT_EQ(model->dataMessage(), ModelCore::kErasedMessage);
    EXPECT_TRUE(harness.secrets->items.empty());
}

} // namespace
} // namespace quillbrook
