#include "core/media/MprisNames.h"

#include <algorithm>

namespace quillbrook::mpris {

bool isPlayerName(std::string_view busName) {
    const std::string_view prefix(kNamePrefix);
    return busName.size() > prefix.size() && busName.starts_with(prefix);
}

std::optional<std::string> musicSlotName(std::vector<std::string> busNames) {
    std::sort(busNames.begin(), busNames.end());
    for (auto& name : busNames) {
        if (isPlayerName(name) && name != kSpotifyName)
            return std::move(name);
    }
    return std::nullopt;
}

} // namespace quillbrook::mpris
