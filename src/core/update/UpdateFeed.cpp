/*
 * Fetches a signed JSON envelope and reports the release inside it when that is newer than the
 * given current version. check sends the request and hands the body to read, which decodes the
 * Base64 fields, verifies the signature over the release bytes and only then parses those bytes as
 * JSON; newerThan compares the outcome. A feed refused on the way surfaces as UpdateFeedError,
 * while whatever session.send throws passes through check unchanged. No state is kept between
 * calls.
 */
#include "core/update/UpdateFeed.h"

#include "core/base/Base64.h"
#include "core/base/Url.h"
#include "core/json/StrictJson.h"
#include "core/transport/HttpSession.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace quillbrook {

namespace update_feed_detail {

// OpenSSL accepts a raw Ed25519 key only at 32 bytes; any other length gives a null key and so
// false. The unique_ptrs free the key and the context on every return path.
bool verifySignature(std::string_view message, std::string_view signature, std::string_view publicKey) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.data()),
                                    publicKey.size()),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing and OpenSSL takes no
    // separate digest for it.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // A mismatch gives 0 and other errors may give a negative value, so only exactly 1 counts as
    // verified.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

std::optional<std::vector<unsigned long>> versionParts(std::string_view text) {
    std::vector<unsigned long> parts;
    std::size_t start = 0;
    while (true) {
        // Without a further dot find returns npos, which min turns into the text's size and so
        // marks the last part. "1.2." leaves an empty part after its last dot and is refused.
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        // Nine digits reach 999999999 at most, which fits even a 32-bit unsigned long, so the loop
        // below cannot overflow.
        if (part.empty() || part.size() > 9)
            return std::nullopt;
        unsigned long value = 0;
        for (const char digit : part) {
            if (digit < '0' || digit > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned long>(digit - '0');
        }
        parts.push_back(value);
        if (end == text.size())
            return parts;
        start = end + 1;
    }
}

} // namespace update_feed_detail

UpdateRelease UpdateFeed::read(std::string_view body, std::string_view publicKey) {
    if (body.size() > kMaximumBytes)
        throw UpdateFeedError("The update feed is too large.");
    std::string message;
    std::string signature;
    try {
        const nlohmann::json envelope = json::parse(body);
        json::requireObject(envelope, "feed");
        const std::optional<std::string> release = base64Decode(json::requireString(envelope, "release"));
        const std::optional<std::string> signed_ = base64Decode(json::requireString(envelope, "signature"));
        if (!release || !signed_)
            throw DecodingError("feed: Base64");
        message = *release;
        signature = *signed_;
    } catch (const DecodingError&) {
        throw UpdateFeedError("The update feed could not be read.");
    }
    // The signature covers the decoded bytes exactly, so even a changed space in the release JSON
    // breaks it. This check has to stay ahead of the parse below, which reads the same message.
    if (!update_feed_detail::verifySignature(message, signature, publicKey))
        throw UpdateFeedError("The update feed is not signed with this build's key.");
    try {
        const nlohmann::json release = json::parse(message);
        json::requireObject(release, "release");
        UpdateRelease result{json::requireString(release, "version"), json::requireString(release, "url")};
        const std::optional<UrlParts> url = parseUrl(result.url);
        // Checking the version here means that a later comparison can fail only on the current
        // version.
        if (!update_feed_detail::versionParts(result.version) || !url || url->scheme != "https" ||
            url->host.empty() || !url->user.empty() || !url->password.empty())
            throw DecodingError("release");
        return result;
    } catch (const DecodingError&) {
        throw UpdateFeedError("The update feed names no usable release.");
    }
}

std::optional<int> UpdateFeed::compareVersions(std::string_view left, std::string_view right) {
    auto a = update_feed_detail::versionParts(left);
    auto b = update_feed_detail::versionParts(right);
    if (!a || !b)
        return std::nullopt;
    // The shorter version is padded with zeros, so "1.2" equals "1.2.0". Parts compare as numbers:
    // "1.10" is above "1.9".
    const std::size_t count = std::max(a->size(), b->size());
    a->resize(count, 0);
    b->resize(count, 0);
    for (std::size_t index = 0; index < count; ++index)
        if ((*a)[index] != (*b)[index])
            return (*a)[index] < (*b)[index] ? -1 : 1;
    return 0;
}

std::optional<UpdateRelease> UpdateFeed::newerThan(const UpdateRelease& release, std::string_view current) {
    // A current version that cannot be read gives no order and therefore no update, just like an
    // equal or older release.
    const std::optional<int> order = compareVersions(release.version, current);
    if (order && *order > 0)
        return release;
    return std::nullopt;
}

std::optional<UpdateRelease> UpdateFeed::check(HttpSession& session, const UpdateConfiguration& configuration,
                                               std::string_view current,
                                               const CancellationToken& cancellation) {
    HttpRequest request;
    request.url = configuration.feed;
    request.headers.set("Accept", "application/json");
    const HttpResponse response = session.send(request, cancellation);
    if (response.status != 200)
        throw UpdateFeedError("The update feed answered with status " + std::to_string(response.status) +
                              ".");
    return newerThan(read(response.body, configuration.publicKey), current);
}

} // namespace quillbrook
