#include "app/platform/LibsecretBackend.h"
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/DataFailure.h"
#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "core/integrations/IntegrationConnection.h"
#include "support/EventWait.h"
#include "support/ModelHarness.h"
#include "support/PrivateKeyring.h"
#include "support/ThrowawayCollection.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <QByteArray>

#include <chrono>
#include <future>
#include <memory>
#include <tuple>

namespace quillbrook {
namespace {

// Runs against a real gnome-keyring of the suite's own. libsecret reaches the session bus named by
// the environment when it first connects and keeps that connection for the process, so the
// keyring starts, and the environment points at it, before any test here touches libsecret.
class LibsecretBackendTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        s_sessionBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        s_keyring = std::make_unique<test::PrivateKeyring>();
        if (s_keyring->isRunning())
            qputenv("DBUS_SESSION_BUS_ADDRESS", s_keyring->address().toUtf8());
    }
    // GLib ends a process whose session bus closes, and the keyring's bus closes with it here. So
    // libsecret first lets go of that bus, the bus may close without ending the tests that follow
    // in this process, and they find the session's own bus again.
    static void TearDownTestSuite() {
        secret_service_disconnect();
        if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            g_dbus_connection_set_exit_on_close(bus, FALSE);
            g_object_unref(bus);
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", s_sessionBus);
        s_keyring.reset();
    }

protected:
    void SetUp() override {
        if (!s_keyring->isRunning())
            GTEST_SKIP() << "needs gnome-keyring-daemon: " << s_keyring->error().toStdString();
    }

    // Starts the suite's keyring afresh over its files, locked or unlocked; libsecret lets go of
    // the session it opened with the daemon before.
    static bool restartKeyring(bool unlocked) {
        secret_service_disconnect();
        return s_keyring->restart(unlocked);
    }

    static std::unique_ptr<test::PrivateKeyring> s_keyring;
    static QByteArray s_sessionBus;
};

std::unique_ptr<test::PrivateKeyring> LibsecretBackendTest::s_keyring;
QByteArray LibsecretBackendTest::s_sessionBus;

TEST_F(LibsecretBackendTest, StoresReadsAndRemovesInTheRealKeyring) {
    auto backend = std::make_shared<LibsecretBackend>();
    const std::string service = "dev.quillbrook.Quillbrook.test";

    EXPECT_EQ(backend->lookup(service, "project-1", false).status, SecretStatus::kItemNotFound);
    ASSERT_EQ(backend->store(service, "project-1", "first"), SecretStatus::kSuccess);
    ASSERT_EQ(backend->store(service, "project-1", "second"), SecretStatus::kSuccess);
    ASSERT_EQ(backend->store(service, "project-2", "other"), SecretStatus::kSuccess);

    const SecretLookup found = backend->lookup(service, "project-1", false);
    EXPECT_EQ(found.status, SecretStatus::kSuccess);
    EXPECT_EQ(found.bytes, "second");
    EXPECT_EQ(backend->lookup(service, "project-2", true).bytes, "other");

    EXPECT_EQ(backend->remove(service, "project-1"), SecretStatus::kSuccess);
    EXPECT_EQ(backend->remove(service, "project-1"), SecretStatus::kItemNotFound);
    EXPECT_EQ(backend->lookup(service, "project-1", false).status, SecretStatus::kItemNotFound);

    KeychainStore store(backend);
    store.save("ghp_token", KeychainStore::Provider::github, "project-3");
    KeychainStore fresh(backend);
    EXPECT_EQ(fresh.read(KeychainStore::Provider::github, "project-3", false), "ghp_token");
    fresh.remove(KeychainStore::Provider::github, "project-3");
    EXPECT_EQ(KeychainStore(backend).read(KeychainStore::Provider::github, "project-3", false), std::nullopt);
}

