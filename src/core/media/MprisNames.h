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

// What is known of one player's playback, for choosing the second slot.
struct PlayerActivity {
    std::string busName;
    bool playing = false;
    // When it last started or stopped playing (any steady count of seconds); nothing when it has
    // not played since it was first seen.
    std::optional<double> lastPlayed;
};

// The name that holds the second ("music") slot among the MPRIS players other than Spotify: the
// one playing (the latest to start when several are), else the one that played last, else the
// first name in sorted order; nothing when there is none.
std::optional<std::string> musicSlotByActivity(std::vector<PlayerActivity> players);
// The same without anything known of playback: the first name in sorted order.
std::optional<std::string> musicSlotName(std::vector<std::string> busNames);

} // namespace mpris

} // namespace quillbrook
