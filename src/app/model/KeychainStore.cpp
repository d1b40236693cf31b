/*
 * Reads, saves and removes provider keys through a SecretBackend, with a cache in front. A call
 * looks up or drops the cached value under `m_lock`, releases the lock, lets `requireAnswering()`
 * fail early, asks the backend, records the outcome with `noteAnswer()` and turns a bad status
 * into a Failure. Each cache key also has a version that saves and removals move on, and a read
 * caches its result only if the version stood still meanwhile.
 */
#include "app/model/KeychainStore.h"

#include "app/model/ProviderDescriptor.h"
#include "app/platform/LogCategories.h"
#include "core/text/Utf8.h"

#include <QString>

namespace quillbrook {

const std::vector<KeychainStore::Provider>& KeychainStore::allCases() {
    // Built once, on the first call, in the order of the descriptor rows; the language makes this
    // initialisation thread-safe.
    static const std::vector<Provider> cases = [] {
        std::vector<Provider> all;
        for (const ProviderDescriptor& row : kProviderDescriptors)
            all.push_back(row.provider);
        return all;
    }();
    return cases;
}

std::string KeychainStore::rawValue(Provider provider) {
    return std::string(descriptor(provider).rawValue());
}

// Any status but the two named gives the refusal sentence, while `m_status` keeps the real one.
// `KeyringOutcome::reason` relies on this.
KeychainStore::Failure::Failure(std::int32_t status)
    : m_status(status), m_message(status == SecretStatus::kServiceFailure          ? kUnansweredSentence
                                  : status == SecretStatus::kInteractionNotAllowed ? kLockedSentence
                                                                                   : kRefusedSentence) {}

bool KeychainStore::Failure::unanswered() const {
    return m_status == SecretStatus::kServiceFailure;
}

bool KeychainStore::answers() {
    if (!m_unanswered.load())
        return true;
    const bool answering = m_backend->answers();
    // Clearing the flag spares later calls the question; after a no it stays set, so the next call
    // asks again.
    if (answering)
        m_unanswered.store(false);
    return answering;
}

void KeychainStore::requireAnswering() {
    if (!answers()) {
        qCWarning(logKeyring) << "The keyring still does not answer; the call is not made";
        throw Failure(SecretStatus::kServiceFailure);
    }
}

void KeychainStore::noteAnswer(std::int32_t status) {
    // A refusal, a locked keyring or a missing item is an answer too, and clears the flag.
    m_unanswered.store(status == SecretStatus::kServiceFailure);
}

KeychainStore::KeychainStore(std::shared_ptr<SecretBackend> backend, std::string identifierPrefix)
    : m_backend(std::move(backend)), m_identifierPrefix(std::move(identifierPrefix)) {}

std::string KeychainStore::serviceName(Provider provider) const {
    return m_identifierPrefix + "." + rawValue(provider);
}

// The slash ends the provider's part, so a prefix search for "git/" would not also find
// "gitlab/a1".
std::string KeychainStore::cacheKey(Provider provider, const std::string& account) {
    return rawValue(provider) + "/" + account;
}

void KeychainStore::forget(const std::string& key) {
    // Dropping the value and moving the version happen under one lock, so no read can cache an old
    // value between the two.
    std::lock_guard<std::mutex> guard(m_lock);
    m_values.erase(key);
    ++m_versions[key];
}

std::optional<std::string> KeychainStore::read(Provider provider, const std::string& account,
                                               bool allowInteraction) {
    const std::string key = cacheKey(provider, account);
    std::uint64_t version = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_values.find(key);
        // A cached value is returned without asking the keyring, whatever `allowInteraction` says.
        if (it != m_values.end())
            return it->second;
        // An unseen key gets an entry at 0 here. `removeEveryAccount` needs that entry to exist,
        // since it moves on only the versions it finds.
        version = m_versions[key];
    }
    // The keyring is asked without the lock held: a locked keyring may take long to answer.
    requireAnswering();
    const SecretLookup result = m_backend->lookup(serviceName(provider), account, allowInteraction);
    noteAnswer(result.status);
    // A missing item is not cached, so the next read asks the keyring again.
    if (result.status == SecretStatus::kItemNotFound)
        return std::nullopt;
    if (result.status != SecretStatus::kSuccess || !result.bytes) {
        qCWarning(logKeyring).noquote() << "Reading the" << QString::fromStdString(rawValue(provider))
                                        << "key failed with status" << result.status;
        throw Failure(result.status);
    }
    if (!isValidUtf8(*result.bytes))
        return std::nullopt;
    {
        // A save or removal of the same item while the keyring answered moved the version on:
        // what was read may be the value from before it, and is not kept.
        std::lock_guard<std::mutex> guard(m_lock);
        // If the read noted version 3 and a save began meanwhile, the version is now 4 or 5: the
        // caller still gets the value found, but it is not cached.
        if (m_versions[key] == version)
            m_values[key] = *result.bytes;
    }
    return result.bytes;
}

void KeychainStore::save(const std::string& value, Provider provider, const std::string& account) {
    const std::string key = cacheKey(provider, account);
    // Forgetting comes first because a failed or unanswered store leaves it open which value the
    // keyring holds; the next read then asks instead of returning the old one.
    forget(key);
    if (value.empty()) {
        remove(provider, account);
        return;
    }
    requireAnswering();
    const std::int32_t status = m_backend->store(serviceName(provider), account, value);
    noteAnswer(status);
    if (status != SecretStatus::kSuccess) {
        qCWarning(logKeyring).noquote() << "Saving the" << QString::fromStdString(rawValue(provider))
                                        << "key failed with status" << status;
        throw Failure(status);
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // A read that began after `forget()` noted the version as it was then and may have found the
    // old value. Moving the version a second time keeps it from overwriting the value cached here.
    m_values[key] = value;
    ++m_versions[key];
}

void KeychainStore::remove(Provider provider, const std::string& account) {
    // Done before the keyring is asked, so that even when the removal throws, the next read shows
    // what the keyring really holds.
    forget(cacheKey(provider, account));
    requireAnswering();
    const std::int32_t status = m_backend->remove(serviceName(provider), account);
    noteAnswer(status);
    if (status != SecretStatus::kSuccess && status != SecretStatus::kItemNotFound) {
        qCWarning(logKeyring).noquote() << "Removing the" << QString::fromStdString(rawValue(provider))
                                        << "key failed with status" << status;
        throw Failure(status);
    }
}

void KeychainStore::removeEveryAccount(Provider provider) {
    {
        // Every cached value of the provider goes, and every read of one that is under way
        // keeps nothing of what it finds.
        const std::string prefix = rawValue(provider) + "/";
        std::lock_guard<std::mutex> guard(m_lock);
        // The map is sorted, so the provider's keys stand together from `lower_bound` on and the
        // loop can stop at the first other prefix.
        for (auto it = m_values.lower_bound(prefix); it != m_values.end() && it->first.starts_with(prefix);)
            it = m_values.erase(it);
        // Versions are moved on, not erased: an erased entry would start again at 0 and match a
        // read that had noted 0.
        for (auto it = m_versions.lower_bound(prefix);
             it != m_versions.end() && it->first.starts_with(prefix); ++it)
            ++it->second;
    }
    requireAnswering();
    const std::int32_t status = m_backend->removeEveryAccount(serviceName(provider));
    noteAnswer(status);
    if (status != SecretStatus::kSuccess && status != SecretStatus::kItemNotFound) {
        qCWarning(logKeyring).noquote() << "Removing every" << QString::fromStdString(rawValue(provider))
                                        << "key failed with status" << status;
        throw Failure(status);
    }
}

} // namespace quillbrook
