#pragma once

#include "app/design/Tone.h"
#include "core/base/Date.h"

#include <string>

namespace quillbrook {

// A short text shown on the notch for a few seconds.
struct NotchAlert {
    std::string text;
    Tone tone = Tone::neutral;
    Date shownAt;

    bool operator==(const NotchAlert&) const = default;
};

} // namespace quillbrook
