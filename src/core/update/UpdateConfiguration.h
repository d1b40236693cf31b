#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The update feed a build was configured with: an https address and the Ed25519 public key that
// signs it. Without both, the build runs without updates.
struct UpdateConfiguration {
    std::string feed;
    // The 32 bytes of the public key.
    std::string publicKey;

    // Decides from the build's two settings: the key is trimmed of spaces and tabs at both ends
    // (not line breaks) and must be the Base64 form of an Ed25519 public key; the feed is taken as
    // written and must be an absolute URL whose scheme is exactly "https". Nothing otherwise.
    static std::optional<UpdateConfiguration> decide(std::string_view feed, std::string_view publicKey);
};

} // namespace quillbrook
