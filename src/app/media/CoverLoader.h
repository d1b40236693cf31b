#pragma once

#include "core/base/Cancellation.h"
#include "core/media/ArtworkHost.h"
#include "core/media/NowPlaying.h"

#include <QImage>

#include <cstddef>
#include <memory>
#include <string>

namespace quillbrook {

class HttpSession;

// Loads the cover of one record. Blocking: run it off the GUI thread.
// - Spotify: a GET of the record's https address on the artwork host, re-checked here, through
//   a session of its own (no redirects, no cookies, 10 seconds in all); the body is cut off once it
//   passes 3,000,000 bytes, and only a 200 answer counts.
// - The other player: the record's file:// address, read without blocking, regular files only, at
//   most 8,000,000 bytes + 1 (more is refused).
// The bytes are decoded with a limit on the image's size; anything that fails gives a null image.
class CoverLoader {
public:
    struct Options {
        ArtworkHost host;
        // Lets plain http through to a loopback host. Loopback tests only.
        bool allowLoopbackHttp = false;
    };

    static constexpr std::size_t kMaxDownloadBytes = 3'000'000;
    static constexpr std::size_t kMaxFileBytes = 8'000'000;
    static constexpr int kTimeoutSeconds = 10;
    // Covers larger than this in either dimension are not decoded.
    static constexpr int kMaxImageSide = 4096;
    // Decoded covers are scaled down to fit this square.
    static constexpr int kMaxShownSide = 256;

    CoverLoader();
    explicit CoverLoader(Options options);

    QImage load(const NowPlaying& record, const CancellationToken& cancellation) const;
    const ArtworkHost& host() const { return m_options.host; }

    // Decodes image bytes within the size limits; null when they do not decode.
    static QImage decode(const std::string& bytes);

private:
    std::string bytesFor(const NowPlaying& record, const CancellationToken& cancellation) const;

    Options m_options;
    std::shared_ptr<HttpSession> m_session;
};

} // namespace quillbrook
