/*
 * Recognises MPRIS bus names and picks the holder of the second slot in one pass that keeps the
 * best candidate so far.
 */
#include "core/media/MprisNames.h"

#include <algorithm>

namespace quillbrook::mpris {

bool isPlayerName(std::string_view busName) {
    const std::string_view prefix(kNamePrefix);
    // The bare prefix with nothing after it is refused.
    return busName.size() > prefix.size() && busName.starts_with(prefix);
}

std::optional<std::string> musicSlotByActivity(std::vector<PlayerActivity> players) {
    const PlayerActivity* best = nullptr;
    // Playing beats not playing, a later time beats an earlier one or none, and then the name.
    const auto before = [](const PlayerActivity& a, const PlayerActivity& b) {
        if (a.playing != b.playing)
            return a.playing;
        // A player without a time counts as -1e300, so any real time beats it; equal times fall
        // through to the name.
        if (a.lastPlayed != b.lastPlayed)
            return a.lastPlayed.value_or(-1e300) > b.lastPlayed.value_or(-1e300);
        return a.busName < b.busName;
    };
    for (const PlayerActivity& player : players) {
        if (!isPlayerName(player.busName) || player.busName == kSpotifyName)
            continue;
        if (best == nullptr || before(player, *best))
            best = &player;
    }
    if (best == nullptr)
        return std::nullopt;
    return best->busName;
}

std::optional<std::string> musicSlotName(std::vector<std::string> busNames) {
    std::vector<PlayerActivity> players;
    players.reserve(busNames.size());
    // With nobody playing and no times, the comparison is decided by name alone.
    for (auto& name : busNames)
        players.push_back({std::move(name), false, std::nullopt});
    return musicSlotByActivity(std::move(players));
}

} // namespace quillbrook::mpris
