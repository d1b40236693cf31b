#include "core/update/UpdateConfiguration.h"

#include "core/base/Base64.h"
#include "core/base/Url.h"
#include "core/text/Whitespace.h"

namespace quillbrook {

namespace update_configuration_detail {
constexpr std::size_t kEd25519KeyBytes = 32;
}

std::optional<UpdateConfiguration> UpdateConfiguration::decide(std::string_view feed,
                                                               std::string_view publicKey) {
    const std::string key = trimSpacesAndTabs(publicKey);
    if (key.empty())
        return std::nullopt;
    // The scheme is compared as written: the parser lower-cases it.
    if (feed.substr(0, 6) != "https:")
        return std::nullopt;
    const std::optional<UrlParts> parts = parseUrl(feed);
    if (!parts || parts->scheme != "https" || parts->host.empty())
        return std::nullopt;
    // A key we cannot verify with would make every check fail: such a build has no updater.
    std::optional<std::string> bytes = base64Decode(key);
    if (!bytes || bytes->size() != update_configuration_detail::kEd25519KeyBytes)
        return std::nullopt;
    return UpdateConfiguration{std::string(feed), std::move(*bytes)};
}

} // namespace quillbrook
