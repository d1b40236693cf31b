#pragma once

#include <string>

namespace quillbrook {

// One short line of the collapsed notch that says what changed, with its tone.
struct Headline {
    enum class Tone { progress, success, failure };

    std::string text; // the whole line as shown
    Tone tone = Tone::progress;

    bool operator==(const Headline&) const = default;
};

} // namespace quillbrook
