#pragma once

#include "app/platform/SecretBackend.h"

#include <map>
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
        if (failLookupsWith != SecretStatus::kSuccess)
            return {failLookupsWith, std::nullopt};
        const Key key{service, account};
        if (locked.count(key) != 0 && !allowInteraction)
            return {SecretStatus::kInteractionNotAllowed, std::nullopt};
        const auto it = items.find(key);
        if (it == items.end())
            return {SecretStatus::kItemNotFound, std::nullopt};
        return {SecretStatus::kSuccess, it->second};
    }

    std::int32_t store(const std::string& service, const std::string& account,
                       const std::string& bytes) override {
        ++stores;
        if (failStoresWith != SecretStatus::kSuccess)
            return failStoresWith;
        items[{service, account}] = bytes;
        return SecretStatus::kSuccess;
    }

    std::int32_t remove(const std::string& service, const std::string& account) override {
        ++removals;
        if (failRemovalsWith != SecretStatus::kSuccess)
            return failRemovalsWith;
        return items.erase({service, account}) != 0 ? SecretStatus::kSuccess : SecretStatus::kItemNotFound;
    }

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
