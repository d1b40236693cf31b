#pragma once

#include "app/platform/SecretBackend.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace quillbrook::test {

// In-memory secrets with call counts, locked items and injectable failures.
class FakeSecretBackend : public SecretBackend {
public:
    using Key = std::pair<std::string, std::string>; // service, account

    SecretLookup lookup(const std::string& service, const std::string& account,
                        bool allowInteraction) override {
        ++lookups;
        if (silent) {
            ++timeOuts;
            return {SecretStatus::kServiceFailure, std::nullopt};
        }
        // A real keyring answers what it held when the lookup began, also when a save races it.
        const auto held = items.find({service, account});
        const std::optional<std::string> answer =
            held == items.end() ? std::nullopt : std::optional<std::string>(held->second);
        if (duringLookup)
            duringLookup();
        if (failLookupsWith != SecretStatus::kSuccess)
            return {failLookupsWith, std::nullopt};
        const Key key{service, account};
        if (locked.count(key) != 0 && !allowInteraction)
            return {SecretStatus::kInteractionNotAllowed, std::nullopt};
        if (!answer)
            return {SecretStatus::kItemNotFound, std::nullopt};
        return {SecretStatus::kSuccess, answer};
    }

    std::int32_t store(const std::string& service, const std::string& account,
                       const std::string& bytes) override {
        ++stores;
        if (storesBeforeSilence && (*storesBeforeSilence)-- <= 0) {
            storesBeforeSilence.reset();
            silent = true;
        }
        if (silent) {
            ++timeOuts;
            if (carriedOutLate)
                items[{service, account}] = bytes;
            return SecretStatus::kServiceFailure;
        }
        if (failStoresWith != SecretStatus::kSuccess)
            return failStoresWith;
        items[{service, account}] = bytes;
        return SecretStatus::kSuccess;
    }

    std::int32_t remove(const std::string& service, const std::string& account) override {
        ++removals;
        if (removalsBeforeSilence && (*removalsBeforeSilence)-- <= 0) {
            removalsBeforeSilence.reset();
            silent = true;
        }
        if (silent) {
            ++timeOuts;
            if (carriedOutLate)
                items.erase({service, account});
            return SecretStatus::kServiceFailure;
        }
        if (failRemovalsWith != SecretStatus::kSuccess)
            return failRemovalsWith;
        // Like the desktop keyring, a locked item is never removed without an unlock.
        if (locked.count({service, account}) != 0 && items.count({service, account}) != 0)
            return SecretStatus::kInteractionNotAllowed;
        return items.erase({service, account}) != 0 ? SecretStatus::kSuccess : SecretStatus::kItemNotFound;
    }

    std::int32_t removeEveryAccount(const std::string& service) override {
        ++removals;
        if (silent) {
            ++timeOuts;
            if (carriedOutLate)
                std::erase_if(items, [&service](const auto& item) { return item.first.first == service; });
            return SecretStatus::kServiceFailure;
        }
        if (failRemovalsWith != SecretStatus::kSuccess)
            return failRemovalsWith;
        bool removed = false;
        bool lockedLeft = false;
        for (auto it = items.begin(); it != items.end();) {
            if (it->first.first != service) {
                ++it;
            } else if (locked.count(it->first) != 0) {
                lockedLeft = true;
                ++it;
            } else {
                it = items.erase(it);
                removed = true;
            }
        }
        if (lockedLeft)
            return SecretStatus::kInteractionNotAllowed;
        return removed ? SecretStatus::kSuccess : SecretStatus::kItemNotFound;
    }

    bool answers() override {
        ++probes;
        return !silent;
    }

    // A keyring that stopped answering: every call waits out its time-out (counted in `timeOuts`)
    // and fails as unanswered, and a short question (`answers`) gets no answer. With
    // `carriedOutLate`, a save or removal asked meanwhile still happens, as a stopped keyring that
    // resumes carries out the calls queued for it.
    bool silent = false;
    bool carriedOutLate = false;
    // When set, the keyring stops answering (`silent`) after this many more removals of one item.
    std::optional<int> removalsBeforeSilence;
    // The same for saves.
    std::optional<int> storesBeforeSilence;
    int timeOuts = 0;
    int probes = 0;
    // Runs inside every lookup, as another thread's work while the keyring answers.
    std::function<void()> duringLookup;
    std::map<Key, std::string> items;
    std::set<Key> locked;
    std::int32_t failLookupsWith = SecretStatus::kSuccess;
    std::int32_t failStoresWith = SecretStatus::kSuccess;
    std::int32_t failRemovalsWith = SecretStatus::kSuccess;
    int lookups = 0;
    int stores = 0;
    int removals = 0;
};

} // namespace quillbrook::test
