#pragma once

#include "core/media/ArtworkHost.h"
#include "core/media/MediaPlayer.h"
#include "core/media/MprisProperties.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The record of one player's current track. Texts are always clean: no control or format
// characters, no blanks at either end, at most 120 user-perceived characters, each within the
// marks limit (`MarkLimit`).
struct NowPlaying {
    enum class State { playing, paused, stopped };

    MediaPlayer player = MediaPlayer::spotify;
    State state = State::stopped;
    std::string title;
    std::string artist;
    std::string album;
    // Cover address; only one that passed the artwork rule of its player.
    std::optional<std::string> artworkURL;
    // Seconds into the track when the record was read.
    std::optional<double> position;
    // Length of the track in seconds, above 0.
    std::optional<double> duration;

    static constexpr std::size_t kMaxTextCharacters = 120;

    // The field-by-field constructor: cleans title, artist and album, stores the rest as given.
    static NowPlaying make(MediaPlayer player, State state, std::string_view title, std::string_view artist,
                           std::string_view album, std::optional<std::string> artworkURL = std::nullopt,
                           std::optional<double> position = std::nullopt,
                           std::optional<double> duration = std::nullopt);

    bool isPlaying() const { return state == State::playing; }
    bool operator==(const NowPlaying&) const = default;

    // Drops control and format characters (Unicode Cc and Cf), trims blanks and other space
    // separators at both ends and keeps the first 120 user-perceived characters, each cut to the
    // marks limit.
    static std::string clean(std::string_view text);

    // "playing", "paused", "stopped"
    static const char* rawValue(State state);
    // Lower-cases the text (ASCII) and matches it against the three raw values.
    static std::optional<State> stateFromText(std::string_view text);
};

// A player's full state read with Properties.GetAll: the record and the volume 0…100.
struct PlayerStatus {
    NowPlaying playing;
    std::optional<int> volume;
};

namespace now_playing {

// The Spotify cover rule: the trimmed text is `host.scheme` + "://" + exactly `host`'s
// authority (so no user, password or other port), then a path, and no query. Case-sensitive.
std::optional<std::string> artworkURL(std::string_view text,
                                      const ArtworkHost& host = ArtworkHost::spotify());

// The other players' cover rule: a local "file://" URL ("file:///path" or
// "file://localhost/path") without query or fragment whose decoded path is absolute. Gives the path.
std::optional<std::filesystem::path> artworkFile(std::string_view text);

// The record and volume of a GetAll reply (or of the merged properties of a player). Nothing when
// the playback status is missing or not one of the three. A stopped player gives a stopped
// record with empty texts and no volume. Volume 0…1 becomes 0…100 (rounded, clamped); position and
// length are microseconds (a negative position, a length not above 0, or a value that is not
// finite counts as none); artists are joined with ", "; the cover address passes the rule of
// its player (https on `host` for Spotify, a local file for the others).
std::optional<PlayerStatus> parse(MediaPlayer player, const MprisProperties& properties,
                                  const ArtworkHost& host = ArtworkHost::spotify());

// The record a change signal gives: as parse(), without position (players never signal it) and
// without volume.
std::optional<NowPlaying> fromSignal(MediaPlayer player, const MprisProperties& properties,
                                     const ArtworkHost& host = ArtworkHost::spotify());

// Volume 0…1 as 0…100: rounded, clamped; nothing when not finite.
std::optional<int> volumePercent(double volume);

} // namespace now_playing

} // namespace quillbrook
