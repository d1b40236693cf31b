#pragma once

#include "core/base/Cancellation.h"
#include "core/update/UpdateConfiguration.h"
#include "core/update/UpdateRelease.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillbrook {

// A feed that cannot be trusted or read. The message is for the log and for the user.
class UpdateFeedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The signed update feed. Its body is a JSON object
//   {"release": "<Base64 of the release JSON>", "signature": "<Base64 Ed25519 signature of those bytes>"}
// and the release JSON is {"version": "1.2.0", "url": "https://…"}. Nothing of the release is read
// before its signature has been verified with the build's public key. The feed only tells the
// user about a release; nothing is ever downloaded or run.
class HttpSession;

class UpdateFeed {
public:
    UpdateFeed() = delete;

    static constexpr std::size_t kMaximumBytes = 64 * 1024;

    // Verifies and reads a feed body; throws UpdateFeedError.
    static UpdateRelease read(std::string_view body, std::string_view publicKey);
    // Orders dotted version numbers part by part ("1.10" after "1.9", "1.2" equal to "1.2.0");
    // nothing when either is not a dotted list of decimal numbers.
    static std::optional<int> compareVersions(std::string_view left, std::string_view right);
    // The release when it is newer than `current`; never an older or equal one (no downgrade).
    static std::optional<UpdateRelease> newerThan(const UpdateRelease& release, std::string_view current);
    // Reads the configured feed (one GET, no redirect followed, only a 200 counts) and answers the
    // release when it is newer than `current`. Throws UpdateFeedError, TransportError or
    // CancelledError.
    static std::optional<UpdateRelease> check(HttpSession& session, const UpdateConfiguration& configuration,
                                              std::string_view current,
                                              const CancellationToken& cancellation);
};

} // namespace quillbrook
