/*
 * Turns the raw properties of an MPRIS player into a display record. parse() settles the playback
 * state first, and without a known one there is no result; it then joins the artists, vets the
 * artwork address and converts microseconds to seconds before NowPlaying::make() cleans the texts.
 * fromSignal() takes the same path but drops the position. Nothing is kept between calls.
 */
#include "core/media/NowPlaying.h"

#include "core/base/Url.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/text/Whitespace.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

namespace quillbrook {

namespace now_playing_detail {

// Appends one scalar as UTF-8.
void appendScalar(std::string& out, UChar32 scalar) {
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool failed = false;
    // A value that is no valid scalar, such as a surrogate, sets `failed` and adds nothing.
    U8_APPEND(buffer, length, U8_MAX_LENGTH, scalar, failed);
    if (!failed)
        out.append(buffer, static_cast<std::size_t>(length));
}

std::string withoutControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        UChar32 scalar = 0;
        // Moves `index` on even over malformed bytes, so the loop always ends; such bytes give a
        // negative scalar and are shown as U+FFFD.
        U8_NEXT(bytes, index, length, scalar);
        if (scalar < 0) {
            appendScalar(out, 0xFFFD);
            continue;
        }
        const auto type = u_charType(scalar);
        // Format characters include invisible ones such as direction overrides, which could
        // reorder the text around them. Line breaks are control characters and vanish without a
        // space: "A\nB" becomes "AB".
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR)
            continue;
        appendScalar(out, scalar);
    }
    return out;
}

// A finite, non-negative number of microseconds as seconds.
std::optional<double> seconds(const std::optional<double>& microseconds, bool allowZero) {
    if (!microseconds || !std::isfinite(*microseconds))
        return std::nullopt;
    // Zero is a real position, the start of a track, but as a length it tells nothing, so parse()
    // allows it only for the former.
    if (*microseconds < 0 || (!allowZero && *microseconds == 0))
        return std::nullopt;
    return *microseconds / 1'000'000.0;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) {
        // Testing the output rather than the index keeps an empty first name from leaving a
        // leading comma: {"", "A"} gives "A".
        if (!out.empty())
            out += ", ";
        out += part;
    }
    return out;
}

// Spotify covers must be web addresses on the given host; the other slot may only name local
// files. An address that fails its check is dropped while the rest of the record is kept.
std::optional<std::string> artworkFor(MediaPlayer player, const std::optional<std::string>& artUrl,
                                      const ArtworkHost& host) {
    if (!artUrl)
        return std::nullopt;
    if (player == MediaPlayer::spotify)
        return now_playing::artworkURL(*artUrl, host);
    if (!now_playing::artworkFile(*artUrl))
        return std::nullopt;
    // Returns the file URL itself, not the decoded path, so whoever opens it needs artworkFile()
    // again.
    return trimSpacesAndTabs(*artUrl);
}

} // namespace now_playing_detail

// Only the three texts are cleaned here. Artwork, position and duration are stored as given, so
// callers must check them first, as parse() does.
NowPlaying NowPlaying::make(MediaPlayer player, State state, std::string_view title, std::string_view artist,
                            std::string_view album, std::optional<std::string> artworkURL,
                            std::optional<double> position, std::optional<double> duration) {
    NowPlaying record;
    record.player = player;
    record.state = state;
    record.title = clean(title);
    record.artist = clean(artist);
    record.album = clean(album);
    record.artworkURL = std::move(artworkURL);
    record.position = position;
    record.duration = duration;
    return record;
}

// The order matters: removing invisible characters first lets the trim reach spaces that stood
// behind them, and the length is counted on what remains. The marks limit comes last because one
// character can carry many combining marks.
std::string NowPlaying::clean(std::string_view text) {
    return MarkLimit::cut(graphemePrefix(
        trimSpacesAndTabs(now_playing_detail::withoutControlCharacters(text)), kMaxTextCharacters));
}

