#include "app/platform/LibsecretBackend.h"
#include "app/model/KeychainStore.h"
#include "support/ThrowawayCollection.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdlib>

namespace quillbrook {
namespace {

// Runs against the real keyring of the private session that scripts/headless starts.
bool throwawayKeyringAvailable() {
    if (std::getenv("QB_HEADLESS_ROOT") == nullptr)
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
}

TEST(LibsecretBackendTest, StoresReadsAndRemovesInTheRealKeyring) {
    if (!throwawayKeyringAvailable())
        GTEST_SKIP() << "needs the throwaway keyring of scripts/headless";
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

TEST(LibsecretBackendTest, RemovesEveryAccountOfOneServiceAndNothingElse) {
    if (!throwawayKeyringAvailable())
        GTEST_SKIP() << "needs the throwaway keyring of scripts/headless";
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
TEST(LibsecretBackendTest, RemovingALockedItemFailsWithoutUnlocking) {
    if (!throwawayKeyringAvailable())
        GTEST_SKIP() << "needs the throwaway keyring of scripts/headless";
    test::ThrowawayCollection collection;
    ASSERT_TRUE(collection.isValid()) << collection.error().toStdString();
    const std::string service = "dev.quillbrook.Quillbrook.lock-test";
    const auto attributes = [](const std::string& itemService, const char* account) {
        return std::map<QString, QString>{
            {QStringLiteral("xdg:schema"), QStringLiteral("dev.quillbrook.Quillbrook.Secret")},
            {QStringLiteral("service"), QString::fromStdString(itemService)},
            {QStringLiteral("account"), QString::fromLatin1(account)}};
    };
    ASSERT_TRUE(collection.createItem(attributes(service, "project-1"), "locked-secret"))
        << collection.error().toStdString();
    ASSERT_TRUE(
        collection.createItem(attributes("dev.quillbrook.Quillbrook.github", "lock-test-project"), "ghp_x"))
        << collection.error().toStdString();
    ASSERT_TRUE(collection.lock()) << collection.error().toStdString();

    auto backend = std::make_shared<LibsecretBackend>();
    EXPECT_EQ(backend->lookup(service, "project-1", false).status, SecretStatus::kInteractionNotAllowed);
    EXPECT_EQ(backend->remove(service, "project-1"), SecretStatus::kInteractionNotAllowed);
    EXPECT_TRUE(collection.isLocked()) << "a removal never unlocks the keyring";

    ASSERT_EQ(backend->store(service, "project-1", "unlocked-copy"), SecretStatus::kSuccess);
    EXPECT_EQ(backend->remove(service, "project-1"), SecretStatus::kInteractionNotAllowed);
    EXPECT_EQ(backend->lookup(service, "project-1", false).status, SecretStatus::kInteractionNotAllowed)
        << "only the locked item is left";

    KeychainStore store(backend);
    EXPECT_NO_THROW(store.remove(KeychainStore::Provider::github, "lock-test-missing"));
    try {
        store.remove(KeychainStore::Provider::github, "lock-test-project");
        ADD_FAILURE() << "a locked key was reported as removed";
    } catch (const KeychainStore::Failure& failure) {
        EXPECT_EQ(failure.status(), SecretStatus::kInteractionNotAllowed);
    }

    EXPECT_EQ(backend->removeEveryAccount(service), SecretStatus::kInteractionNotAllowed);
    EXPECT_TRUE(collection.isLocked());

    ASSERT_TRUE(collection.unlock()) << collection.error().toStdString();
    EXPECT_EQ(backend->remove(service, "project-1"), SecretStatus::kSuccess);
    EXPECT_EQ(backend->lookup(service, "project-1", false).status, SecretStatus::kItemNotFound);
    EXPECT_NO_THROW(store.remove(KeychainStore::Provider::github, "lock-test-project"));
    EXPECT_EQ(backend->lookup("dev.quillbrook.Quillbrook.github", "lock-test-project", false).status,
              SecretStatus::kItemNotFound);
}

} // namespace
} // namespace quillbrook
