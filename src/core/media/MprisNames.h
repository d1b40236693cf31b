#pragma once

#include "core/media/MediaPlayer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Bus names of MPRIS media players and which of them fills each slot.
namespace mpris {

inline constexpr const char* kNamePrefix = "org.mpris.MediaPlayer2.";
inline constexpr const char* kSpotifyName = "org.mpris.MediaPlayer2.spotify";
inline constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// True for "org.mpris.MediaPlayer2.<something>".
bool isPlayerName(std::string_view busName);

// The name that holds the second ("music") slot: the first MPRIS player name other than
// Spotify's in sorted order; nothing when there is none.
std::optional<std::string> musicSlotName(std::vector<std::string> busNames);

} // namespace mpris

} // namespace quillbrook
