#pragma once

#include "core/base/Date.h"
#include "core/media/NowPlaying.h"

#include <optional>
#include <string>

namespace quillbrook {

class MediaController;

// What the now-playing strip shows, decided without widgets.
struct NowPlayingStripContent {
    // False: the strip is empty and takes no space.
    bool visible = false;
    // The record's texts; an empty one is replaced by the player's name.
    std::string title;
    std::string artist;
    // The middle button shows pause (label "Pause") while playing, else play ("Play").
    bool playing = false;
    // The bar's fill, 0…1; absent: no bar (no duration above 0, or no position).
    std::optional<double> progress;
    // The permission message, already formatted.
    std::optional<std::string> message;

    bool operator==(const NowPlayingStripContent&) const = default;
};

namespace now_playing_view {

// Localisation keys of the strip.
inline constexpr const char* kAccessibleName = "Now playing";
inline constexpr const char* kPreviousLabel = "Previous track";
inline constexpr const char* kNextLabel = "Next track";
inline constexpr const char* kPlayLabel = "Play";
inline constexpr const char* kPauseLabel = "Pause";

NowPlayingStripContent stripContent(bool enabled, bool previewing, const std::optional<NowPlaying>& record,
                                    std::optional<double> position, const std::optional<std::string>& message,
                                    const std::string& playerTitle);
NowPlayingStripContent stripContent(const MediaController& media, Date now);

// The notch glyph is active (animated waveform) only while media control is on and the shown
// record is playing; otherwise it is the code symbol.
bool glyphActive(bool enabled, const std::optional<NowPlaying>& record);
bool glyphActive(const MediaController& media);

} // namespace now_playing_view

} // namespace quillbrook
