// Disconnect, Remove project and Erase against a keyring that does not answer at once and one that
// keeps a key locked: the GUI thread stays free, each action waits on the keyring once, and its
// outcome is what the keyring did.
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/DataFailure.h"
#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "app/platform/ThreadPoolExecutor.h"
#include "core/integrations/IntegrationConnection.h"
#include "support/EventWait.h"
#include "support/IntegrationRoutes.h"
#include "support/ModelHarness.h"
#include "support/RoutedSession.h"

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
    const std::string sentence =
        KeyringOutcome::sentence(KeyringOutcome::Action::disconnect, SecretStatus::kInteractionNotAllowed);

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
    EXPECT_EQ(model->workspaceError(), KeyringOutcome::sentence(KeyringOutcome::Action::removeProject,
                                                                SecretStatus::kInteractionNotAllowed));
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

// A keyring that stops answering: each action waits out one time-out and says so in words of its
// own; once the keyring answers again, what it holds is read and the panel says what is true.
class KeyringSilenceTest : public KeyringActionsTest {
protected:
    void SetUp() override {
        routes->route("api.resend.com/emails", 200, R"({"data":[]})");
        routes->route("api.resend.com/domains", 200, R"({"data":[]})");
        routes->route("api.linear.app/graphql", 200, test::kLinearEmptyPage);
        harness.integrationSession = routes;
        build(harness.secrets, harness.executor);
    }
    // The keyring answers again, and the time of one check passes.
    void resume() {
        harness.secrets->silent = false;
        harness.scheduler.advance(KeyringOutcome::kRecheckSeconds);
        test::ModelHarness::deliver();
    }
    static void expectPlain(const std::optional<std::string>& sentence) {
        ASSERT_TRUE(sentence);
        EXPECT_EQ(sentence->find("-25"), std::string::npos) << *sentence;
    }

    std::shared_ptr<test::RoutedSession> routes = std::make_shared<test::RoutedSession>();
};

// The keyring stalled past its time-out and then carried out what it was asked: the action is not
// a failure, and ends as if the answer had come in time; a key saved late is taken back, since
// its connection was never stored.
TEST_F(KeyringSilenceTest, AnAnswerAfterItsTimeOutIsReadAgainAndToldAsItIs) {
    using Action = KeyringOutcome::Action;
    struct Case {
        const char* name;
        std::function<void(DisconnectionDone)> act;
        // What the panel shows after the time-out, and whether the action has taken effect.
        std::function<std::optional<std::string>()> shown;
        std::function<bool()> tookEffect;
        std::optional<Action> action; // the sentence the failure is worded for, when one
    };
    const std::vector<Case> cases{
        {"Disconnect Linear",
         [this](DisconnectionDone done) { model->integrations().disconnect(K::linear, std::move(done)); },
         [this] { return model->integrations().error(K::linear); },
         [this] {
             return !model->integrations().isConnected(K::linear) &&
                    !keyStored(Provider::linear, alphaAccount);
         },
         Action::disconnect},
        {"Disconnect GitHub", [this](DisconnectionDone done) { model->disconnectGitHub(std::move(done)); },
         [this] { return test::githubView(*model).error(); },
         [this] { return model->workspace().selected().githubRepository.empty(); }, Action::disconnect},
        {"Disconnect Vercel", [this](DisconnectionDone done) { model->disconnectVercel(std::move(done)); },
         [this] { return test::vercelView(*model).error(); },
         [this] { return model->workspace().selected().vercelProjects().empty(); }, Action::disconnect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::optional<std::string>> outcomes;
        harness.secrets->silent = true;
        harness.secrets->carriedOutLate = true;
        c.act([&outcomes](const std::optional<std::string>& failure) { outcomes.push_back(failure); });
        test::ModelHarness::deliver();
        expectPlain(c.shown());
        EXPECT_EQ(*c.shown(), KeyringOutcome::sentence(*c.action, SecretStatus::kServiceFailure));
        ASSERT_EQ(outcomes.size(), 1U);
        EXPECT_EQ(outcomes.back(), c.shown());
        EXPECT_FALSE(c.tookEffect()) << "nothing is claimed before the keyring answers";

        resume();
        EXPECT_TRUE(c.tookEffect()) << "the key went late: the connection goes with it";
        EXPECT_FALSE(c.shown()) << "no failure stands once the keyring answered";
        ASSERT_EQ(outcomes.size(), 2U);
        EXPECT_EQ(outcomes.back(), std::nullopt) << "the disconnection is told after all";
    }
    EXPECT_EQ(model->workspace().selectedID(), alpha);
    for (const Provider provider : {Provider::github, Provider::vercel, Provider::linear})
        EXPECT_TRUE(keyStored(provider, betaAccount));
}

// The keyring stalled on the removal of the project's last key and carried it out once it resumed:
// every key is gone, so the removal is stored after all.
TEST_F(KeyringSilenceTest, ARemovalAnsweredLateRemovesTheProjectWithEveryKey) {
    for (const Provider provider : {Provider::github, Provider::vercel})
        harness.secrets->items.erase({service(provider), alphaAccount});
    // GitHub's and Vercel's removals answer (nothing to remove); Linear's is carried out late.
    harness.secrets->removalsBeforeSilence = 2;
    harness.secrets->carriedOutLate = true;
    model->removeProject();
    test::ModelHarness::deliver();
    EXPECT_FALSE(model->removingProject());
    EXPECT_NE(project(alpha), nullptr);
    EXPECT_EQ(model->workspaceError(),
              KeyringOutcome::sentence(KeyringOutcome::Action::removeProject, SecretStatus::kServiceFailure));

    resume();
    EXPECT_EQ(project(alpha), nullptr) << "every key went: so does the project";
    EXPECT_FALSE(model->workspaceError());
    for (const Provider provider : KeychainStore::allCases())
        EXPECT_FALSE(keyStored(provider, alphaAccount)) << KeychainStore::rawValue(provider);
    EXPECT_TRUE(keyStored(Provider::linear, betaAccount));
    EXPECT_EQ(harness.store->load().projects().size(), 1U);
}

// The keyring stopped after the first key of the project went: once it answers, every key that
// went is put back, the one it removed late too, so the project keeps every connection it had.
TEST_F(KeyringSilenceTest, ARemovalCutShortPutsBackEveryKeyThatWent) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "the second removal carried out late" : "the second removal never made");
        harness.secrets->removalsBeforeSilence = 1;
        harness.secrets->carriedOutLate = late;
        model->removeProject();
        test::ModelHarness::deliver();
        EXPECT_FALSE(keyStored(Provider::github, alphaAccount));
        EXPECT_NE(project(alpha), nullptr);

        resume();
        EXPECT_NE(project(alpha), nullptr);
        EXPECT_FALSE(model->workspaceError());
        for (const Provider provider : {Provider::github, Provider::vercel, Provider::linear})
            EXPECT_EQ(harness.secrets->items[std::make_pair(service(provider), alphaAccount)],
                      "key-" + KeychainStore::rawValue(provider))
                << KeychainStore::rawValue(provider);
    }
}

