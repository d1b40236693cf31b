#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillbrook {

// Status codes of secret-storage calls. 0 is success; the others name why a call failed.
namespace SecretStatus {
inline constexpr std::int32_t kSuccess = 0;
inline constexpr std::int32_t kItemNotFound = -25300;
// A silent read, or a removal, met a locked item or collection that only an interactive unlock
// could open.
inline constexpr std::int32_t kInteractionNotAllowed = -25308;
// The secret service could not be reached or answered with an error.
inline constexpr std::int32_t kServiceFailure = -25291;
} // namespace SecretStatus

// The result of looking one item up: a status and, on success, the secret's bytes.
struct SecretLookup {
    std::int32_t status = SecretStatus::kSuccess;
    std::optional<std::string> bytes;
};

// Storage of generic secrets identified by a service and an account name. The real backend is the
// desktop's secret service; tests use an in-memory fake.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;

    // kSuccess with bytes when found; kItemNotFound when there is no such item; another status on failure.
    // Without `allowInteraction` the lookup must never unlock anything or show a prompt.
    virtual SecretLookup lookup(const std::string& service, const std::string& account,
                                bool allowInteraction) = 0;

    // Creates or replaces the item's secret. Returns a status.
    virtual std::int32_t store(const std::string& service, const std::string& account,
                               const std::string& bytes) = 0;

    // Removes the item without unlocking anything; kSuccess, or kItemNotFound when there was none.
    // An item that stays because it is locked is kInteractionNotAllowed, never kItemNotFound.
    virtual std::int32_t remove(const std::string& service, const std::string& account) = 0;

    // Removes every item of the service, whatever its account, the same way: kSuccess when any
    // went, kItemNotFound when there was none, kInteractionNotAllowed when a locked one stays.
    virtual std::int32_t removeEveryAccount(const std::string& service) = 0;

    // Whether the keyring answers a short question now, asked before a call while the last call
    // went unanswered: a keyring that stopped answering is then not waited on for a whole call's
    // time-out again. True where nothing can stall.
    virtual bool answers() { return true; }
};

} // namespace quillbrook
