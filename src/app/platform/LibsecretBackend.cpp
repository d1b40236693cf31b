#include "app/platform/LibsecretBackend.h"

#include <libsecret/secret.h>

namespace quillbrook {
namespace libsecret_backend_detail {

const SecretSchema* quillbrookSecretSchema() {
    static const SecretSchema schema = {"dev.quillbrook.Quillbrook.Secret",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

struct AttributeTable {
    GHashTable* table;
    AttributeTable(const std::string& service, const std::string& account)
        : table(secret_attributes_build(quillbrookSecretSchema(), "service", service.c_str(), "account",
                                        account.c_str(), nullptr)) {}
    // Every account of the service.
    explicit AttributeTable(const std::string& service)
        : table(secret_attributes_build(quillbrookSecretSchema(), "service", service.c_str(), nullptr)) {}
    ~AttributeTable() {
        if (table != nullptr)
            g_hash_table_unref(table);
    }
    AttributeTable(const AttributeTable&) = delete;
    AttributeTable& operator=(const AttributeTable&) = delete;
};

// The secret service proxy with an open session, or nothing when the service cannot be reached.
SecretService* connectedService() {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error != nullptr) {
        g_error_free(error);
        if (service != nullptr)
            g_object_unref(service);
        return nullptr;
    }
    return service;
}

// The items whose attributes match, locked ones included unless `flags` leave them out. The search
// names no schema: a collection the keyring read back from its file and has not unlocked knows its
// items only by hashed attributes, and answers them under the generic schema's name, so a search
// that named ours would find nothing there and a locked key would pass for a missing one. The
// service attribute carries the application's identifier, so no other application's item matches.
GList* searchMatching(SecretService* secretService, GHashTable* attributes, SecretSearchFlags flags,
                      GError** error) {
    return secret_service_search_sync(secretService, nullptr, attributes, flags, nullptr, error);
}

// Deletes every item that matches and unlocks nothing: libsecret's own clear skips locked items
// and then reports "nothing removed", which would read as "there was no such item". A locked item
// stays and is reported as such. The first deletion that fails ends the removal: a keyring that
// did not answer one call is not asked again in the same removal.
std::int32_t removeMatching(SecretService* secretService, GHashTable* attributes) {
    if (secretService == nullptr)
        return SecretStatus::kServiceFailure;
    GError* error = nullptr;
    GList* items = searchMatching(secretService, attributes, SECRET_SEARCH_ALL, &error);
    std::int32_t status = SecretStatus::kItemNotFound;
    if (error != nullptr) {
        g_error_free(error);
        status = SecretStatus::kServiceFailure;
    } else {
        bool removed = false;
        bool lockedLeft = false;
        bool failed = false;
        for (GList* node = items; node != nullptr && !failed; node = node->next) {
            auto* item = static_cast<SecretItem*>(node->data);
            if (secret_item_get_locked(item)) {
                lockedLeft = true;
                continue;
            }
            if (secret_item_delete_sync(item, nullptr, &error)) {
                removed = true;
            } else {
                g_clear_error(&error);
                failed = true;
            }
        }
        // A locked item stays behind: that is a failure of its own, never "not found".
        if (failed)
            status = SecretStatus::kServiceFailure;
        else if (lockedLeft)
            status = SecretStatus::kInteractionNotAllowed;
        else if (removed)
            status = SecretStatus::kSuccess;
    }
    g_list_free_full(items, g_object_unref);
    g_object_unref(secretService);
    return status;
}

// How long a ping of the secret service may take before the keyring counts as still silent.
constexpr int kPingMilliseconds = 1500;

} // namespace libsecret_backend_detail

SecretService* LibsecretBackend::connect() {
    // Opening the service the first time makes several calls, each with the bus's long time-out,
    // so a keyring that does not answer would cost one time-out per call. A short question first
    // fails such a keyring at once; once the service is open, calls go out without it.
    if (!m_connected.load() && !answers())
        return nullptr;
    SecretService* service = libsecret_backend_detail::connectedService();
    if (service != nullptr)
        m_connected.store(true);
    return service;
}

bool LibsecretBackend::answers() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        g_clear_error(&error);
        return true;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.DBus.Peer", "Ping",
        nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, libsecret_backend_detail::kPingMilliseconds,
        nullptr, &error);
    bool answering = true;
    if (reply != nullptr)
        g_variant_unref(reply);
    if (error != nullptr) {
        answering = !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) &&
                    !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) &&
                    !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) &&
                    !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT);
        g_error_free(error);
    }
    g_object_unref(bus);
    return answering;
}

SecretLookup LibsecretBackend::lookup(const std::string& service, const std::string& account,
                                      bool allowInteraction) {
    SecretService* secretService = connect();
    if (secretService == nullptr)
        return {SecretStatus::kServiceFailure, std::nullopt};
    const libsecret_backend_detail::AttributeTable attributes(service, account);
    // Without SECRET_SEARCH_UNLOCK a locked item comes back locked instead of raising a prompt.
    const auto flags = static_cast<SecretSearchFlags>(
        SECRET_SEARCH_LOAD_SECRETS | (allowInteraction ? SECRET_SEARCH_UNLOCK : SECRET_SEARCH_NONE));
    GError* error = nullptr;
    GList* items = libsecret_backend_detail::searchMatching(secretService, attributes.table, flags, &error);
    SecretLookup result;
    if (error != nullptr) {
        g_error_free(error);
        result.status = SecretStatus::kServiceFailure;
    } else if (items == nullptr) {
        result.status = SecretStatus::kItemNotFound;
    } else {
        auto* item = static_cast<SecretItem*>(items->data);
        SecretValue* value = secret_item_get_locked(item) ? nullptr : secret_item_get_secret(item);
        if (value == nullptr) {
            result.status = SecretStatus::kInteractionNotAllowed;
        } else {
            gsize length = 0;
            const gchar* bytes = secret_value_get(value, &length);
            result.bytes = std::string(bytes, length);
            secret_value_unref(value);
        }
    }
    g_list_free_full(items, g_object_unref);
    g_object_unref(secretService);
    return result;
}

std::int32_t LibsecretBackend::store(const std::string& service, const std::string& account,
                                     const std::string& bytes) {
    SecretService* secretService = connect();
    if (secretService == nullptr)
        return SecretStatus::kServiceFailure;
    const libsecret_backend_detail::AttributeTable attributes(service, account);
    SecretValue* value = secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "text/plain");
    GError* error = nullptr;
    // The label is what keyring managers list; it names the service, never the secret.
    const gboolean stored = secret_service_store_sync(
        secretService, libsecret_backend_detail::quillbrookSecretSchema(), attributes.table,
        SECRET_COLLECTION_DEFAULT, service.c_str(), value, nullptr, &error);
    secret_value_unref(value);
    g_object_unref(secretService);
    if (error != nullptr) {
        g_error_free(error);
        return SecretStatus::kServiceFailure;
    }
    return stored ? SecretStatus::kSuccess : SecretStatus::kServiceFailure;
}

std::int32_t LibsecretBackend::remove(const std::string& service, const std::string& account) {
    const libsecret_backend_detail::AttributeTable attributes(service, account);
    return libsecret_backend_detail::removeMatching(connect(), attributes.table);
}

std::int32_t LibsecretBackend::removeEveryAccount(const std::string& service) {
    const libsecret_backend_detail::AttributeTable attributes(service);
    return libsecret_backend_detail::removeMatching(connect(), attributes.table);
}

} // namespace quillbrook
