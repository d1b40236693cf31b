/*
 * Maps each player slot to its stable text and default title, and reads the text back by comparing
 * it with rawValue().
 */
#include "core/media/MediaPlayer.h"

namespace quillbrook {

const char* rawValue(MediaPlayer player) {
    switch (player) {
    case MediaPlayer::spotify:
        return "spotify";
    case MediaPlayer::music:
        return "music";
    }
    return "music";
}

std::optional<MediaPlayer> mediaPlayerFromRawValue(std::string_view raw) {
    for (const MediaPlayer player : kAllMediaPlayers) {
        // Compares contents exactly, so "Spotify" with a capital finds nothing.
        if (raw == rawValue(player))
            return player;
    }
    return std::nullopt;
}

const char* defaultTitle(MediaPlayer player) {
    switch (player) {
    case MediaPlayer::spotify:
        return "Spotify";
    case MediaPlayer::music:
        return "Music";
    }
    return "Music";
}

} // namespace quillbrook
