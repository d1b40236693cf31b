#pragma once

#include "app/platform/AudioOutput.h"
#include "core/sound/SoundCue.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook::test {

// An audio output that remembers which cues it was given, in order.
class CueRecorder : public AudioOutput {
public:
    bool play(const std::string& wav, double) override {
        for (const SoundCue cue : SoundCues::allCases()) {
            if (SoundCues::audioData(cue) == wav) {
                cues.push_back(cue);
                return true;
            }
        }
        cues.push_back(std::nullopt);
        return true;
    }

    // Nothing for a sound that is none of the cues.
    std::vector<std::optional<SoundCue>> cues;
};

} // namespace quillbrook::test
