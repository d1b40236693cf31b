#pragma once

#include "app/platform/AudioOutput.h"
#include "core/sound/SoundCue.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quillbrook {

// Decides whether a sound cue may play and hands it to the audio output. Audio is synthesised
// once per cue and kept.
class SoundPlayer {
public:
    using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

    explicit SoundPlayer(std::shared_ptr<AudioOutput> output, MonotonicClock clock = nullptr);

    bool enabled = true;
    // 0…1; values outside (or not finite) are clamped where the cue is played.
    double volume = 0.5;
    std::function<bool()> isQuiet = [] { return false; };

    // Plays the cue unless switched off, inaudible, within quiet hours or within one second of the
    // previous cue (measured on a monotonic clock, so wall-clock changes cannot silence cues).
    void play(SoundCue cue);
    // Plays the cue for the settings, ignoring the switch, the quiet hours and the gap.
    void preview(SoundCue cue);

private:
    std::shared_ptr<AudioOutput> m_output;
    MonotonicClock m_clock;
    std::optional<std::chrono::steady_clock::time_point> m_lastPlayed;
    std::map<SoundCue, std::string> m_audio;
};

} // namespace quillbrook
