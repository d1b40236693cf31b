/*
 * Checks KeychainStore, a cache in front of a secret backend, against a fake backend that can be
 * locked, made to fail or made silent. The tests plant or inspect items directly in the backend
 * and call the store beside it; the backend's counters then tell whether an answer came from the
 * cache or from the keyring. The last two tests compare the provider names with the integration
 * kinds, as those names are part of where keys are stored.
 */
#include "app/model/KeychainStore.h"
#include "app/model/ProviderDescriptor.h"
#include "support/FakeSecretBackend.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using Provider = KeychainStore::Provider;

// The store and the test share one backend, so a test can change items behind the store's back.
// `backend` must stay declared above `store`, because members are initialized in declaration order
// and the store is built from it.
class KeychainStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<test::FakeSecretBackend> backend = std::make_shared<test::FakeSecretBackend>();
    KeychainStore store{backend};
    // The full service name under which the GitHub items are filed; together with the account it
    // forms the key of an item.
    const std::string service = "dev.quillbrook.Quillbrook.github";
};

// Two reads make two lookups: a missing item is not remembered as missing, so one that is added
// later will be found.
TEST_F(KeychainStoreTest, MissingItemReadsAsNothingAndIsNotCached) {
    EXPECT_EQ(store.read(Provider::github, "A", true), std::nullopt);
    EXPECT_EQ(store.read(Provider::github, "A", true), std::nullopt);
    EXPECT_EQ(backend->lookups, 2);
}

TEST_F(KeychainStoreTest, SaveCachesSoSilentReadsNeedNoKeyring) {
    store.save("ghp_secret", Provider::github, "A");
    EXPECT_EQ((backend->items[{service, "A"}]), "ghp_secret");
    // The item is locked only after the save. A silent read that reached the keyring would now
    // fail, so the answer together with 0 lookups proves that the cache gave it.
    backend->locked.insert({service, "A"});
    EXPECT_EQ(store.read(Provider::github, "A", false), "ghp_secret");
    EXPECT_EQ(backend->lookups, 0);
}

TEST_F(KeychainStoreTest, ReadFillsTheCacheOnce) {
    backend->items[{service, "A"}] = "token";
    EXPECT_EQ(store.read(Provider::github, "A", false), "token");
    EXPECT_EQ(store.read(Provider::github, "A", false), "token");
    EXPECT_EQ(backend->lookups, 1);
}

// The hook changes the item while a lookup is under way. The read still returns what it found, but
// must not put that value in the cache, or it would hide the newer state from later reads.
TEST_F(KeychainStoreTest, ReadThatRacesASaveNeverCachesTheOlderValue) {
    backend->items[{service, "A"}] = "old_token";
    backend->duringLookup = [this] {
        backend->duringLookup = nullptr;
        store.save("new_token", Provider::github, "A");
    };
    EXPECT_EQ(store.read(Provider::github, "A", false), "old_token")
        << "the racing read answers what it found";
    EXPECT_EQ(store.read(Provider::github, "A", false), "new_token") << "but the cache holds the saved key";
    // The second read added no lookup, so "new_token" came from the entry made by the save.
    EXPECT_EQ(backend->lookups, 1);

    // The same for a removal.
    backend->duringLookup = nullptr;
    backend->items[{service, "B"}] = "token";
    backend->duringLookup = [this] {
        backend->duringLookup = nullptr;
        store.remove(Provider::github, "B");
    };
    EXPECT_EQ(store.read(Provider::github, "B", false), "token");
    // Had the racing read cached its "token", the removed key would come back to life here.
    EXPECT_EQ(store.read(Provider::github, "B", false), std::nullopt);
}

// The last argument of read() decides what happens on a locked item: with false it throws the
// interaction status, with true the same item is read. The failure is not kept, so the second call
// succeeds without any reset.
TEST_F(KeychainStoreTest, SilentReadOfLockedItemFailsWithStatus) {
    backend->items[{service, "A"}] = "token";
    backend->locked.insert({service, "A"});
    try {
        store.read(Provider::github, "A", false);
        FAIL() << "expected a failure";
    } catch (const KeychainStore::Failure& failure) {
        EXPECT_EQ(failure.status(), SecretStatus::kInteractionNotAllowed);
    }
    EXPECT_EQ(store.read(Provider::github, "A", true), "token");
}

