/*
 * Makes signed update feeds with a key that exists only as long as the object. The constructor
 * generates the pair, sign() and publicKey() read it, and feed() wraps a release with its
 * signature. A test hands the public key to the verifying side and the feed to whatever reads it.
 */
#pragma once

#include "core/base/Base64.h"

#include <openssl/evp.h>

#include <string>

namespace quillbrook::test {

// An Ed25519 key pair made for a test, signing update feeds the way a release would.
class FeedSigner {
public:
    FeedSigner() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &m_key);
        EVP_PKEY_CTX_free(context);
    }
    ~FeedSigner() { EVP_PKEY_free(m_key); }
    FeedSigner(const FeedSigner&) = delete;
    // The object owns m_key; a copy would free the same key twice.
    FeedSigner& operator=(const FeedSigner&) = delete;

    std::string publicKey() const {
        // A raw Ed25519 public key is 32 bytes; length passes the buffer's size in and the written
        // size out.
        std::string bytes(32, '\0');
        std::size_t length = bytes.size();
        EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(bytes.data()), &length);
        return bytes;
    }
    std::string publicKeyBase64() const { return base64Encode(publicKey()); }

    std::string sign(const std::string& message) const {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // The digest stays null because Ed25519 does its own hashing, which also requires the
        // one-shot EVP_DigestSign.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key);
        std::string signature(64, '\0');
        std::size_t length = signature.size();
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        EVP_MD_CTX_free(context);
        return signature;
    }

    // A feed body announcing `release` (release JSON as given).
    std::string feed(const std::string& release) const {
        // The signature covers the release's own bytes, not their Base64 text. Encoding also keeps
        // the release's quotes from breaking the outer JSON.
        return R"({"release":")" + base64Encode(release) + R"(","signature":")" +
               base64Encode(sign(release)) + R"("})";
    }

private:
    EVP_PKEY* m_key = nullptr;
};

} // namespace quillbrook::test
