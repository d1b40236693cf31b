/*
 * Turns a record's artwork address into a bounded QImage. load() gets the raw bytes through
 * bytesFor(), which goes to the network for Spotify and to disk otherwise, and hands them to
 * decode(). Failures on the way become empty bytes or a null image, so callers have one failure
 * case to test.
 */
#include "app/media/CoverLoader.h"

#include "core/base/FileRead.h"
#include "core/transport/CurlSession.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace quillbrook {

CoverLoader::CoverLoader() : CoverLoader(Options{}) {}

CoverLoader::CoverLoader(Options options) : m_options(std::move(options)) {
    CurlSession::Options session;
    session.allowLoopbackHttp = m_options.allowLoopbackHttp;
    session.idleTimeout = std::chrono::seconds(kTimeoutSeconds);
    session.totalTimeout = std::chrono::seconds(kTimeoutSeconds);
    session.maxBodyBytes = kMaxDownloadBytes;
    m_session = std::make_shared<CurlSession>(session);
}

QImage CoverLoader::load(const NowPlaying& record, const CancellationToken& cancellation) const {
    const std::string bytes = bytesFor(record, cancellation);
    if (bytes.empty() || cancellation.isCancelled())
        return {};
    return decode(bytes);
}

std::string CoverLoader::bytesFor(const NowPlaying& record, const CancellationToken& cancellation) const {
    if (!record.artworkURL)
        return {};
    try {
        if (record.player == MediaPlayer::spotify) {
            // The record was checked when it was read; checked again right before it is fetched.
            const auto url = now_playing::artworkURL(*record.artworkURL, m_options.host);
            if (!url)
                return {};
            HttpRequest request;
            request.url = *url;
            const HttpResponse response = m_session->send(request, cancellation);
            if (response.status != 200 || response.body.size() > kMaxDownloadBytes)
                return {};
            return response.body;
        }
        const auto file = now_playing::artworkFile(*record.artworkURL);
        if (!file)
            return {};
        // A result longer than the limit marks a file that is too big; one of exactly 8,000,000
        // bytes still passes.
        std::string bytes = readRegularFile(*file, kMaxFileBytes);
        if (bytes.size() > kMaxFileBytes)
            return {};
        return bytes;
    } catch (const std::exception&) {
        return {};
    }
}

QImage CoverLoader::decode(const std::string& bytes) {
    // fromRawData does not copy, so `bytes` must outlive the buffer and the reader; both end with
    // this call.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The size is asked for before any pixels are decoded, so an oversized image is refused
    // without allocating it. A format that cannot report its size is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        return {};
    // A 1024×512 cover is read as 256×128; smaller ones are never enlarged.
    if (size.width() > kMaxShownSide || size.height() > kMaxShownSide)
        reader.setScaledSize(size.scaled(kMaxShownSide, kMaxShownSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image;
}

} // namespace quillbrook
