#pragma once

#include <string>

namespace quillbrook {

// A short line about what changed between two snapshots, with the tone it reports.
struct Headline {
    enum class Tone { progress, success, failure };

    std::string text;
    Tone tone = Tone::progress;

    bool operator==(const Headline&) const = default;
};

} // namespace quillbrook