// A keyring that hangs: a call waits out its time-out and fails, a short question then says the
// keyring does not answer (so no further call waits again), and once the keyring resumes it
// carries out the save it was asked before the time-out: an unanswered call is no failure yet.
// The first call of a backend made while the keyring hangs, before libsecret opened the service,
// fails within one call's time-out, not one per call that opening the service makes.
TEST_F(LibsecretBackendTest, AHungKeyringAnswersNoShortQuestionAndCarriesOutWhatItWasAskedLate) {
    const std::string service = "dev.quillbrook.Quillbrook.hang";
    {
        secret_service_disconnect();
        auto first = std::make_shared<LibsecretBackend>();
        s_keyring->pause();
        auto call = std::async(std::launch::async, [&first, &service] {
            return first->lookup(service, "project-1", false).status;
        });
        // The bus's time-out for one call is 25 s; opening the service unbounded costs two or more.
        const bool withinOneTimeOut = test::waitUntil(
            [&call] { return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000);
        s_keyring->resume();
        EXPECT_TRUE(withinOneTimeOut) << "the first call waited more than one time-out";
        EXPECT_EQ(call.get(), SecretStatus::kServiceFailure);
        EXPECT_TRUE(test::waitUntil([&first] { return first->answers(); }));
        EXPECT_EQ(first->lookup(service, "project-1", false).status, SecretStatus::kItemNotFound);
    }

    auto backend = std::make_shared<LibsecretBackend>();
    ASSERT_EQ(backend->store(service, "project-1", "before"), SecretStatus::kSuccess);
    EXPECT_TRUE(backend->answers());

    s_keyring->pause();
    EXPECT_EQ(backend->store(service, "project-1", "after"), SecretStatus::kServiceFailure);
    EXPECT_FALSE(backend->answers());

    s_keyring->resume();
    EXPECT_TRUE(test::waitUntil([&backend] { return backend->answers(); }));
    EXPECT_EQ(backend->lookup(service, "project-1", false).bytes, "after");
    EXPECT_EQ(backend->remove(service, "project-1"), SecretStatus::kSuccess);
}

TEST_F(LibsecretBackendTest, RemovesEveryAccountOfOneServiceAndNothingElse) {
    auto backend = std::make_shared<LibsecretBackend>();
    const std::string service = "dev.quillbrook.Quillbrook.sweep-test";
    const std::string neighbour = "dev.quillbrook.Quillbrook.sweep-test-neighbour";
    ASSERT_EQ(backend->store(service, "project-a", "a"), SecretStatus::kSuccess);
    ASSERT_EQ(backend->store(service, "project-b", "b"), SecretStatus::kSuccess);
    ASSERT_EQ(backend->store(neighbour, "project-a", "stays"), SecretStatus::kSuccess);

    EXPECT_EQ(backend->removeEveryAccount(service), SecretStatus::kSuccess);
    EXPECT_EQ(backend->lookup(service, "project-a", false).status, SecretStatus::kItemNotFound);
    EXPECT_EQ(backend->lookup(service, "project-b", false).status, SecretStatus::kItemNotFound);
    EXPECT_EQ(backend->lookup(neighbour, "project-a", false).bytes, "stays");
    EXPECT_EQ(backend->removeEveryAccount(service), SecretStatus::kItemNotFound);
    EXPECT_EQ(backend->remove(neighbour, "project-a"), SecretStatus::kSuccess);
}

// A locked item is neither removed nor reported as missing, and an unlocked copy beside it is
// still removed; once unlocked, the item goes.
//
// The keyring reads a collection back from its file when another collection's file is written,
// and a locked collection read back that way answers no searches until it is unlocked. So every
// write happens before the lock, except the one removal that takes the unlocked copy, which is
// the last check made while locked.
TEST_F(LibsecretBackendTest, RemovingALockedItemFailsWithoutUnlocking) {
    auto backend = std::make_shared<LibsecretBackend>();
    const std::string service = "dev.quillbrook.Quillbrook.lock-test";
    ASSERT_EQ(backend->store(service, "project-1", "unlocked-copy"), SecretStatus::kSuccess);

    test::ThrowawayCollection collection(s_keyring->connect(QStringLiteral("lock-test")));
    ASSERT_TRUE(collection.isValid()) << collection.error().toStdString();
    const auto attributes = [](const std::string& itemService, const char* account) {
        return std::map<QString, QString>{
            {QStringLiteral("xdg:schema"), QStringLiteral("dev.quillbrook.Quillbrook.Secret")},
            {QStringLiteral("service"), QString::fromStdString(itemService)},
            {QStringLiteral("account"), QString::fromLatin1(account)}};
    };
    for (const auto& [itemService, account, secret] :
         {std::tuple<std::string, const char*, QByteArray>{service, "project-1", "locked-secret"},
          {service, "project-2", "locked-only"},
          {"dev.quillbrook.Quillbrook.github", "lock-test-project", "ghp_x"}}) {
        ASSERT_TRUE(collection.createItem(attributes(itemService, account), secret))
            << collection.error().toStdString();
    }
    ASSERT_TRUE(collection.lock()) << collection.error().toStdString();

    EXPECT_EQ(backend->lookup(service, "project-2", false).status, SecretStatus::kInteractionNotAllowed);
    EXPECT_EQ(backend->remove(service, "project-2"), SecretStatus::kInteractionNotAllowed);
    EXPECT_TRUE(collection.isLocked()) << "a removal never unlocks the keyring";

    KeychainStore store(backend);
    EXPECT_NO_THROW(store.remove(KeychainStore::Provider::github, "lock-test-missing"));
    try {
        store.remove(KeychainStore::Provider::github, "lock-test-project");
        ADD_FAILURE() << "a locked key was reported as removed";
    } catch (const KeychainStore::Failure& failure) {
        EXPECT_EQ(failure.status(), SecretStatus::kInteractionNotAllowed);
    }

    // Takes the unlocked copy of project-1 and leaves every locked item.
    EXPECT_EQ(backend->removeEveryAccount(service), SecretStatus::kInteractionNotAllowed);
    EXPECT_TRUE(collection.isLocked());

    ASSERT_TRUE(collection.unlock()) << collection.error().toStdString();
    EXPECT_EQ(backend->lookup(service, "project-1", false).bytes, "locked-secret")
        << "only the unlocked copy went";
    EXPECT_EQ(backend->remove(service, "project-1"), SecretStatus::kSuccess);
    EXPECT_EQ(backend->lookup(service, "project-1", false).status, SecretStatus::kItemNotFound);
    EXPECT_EQ(backend->removeEveryAccount(service), SecretStatus::kSuccess);
    EXPECT_EQ(backend->lookup(service, "project-2", false).status, SecretStatus::kItemNotFound);
    EXPECT_NO_THROW(store.remove(KeychainStore::Provider::github, "lock-test-project"));
    EXPECT_EQ(backend->lookup("dev.quillbrook.Quillbrook.github", "lock-test-project", false).status,
              SecretStatus::kItemNotFound);
}

// After a login that did not unlock the keyring, the login collection is read back from its file
// and stays locked: it knows its items by hashed attributes only, under the generic schema's name.
// A key stored there is found, reported as locked and left in place; nothing is unlocked, and
// once the keyring is unlocked the key is still there.
TEST_F(LibsecretBackendTest, AKeyInALockedCollectionReadFromItsFileIsFoundAndKept) {
    auto backend = std::make_shared<LibsecretBackend>();
    const std::string linear = "dev.quillbrook.Quillbrook.linear";
    ASSERT_EQ(backend->store(linear, "locked-project", "lin_api_locked"), SecretStatus::kSuccess);
    ASSERT_EQ(backend->store(linear, "other-project", "lin_api_other"), SecretStatus::kSuccess);

    ASSERT_TRUE(restartKeyring(false)) << s_keyring->error().toStdString();
    EXPECT_EQ(backend->lookup(linear, "locked-project", false).status, SecretStatus::kInteractionNotAllowed);
    EXPECT_EQ(backend->lookup(linear, "no-such-project", false).status, SecretStatus::kItemNotFound);
    EXPECT_EQ(backend->remove(linear, "locked-project"), SecretStatus::kInteractionNotAllowed);
    EXPECT_EQ(backend->remove(linear, "no-such-project"), SecretStatus::kItemNotFound);
    EXPECT_EQ(backend->removeEveryAccount(linear), SecretStatus::kInteractionNotAllowed);
    KeychainStore store(backend);
    try {
        store.read(KeychainStore::Provider::linear, "locked-project", false);
        ADD_FAILURE() << "a locked key read as missing";
    } catch (const KeychainStore::Failure& failure) {
        EXPECT_EQ(failure.status(), SecretStatus::kInteractionNotAllowed);
    }
    EXPECT_THROW(store.remove(KeychainStore::Provider::linear, "locked-project"), KeychainStore::Failure);
    EXPECT_THROW(store.removeEveryAccount(KeychainStore::Provider::linear), KeychainStore::Failure);

    ASSERT_TRUE(restartKeyring(true)) << s_keyring->error().toStdString();
    EXPECT_EQ(backend->lookup(linear, "locked-project", false).bytes, "lin_api_locked");
    EXPECT_EQ(backend->lookup(linear, "other-project", false).bytes, "lin_api_other");
    EXPECT_EQ(backend->removeEveryAccount(linear), SecretStatus::kSuccess);
    EXPECT_EQ(backend->lookup(linear, "locked-project", false).status, SecretStatus::kItemNotFound);
}

// The three actions that remove keys, against that locked collection: none reports success, and
// each leaves what the key belongs to as it was.
TEST_F(LibsecretBackendTest, DisconnectRemoveAndEraseKeepWhatALockedKeyringKeeps) {
    test::ModelHarness harness;
    // A prefix of its own: the erase removes every key under it, and only those.
    harness.keychain = std::make_shared<KeychainStore>(std::make_shared<LibsecretBackend>(),
                                                       "dev.quillbrook.LockedModelTest");
    ModelCore& model = harness.build();
    const Uuid first = model.workspace().selectedID();
    const std::string account = model.workspace().selected().credentialAccount();
    model.updateProject(
        false, [](WorkspaceProject& project) { setConnected(project, IntegrationKind::linear, true, ""); });
    ASSERT_TRUE(model.addProject("Second"));
    model.selectProject(first);
    test::ModelHarness::deliver();
    auto backend = std::make_shared<LibsecretBackend>();
    const std::string linear = harness.keychain->serviceName(KeychainStore::Provider::linear);
    ASSERT_EQ(backend->store(linear, account, "lin_api_kept"), SecretStatus::kSuccess);

    ASSERT_TRUE(restartKeyring(false)) << s_keyring->error().toStdString();
    model.integrations().disconnect(IntegrationKind::linear);
    test::ModelHarness::deliver();
    EXPECT_TRUE(model.integrations().isConnected(IntegrationKind::linear));
    EXPECT_EQ(
        model.integrations().error(IntegrationKind::linear),
        KeyringOutcome::sentence(KeyringOutcome::Action::disconnect, SecretStatus::kInteractionNotAllowed));

    model.removeProject();
    test::ModelHarness::deliver();
    EXPECT_EQ(model.workspace().projects().size(), 2U);
    EXPECT_EQ(model.workspace().selectedID(), first);
    EXPECT_EQ(model.workspaceError(), KeyringOutcome::sentence(KeyringOutcome::Action::removeProject,
                                                               SecretStatus::kInteractionNotAllowed));

    model.eraseLocalData();
    test::ModelHarness::deliver();
    EXPECT_EQ(model.dataMessage(), DataFailure::kEraseKeyringLocked);
    EXPECT_EQ(model.workspace().projects().size(), 2U);
    EXPECT_EQ(harness.store->load().projects().size(), 2U);

    ASSERT_TRUE(restartKeyring(true)) << s_keyring->error().toStdString();
    EXPECT_EQ(backend->lookup(linear, account, false).bytes, "lin_api_kept");
    model.eraseLocalData();
    test::ModelHarness::deliver();
    EXPECT_EQ(model.dataMessage(), ModelCore::kErasedMessage);
    EXPECT_EQ(backend->lookup(linear, account, false).status, SecretStatus::kItemNotFound);
}

} // namespace
} // namespace quillbrook
