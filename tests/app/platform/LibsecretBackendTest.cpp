#include "app/platform/LibsecretBackend.h"
#include "app/model/KeychainStore.h"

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

} // namespace
} // namespace quillbrook