// Saving an empty string is a removal: no empty item stays behind, and the cached "token" is
// dropped with it.
TEST_F(KeychainStoreTest, EmptySaveRemovesTheItem) {
    store.save("token", Provider::vercel, "A");
    store.save("", Provider::vercel, "A");
    EXPECT_TRUE(backend->items.empty());
    EXPECT_EQ(store.read(Provider::vercel, "A", true), std::nullopt);
}

// Removal is judged by its result: an item that was never there counts as removed.
TEST_F(KeychainStoreTest, DeletingAMissingItemSucceeds) {
    EXPECT_NO_THROW(store.remove(Provider::stripe, "nobody"));
}

TEST_F(KeychainStoreTest, InvalidUtf8ReadsAsNothing) {
    // The byte C3 opens a two-byte sequence and must be followed by a byte from 80 to BF; 28 is
    // not one. Such an item reads as nothing and does not throw.
    backend->items[{service, "A"}] = std::string("\xC3\x28", 2);
    EXPECT_EQ(store.read(Provider::github, "A", true), std::nullopt);
}

// After a failed write only the keyring can say which value it holds, so the cached "old" is
// dropped as well. The next read makes exactly one more lookup and finds "old" there.
TEST_F(KeychainStoreTest, FailedSaveLeavesNoCacheEntry) {
    store.save("old", Provider::github, "A");
    backend->failStoresWith = SecretStatus::kServiceFailure;
    EXPECT_THROW(store.save("new", Provider::github, "A"), KeychainStore::Failure);
    const int before = backend->lookups;
    EXPECT_EQ(store.read(Provider::github, "A", true), "old");
    EXPECT_EQ(backend->lookups, before + 1);
}

// The save filled the cache and made no lookup, so the single one counted at the end belongs to
// the last read: the failed removal had emptied the cache although the item is still in the
// keyring.
TEST_F(KeychainStoreTest, FailedDeleteStillForgetsTheCachedValue) {
    store.save("old", Provider::github, "A");
    backend->failRemovalsWith = SecretStatus::kServiceFailure;
    EXPECT_THROW(store.remove(Provider::github, "A"), KeychainStore::Failure);
    backend->failRemovalsWith = SecretStatus::kSuccess;
    EXPECT_EQ(store.read(Provider::github, "A", true), "old");
    EXPECT_EQ(backend->lookups, 1);
}

// Removing a project or disconnecting must never leave a key behind unreported.
TEST_F(KeychainStoreTest, DeletingALockedItemFailsAndKeepsIt) {
    backend->items[{service, "A"}] = "token";
    backend->locked.insert({service, "A"});
    try {
        store.remove(Provider::github, "A");
        FAIL() << "a locked item was reported as removed";
    } catch (const KeychainStore::Failure& failure) {
        EXPECT_EQ(failure.status(), SecretStatus::kInteractionNotAllowed);
    }
    // An empty save takes the path of a removal, so it has to report the locked item in the same
    // way.
    EXPECT_THROW(store.save("", Provider::github, "A"), KeychainStore::Failure);
    EXPECT_EQ((backend->items[{service, "A"}]), "token");
    backend->locked.clear();
    EXPECT_NO_THROW(store.remove(Provider::github, "A"));
    EXPECT_TRUE(backend->items.empty());
}

// The account keeps the projects apart and the service keeps the providers apart. Two accounts
// under linear and one under anthropic make three items, although "A" is used twice.
TEST_F(KeychainStoreTest, ProjectsKeepSeparateItemsPerProvider) {
    store.save("one", Provider::linear, "A");
    store.save("two", Provider::linear, "B");
    store.save("three", Provider::anthropic, "A");
    EXPECT_EQ(backend->items.size(), 3u);
    EXPECT_EQ((backend->items[{"dev.quillbrook.Quillbrook.anthropic", "A"}]), "three");
    EXPECT_EQ(store.read(Provider::linear, "B", false), "two");
}

