/*
 * Gives a command's MPRIS member name and its volume as a fraction.
 */
#include "core/media/MediaCommand.h"

#include <algorithm>

namespace quillbrook {

const char* MediaCommand::mprisMember() const {
    switch (kind) {
    case Kind::volume:
        return "Volume";
    case Kind::playPause:
        return "PlayPause";
    case Kind::next:
        return "Next";
    case Kind::previous:
        return "Previous";
    }
    return "PlayPause";
}

double MediaCommand::mprisVolume() const {
    // Dividing by 100.0 avoids integer division: 35 gives 0.35, 150 gives 1.0.
    return std::clamp(level, 0, 100) / 100.0;
}

} // namespace quillbrook