// The erase's first sweep (GitHub's keys) stalled and was carried out late: while other keys stay,
// nothing else is erased and the pane says that some keys went; where those were the only keys
// left, the erase goes on.
TEST_F(KeyringSilenceTest, AnEraseAnsweredLateSaysWhatWentAndGoesOnWhenEveryKeyWent) {
    struct Case {
        const char* name;
        std::optional<std::string> message;
        std::size_t projects;
    };
    for (const Case& c : {Case{"some keys went", std::string(DataFailure::kEraseKeyringAnsweredLate), 2},
                          Case{"every key went", std::string(ModelCore::kErasedMessage), 1}}) {
        SCOPED_TRACE(c.name);
        if (c.projects == 1) {
            // Only GitHub's keys are left to go.
            for (const Provider provider : {Provider::vercel, Provider::linear})
                for (const std::string& account : {alphaAccount, betaAccount})
                    harness.keychain->remove(provider, account);
            for (const Provider provider : {Provider::github})
                for (const std::string& account : {alphaAccount, betaAccount})
                    harness.secrets->items[{service(provider), account}] = "key-github";
        }
        harness.secrets->silent = true;
        harness.secrets->carriedOutLate = true;
        model->eraseLocalData();
        test::ModelHarness::deliver();
        EXPECT_FALSE(model->erasing());
        EXPECT_TRUE(model->dataMessageIsFailure());
        EXPECT_EQ(model->workspace().projects().size(), 2U);

        resume();
        EXPECT_EQ(model->dataMessage(), c.message);
        EXPECT_EQ(model->workspace().projects().size(), c.projects);
    }
}

// A key saved after its time-out: the connection was told as not made, so the key is taken back:
// out again for a new connection, the key it replaced for a connection already there.
TEST_F(KeyringSilenceTest, AKeySavedAfterItsTimeOutIsTakenBack) {
    struct Case {
        K kind;
        const char* key;
        std::optional<std::string> before;
    };
    for (const Case& c : {Case{K::resend, "re_abcdefghijklmnopqrstuvwxyz", std::nullopt},
                          Case{K::linear, "lin_api_abcdefghijklmnopqrstuvwxyz", "key-linear"}}) {
        SCOPED_TRACE(std::string(rawValue(c.kind)));
        const Provider provider = descriptor(c.kind).provider;
        const bool wasConnected = model->integrations().isConnected(c.kind);
        // The item is read, then the keyring stops before it answers the save.
        harness.secrets->storesBeforeSilence = 0;
        harness.secrets->carriedOutLate = true;
        model->integrations().connect(c.kind, c.key, "");
        test::ModelHarness::deliver();
        ASSERT_TRUE(model->integrations().checks(c.kind));
        const ConnectionCheck& saved = model->integrations().checks(c.kind)->back();
        EXPECT_EQ(saved.state, ConnectionCheck::State::failed);
        ASSERT_TRUE(saved.detail);
        EXPECT_EQ(*saved.detail,
                  KeyringOutcome::sentence(KeyringOutcome::Action::saveKey, SecretStatus::kServiceFailure));
        EXPECT_EQ(model->integrations().isConnected(c.kind), wasConnected);

        resume();
        const auto held = harness.secrets->items.find({service(provider), alphaAccount});
        const std::optional<std::string> stored =
            held == harness.secrets->items.end() ? std::nullopt : std::optional<std::string>(held->second);
        EXPECT_EQ(stored, c.before) << "the keyring holds what the connection stored says";
        EXPECT_EQ(model->integrations().isConnected(c.kind), wasConnected);
    }
}

