#include "app/model/KeychainStore.h"

#include <unicode/utf8.h>

namespace quillbrook {
namespace {

bool isValidUtf8(const std::string& bytes) {
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

} // namespace

const std::vector<KeychainStore::Provider>& KeychainStore::allCases() {
    static const std::vector<Provider> cases = {
        Provider::github,   Provider::vercel,    Provider::linear, Provider::stripe,   Provider::gitlab,
        Provider::datafast, Provider::anthropic, Provider::sentry, Provider::supabase, Provider::resend};
    return cases;
}

std::string KeychainStore::rawValue(Provider provider) {
    switch (provider) {
    case Provider::github:
        return "github";
    case Provider::vercel:
        return "vercel";
    case Provider::linear:
        return "linear";
    case Provider::stripe:
        return "stripe";
    case Provider::gitlab:
        return "gitlab";
    case Provider::datafast:
        return "datafast";
    case Provider::anthropic:
        return "anthropic";
    case Provider::sentry:
        return "sentry";
    case Provider::supabase:
        return "supabase";
    case Provider::resend:
        return "resend";
    }
    return "github";
}

KeychainStore::Failure::Failure(std::int32_t status)
    : m_status(status), m_message("Could not access the system keyring (" + std::to_string(status) +
                                  "). Your connection was not changed.") {}

KeychainStore::KeychainStore(std::shared_ptr<SecretBackend> backend, std::string identifierPrefix)
    : m_backend(std::move(backend)), m_identifierPrefix(std::move(identifierPrefix)) {}

std::string KeychainStore::serviceName(Provider provider) const {
    return m_identifierPrefix + "." + rawValue(provider);
}

std::string KeychainStore::cacheKey(Provider provider, const std::string& account) {
    return rawValue(provider) + "/" + account;
}

void KeychainStore::forget(const std::string& key) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_values.erase(key);
}

std::optional<std::string> KeychainStore::read(Provider provider, const std::string& account,
                                               bool allowInteraction) {
    const std::string key = cacheKey(provider, account);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_values.find(key);
        if (it != m_values.end())
            return it->second;
    }
    const SecretLookup result = m_backend->lookup(serviceName(provider), account, allowInteraction);
    if (result.status == SecretStatus::kItemNotFound)
        return std::nullopt;
    if (result.status != SecretStatus::kSuccess || !result.bytes)
        throw Failure(result.status);
    if (!isValidUtf8(*result.bytes))
        return std::nullopt;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_values[key] = *result.bytes;
    }
    return result.bytes;
}

void KeychainStore::save(const std::string& value, Provider provider, const std::string& account) {
    const std::string key = cacheKey(provider, account);
    forget(key);
    if (value.empty()) {
        remove(provider, account);
        return;
    }
    const std::int32_t status = m_backend->store(serviceName(provider), account, value);
    if (status != SecretStatus::kSuccess)
        throw Failure(status);
    std::lock_guard<std::mutex> guard(m_lock);
    m_values[key] = value;
}

void KeychainStore::remove(Provider provider, const std::string& account) {
    forget(cacheKey(provider, account));
    const std::int32_t status = m_backend->remove(serviceName(provider), account);
    if (status != SecretStatus::kSuccess && status != SecretStatus::kItemNotFound)
        throw Failure(status);
}

} // namespace quillbrook
