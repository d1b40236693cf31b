#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The two player slots the media controller shows, in the order it visits them. Spotify is the
// MPRIS name "org.mpris.MediaPlayer2.spotify"; "music" is whichever other MPRIS player holds the
// second slot (see MprisNames).
enum class MediaPlayer { spotify, music };

inline constexpr std::array<MediaPlayer, 2> kAllMediaPlayers{MediaPlayer::spotify, MediaPlayer::music};

// "spotify" or "music".
const char* rawValue(MediaPlayer player);
std::optional<MediaPlayer> mediaPlayerFromRawValue(std::string_view raw);

// The name shown to the user when the player gives none of its own: "Spotify" or "Music".
const char* defaultTitle(MediaPlayer player);

} // namespace quillbrook