// A keyring that never answers: the first call waits out its time-out, every later one (the same
// action's, or the next action's) is refused at once until the keyring answers a short question;
// each failure is worded for its action and leaves once the keyring answers again.
TEST_F(KeyringSilenceTest, ASilentKeyringCostsOneTimeOutAndItsFailuresLeaveWhenItAnswers) {
    using Action = KeyringOutcome::Action;
    harness.secrets->silent = true;
    model->integrations().disconnect(K::linear);
    test::ModelHarness::deliver();
    EXPECT_EQ(harness.secrets->timeOuts, 1);
    expectPlain(model->integrations().error(K::linear));
    EXPECT_EQ(model->integrations().error(K::linear),
              KeyringOutcome::sentence(Action::disconnect, SecretStatus::kServiceFailure));

    model->removeProject();
    test::ModelHarness::deliver();
    model->disconnectGitHub();
    test::ModelHarness::deliver();
    model->eraseLocalData();
    test::ModelHarness::deliver();
    EXPECT_EQ(harness.secrets->timeOuts, 1) << "later calls do not wait on the silent keyring again";
    EXPECT_EQ(model->workspaceError(),
              KeyringOutcome::sentence(Action::removeProject, SecretStatus::kServiceFailure));
    expectPlain(test::githubView(*model).error());
    EXPECT_TRUE(model->dataMessageIsFailure());
    EXPECT_FALSE(model->removingProject());
    EXPECT_FALSE(model->erasing());

    // Still silent: checked again and again, never waited on.
    for (int check = 0; check < 3; ++check) {
        harness.scheduler.advance(KeyringOutcome::kRecheckSeconds);
        test::ModelHarness::deliver();
    }
    EXPECT_EQ(harness.secrets->timeOuts, 1);
    EXPECT_TRUE(model->integrations().error(K::linear));

    resume();
    EXPECT_FALSE(model->integrations().error(K::linear));
    EXPECT_FALSE(test::githubView(*model).error());
    EXPECT_FALSE(model->workspaceError());
    EXPECT_FALSE(model->dataMessage()) << "the erase's failure goes";
    EXPECT_TRUE(model->integrations().isConnected(K::linear)) << "nothing was removed";
    EXPECT_NE(project(alpha), nullptr);
    EXPECT_EQ(model->workspace().projects().size(), 2U);
    for (const Provider provider : {Provider::github, Provider::vercel, Provider::linear})
        EXPECT_TRUE(keyStored(provider, alphaAccount));
}

// Keys read while the keyring is silent (GitHub's and Vercel's as a project is chosen, a Refresh of
// Vercel and of Linear): the failure says the panel checks again, and it does: once the keyring
// answers, each key is read again and its provider fetched, with no Refresh pressed.
TEST_F(KeyringSilenceTest, AKeyReadTheKeyringLeftUnansweredIsReadAgainOnceItAnswers) {
    harness.secrets->silent = true;
    model->selectProject(beta);
    test::ModelHarness::deliver();
    test::vercelView(*model).refresh();
    model->integrations().refresh(K::linear);
    test::ModelHarness::deliver();
    const std::optional<std::string> linearFailure = model->integrations().error(K::linear);
    expectPlain(linearFailure);
    const std::size_t githubAsked = harness.githubSession->requestCount();
    const std::size_t vercelAsked = harness.vercelSession->requestCount();
    const std::optional<std::string> githubFailure = test::githubView(*model).error();
    const std::optional<std::string> vercelFailure = test::vercelView(*model).error();
    expectPlain(githubFailure);
    expectPlain(vercelFailure);

    resume();
    EXPECT_GT(harness.githubSession->requestCount(), githubAsked) << "GitHub is not read again";
    EXPECT_GT(harness.vercelSession->requestCount(), vercelAsked) << "Vercel is not read again";
    EXPECT_NE(test::githubView(*model).error(), githubFailure) << "the keyring's silence still shows";
    EXPECT_NE(test::vercelView(*model).error(), vercelFailure) << "the keyring's silence still shows";
    EXPECT_FALSE(model->integrations().error(K::linear)) << "Linear is not read again";
    EXPECT_TRUE(model->integrations().data(K::linear)) << "Linear is not read again";
    EXPECT_EQ(model->workspace().selectedID(), beta);
}

} // namespace
} // namespace quillbrook
