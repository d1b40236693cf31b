#pragma once

#include <string>

namespace quillbrook {

// Plays short sounds held in memory. A sound given while another plays replaces it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // `wav` is a complete 16-bit PCM WAV file; `volume` is 0…1. Returns false when the sound
    // cannot be played at all (no output device); the caller drops the cue silently.
    virtual bool play(const std::string& wav, double volume) = 0;
};

} // namespace quillbrook
