#pragma once

#include "app/platform/SecretBackend.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The only holder of provider keys: one keyring item per provider and project account, with a
// cache of values already read or saved in this process. Thread-safe: the model reads on its
// keyring worker while the GUI thread saves; the lock is never held while the keyring is asked.
class KeychainStore {
public:
    // GitHub, Vercel, then one case per integration kind in its order. Each case has one row in
    // `kProviderDescriptors` (ProviderDescriptor.h) and in `kProviderFacts` (ProviderFacts.h), whose
    // keyring service names the item's service; those are stored in the keyring and must not change.
    enum class Provider {
        github,
        vercel,
        linear,
        stripe,
        gitlab,
        datafast,
        sentry,
        supabase,
        resend,
        anthropic
    };
    static constexpr std::size_t kProviderCount = 10;

    static const std::vector<Provider>& allCases();
    static std::string rawValue(Provider provider);

    // The sentences of a failed keyring call, by what the keyring did: keys of the text tables,
    // without the keyring's status code, which goes to the log.
    static constexpr const char* kUnansweredSentence =
        "The system keyring did not answer. Quillbrook checks again once it does.";
    static constexpr const char* kLockedSentence = "The system keyring is locked. Unlock it and try again.";
    static constexpr const char* kRefusedSentence = "The system keyring refused the change. Try again.";

    class Failure : public std::exception {
    public:
        explicit Failure(std::int32_t status);
        std::int32_t status() const { return m_status; }
        // The keyring did not answer, or could not be reached: it may still carry out the call,
        // so what it holds is to be read again once it answers.
        bool unanswered() const;
        const char* what() const noexcept override { return m_message.c_str(); }

    private:
        std::int32_t m_status;
        std::string m_message;
    };

    // The application's reverse-DNS identifier, the prefix of every item's service name.
    static constexpr const char* kDefaultIdentifierPrefix = "dev.quillbrook.Quillbrook";

    explicit KeychainStore(std::shared_ptr<SecretBackend> backend,
                           std::string identifierPrefix = kDefaultIdentifierPrefix);

    // The stored secret, or nothing when there is no item (or its bytes are not UTF-8).
    // Without `allowInteraction` nothing is unlocked and no prompt is shown: a locked item throws.
    std::optional<std::string> read(Provider provider, const std::string& account, bool allowInteraction);
    // Stores the secret, creating the item when needed; an empty value removes the item.
    void save(const std::string& value, Provider provider, const std::string& account);
    // Removes the item; a missing item counts as removed.
    void remove(Provider provider, const std::string& account);
    // Removes the provider's item of every account, also of accounts no project names any more
    // (or that cannot be read back, while the workspace file is unreadable).
    void removeEveryAccount(Provider provider);

    std::string serviceName(Provider provider) const;

    // Whether the keyring answers now: after a call it did not answer, a short question to it,
    // else true without asking.
    bool answers();

private:
    // Before a call: while the last call went unanswered and the keyring still does not answer a
    // short question, fails at once, so a keyring that stopped costs one call's time-out, not one
    // per call queued behind it.
    void requireAnswering();
    // After a call: remembers whether it went unanswered.
    void noteAnswer(std::int32_t status);

    static std::string cacheKey(Provider provider, const std::string& account);
    void forget(const std::string& key);

    std::shared_ptr<SecretBackend> m_backend;
    std::string m_identifierPrefix;
    std::mutex m_lock;
    std::map<std::string, std::string> m_values;
    // Moves on with every save and removal of a key, so a read that raced one of them never
    // stores the value it found before.
    std::map<std::string, std::uint64_t> m_versions;
    std::atomic<bool> m_unanswered{false};
};

} // namespace quillbrook