// A failure says what the keyring did in plain words; its status code goes to the log only.
TEST_F(KeychainStoreTest, FailureSentencesSayWhatTheKeyringDidWithoutItsStatus) {
    EXPECT_STREQ(KeychainStore::Failure(SecretStatus::kServiceFailure).what(),
                 KeychainStore::kUnansweredSentence);
    EXPECT_STREQ(KeychainStore::Failure(SecretStatus::kInteractionNotAllowed).what(),
                 KeychainStore::kLockedSentence);
    // A status other than the two above, here -25300, gets the general sentence for a refusal, and
    // the number does not appear in the text.
    EXPECT_STREQ(KeychainStore::Failure(-25300).what(), KeychainStore::kRefusedSentence);
    EXPECT_TRUE(KeychainStore::Failure(SecretStatus::kServiceFailure).unanswered());
    EXPECT_FALSE(KeychainStore::Failure(SecretStatus::kInteractionNotAllowed).unanswered());
}

// After a call the keyring did not answer, each call first asks whether it answers now: while it
// does not, the call is refused at once instead of waiting out another time-out.
TEST_F(KeychainStoreTest, AKeyringThatStoppedAnsweringIsNotWaitedOnAgain) {
    backend->items[{service, "A"}] = "token";
    backend->silent = true;
    // Only this first read waits for a time-out. The three calls after it each send one probe and
    // are refused on its result, which gives 1 time-out and 3 probes.
    EXPECT_THROW(store.read(Provider::github, "A", false), KeychainStore::Failure);
    EXPECT_THROW(store.remove(Provider::github, "A"), KeychainStore::Failure);
    EXPECT_THROW(store.save("new", Provider::github, "A"), KeychainStore::Failure);
    EXPECT_THROW(store.removeEveryAccount(Provider::github), KeychainStore::Failure);
    EXPECT_EQ(backend->timeOuts, 1);
    EXPECT_EQ(backend->probes, 3);
    EXPECT_FALSE(store.answers());

    backend->silent = false;
    // The state is not final: once the backend answers again, the next call gets through without
    // the store being rebuilt. The lookups are the one that timed out and this one.
    EXPECT_EQ(store.read(Provider::github, "A", false), "token");
    EXPECT_EQ(backend->lookups, 2) << "asked again once it answers";
    EXPECT_TRUE(store.answers());
}

// Pins both the spelling and the order of the raw values. The expected text ends in a space
// because one is added after each name.
TEST(KeychainStoreProviders, RawValuesInDeclarationOrder) {
    std::string joined;
    for (const auto provider : KeychainStore::allCases())
        joined += KeychainStore::rawValue(provider) + " ";
    EXPECT_EQ(joined, "github vercel linear stripe gitlab datafast sentry supabase resend anthropic ");
}

TEST(KeychainStoreProviders, EveryIntegrationKindHasItsKeyringProvider) {
    // The stored raw values: the usage report's keys live under "anthropic".
    const std::vector<std::pair<IntegrationKind, std::string>> expected = {
        {IntegrationKind::linear, "linear"}, {IntegrationKind::stripe, "stripe"},
        {IntegrationKind::gitlab, "gitlab"}, {IntegrationKind::datafast, "datafast"},
        {IntegrationKind::sentry, "sentry"}, {IntegrationKind::supabase, "supabase"},
        {IntegrationKind::resend, "resend"}, {IntegrationKind::agents, "anthropic"}};
    // Comparing the sizes makes this test fail when a kind is added without a row in the table
    // above.
    ASSERT_EQ(expected.size(), kAllIntegrationKinds.size());
    // Each pair is checked in both directions: from the kind to its raw value, and from the raw
    // value back to the kind.
    for (const auto& [kind, raw] : expected) {
        EXPECT_EQ(KeychainStore::rawValue(descriptor(kind).provider), raw);
        EXPECT_EQ(descriptorFromRawValue(raw)->integration, std::optional<IntegrationKind>(kind));
    }
    // A known provider without an integration kind has a descriptor whose `integration` is empty,
    // while an unknown raw value gives a null pointer. Callers have to tell these two apart before
    // they dereference.
    EXPECT_EQ(descriptorFromRawValue("github")->integration, std::nullopt);
    EXPECT_EQ(descriptorFromRawValue("agents"), nullptr) << "the kind's raw value is not a keyring service";
}

} // namespace
} // namespace quillbrook