namespace now_playing {

std::optional<std::string> artworkURL(std::string_view text, const ArtworkHost& host) {
    const std::string trimmed = trimSpacesAndTabs(text);
    const std::string prefix = host.scheme + "://" + host.authority();
    // An exact, case-sensitive match, so a scheme or host in capitals is refused.
    if (!trimmed.starts_with(prefix))
        return std::nullopt;
    // The authority must end right after the expected one: a path, or nothing at all.
    const std::string_view rest = std::string_view(trimmed).substr(prefix.size());
    // With the default host, "i.scdn.co.example" leaves a rest starting with "." and an added port
    // one starting with ":"; both are refused.
    if (!rest.empty() && rest.front() != '/')
        return std::nullopt;
    if (rest.find('?') != std::string_view::npos)
        return std::nullopt;
    const auto parts = parseUrl(trimmed);
    // Checks the parsed parts as well as the raw text, so a user name, password or other port is
    // refused however it was written.
    if (!parts || !parts->user.empty() || !parts->password.empty() || parts->port != host.port)
        return std::nullopt;
    return trimmed;
}

std::optional<std::filesystem::path> artworkFile(std::string_view text) {
    const std::string trimmed = trimSpacesAndTabs(text);
    std::string_view rest = trimmed;
    if (rest.starts_with("file://localhost/"))
        rest.remove_prefix(std::string_view("file://localhost").size());
    else if (rest.starts_with("file:///"))
        rest.remove_prefix(std::string_view("file://").size());
    else
        return std::nullopt;
    // Tested before decoding, so a file name may still hold an escaped question mark: "/a%3Fb.png"
    // becomes "/a?b.png".
    if (rest.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    const auto decoded = percentDecode(rest);
    // A decoded zero byte would end the path early in system calls, which would then open a
    // different file from the one named.
    if (!decoded || decoded->find('\0') != std::string::npos)
        return std::nullopt;
    std::filesystem::path path(*decoded);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

} // namespace now_playing

const char* NowPlaying::rawValue(State state) {
    switch (state) {
    case State::playing:
        return "playing";
    case State::paused:
        return "paused";
    case State::stopped:
        return "stopped";
    }
    return "stopped";
}

std::optional<NowPlaying::State> NowPlaying::stateFromText(std::string_view text) {
    std::string lower(text);
    // Lowers ASCII letters only, so the result does not depend on the locale; "Playing" then
    // matches rawValue()'s "playing".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    for (const State state : {State::playing, State::paused, State::stopped}) {
        if (lower == rawValue(state))
            return state;
    }
    return std::nullopt;
}

namespace now_playing {

std::optional<int> volumePercent(double volume) {
    // Must come before the rounding: clamp() passes NaN through, and lround() has no defined
    // result for it.
    if (!std::isfinite(volume))
        return std::nullopt;
    // 0.346 gives 35 and 1.4 gives 100.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0));
}

std::optional<PlayerStatus> parse(MediaPlayer player, const MprisProperties& properties,
                                  const ArtworkHost& host) {
    using namespace now_playing_detail;
    if (!properties.playbackStatus)
        return std::nullopt;
    const auto state = NowPlaying::stateFromText(*properties.playbackStatus);
    if (!state)
        return std::nullopt;
    PlayerStatus status;
    // A stopped player yields a record with empty texts and no volume, even if it still reports
    // its last track.
    if (*state == NowPlaying::State::stopped) {
        status.playing = NowPlaying::make(player, *state, "", "", "");
        return status;
    }
    status.playing = NowPlaying::make(
        player, *state, properties.title.value_or(""),
        properties.artists ? joined(*properties.artists) : std::string(), properties.album.value_or(""),
        artworkFor(player, properties.artUrl, host), seconds(properties.positionMicroseconds, true),
        seconds(properties.lengthMicroseconds, false));
    if (properties.volume)
        status.volume = volumePercent(*properties.volume);
    return status;
}

std::optional<NowPlaying> fromSignal(MediaPlayer player, const MprisProperties& properties,
                                     const ArtworkHost& host) {
    auto status = parse(player, properties, host);
    if (!status)
        return std::nullopt;
    // MPRIS does not announce position changes in its property signals, so a position found here
    // may be out of date.
    status->playing.position.reset();
    return status->playing;
}

} // namespace now_playing

} // namespace quillbrook
