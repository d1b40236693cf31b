#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What an MPRIS player reported on its Player interface, read into plain values. A property the
// player did not send, or sent with a type that does not fit, is absent.
struct MprisProperties {
    std::optional<std::string> playbackStatus; // "Playing", "Paused", "Stopped"
    std::optional<double> volume;              // 0…1 by the MPRIS specification; players send more
    std::optional<double> positionMicroseconds;
    // Metadata
    std::optional<std::string> title;                // xesam:title
    std::optional<std::vector<std::string>> artists; // xesam:artist
    std::optional<std::string> album;                // xesam:album
    std::optional<double> lengthMicroseconds;        // mpris:length
    std::optional<std::string> artUrl;               // mpris:artUrl
};

} // namespace quillbrook
