/*
 * Synthesises each cue as a complete WAV file in memory. audioData takes the cue's notes, sizes a
 * silent buffer to the last note's end, adds each note's decaying tone to it, then writes the
 * header and the samples. The reverse name lookup searches allCases through rawValue, so a new cue
 * has to be added to that list as well as to the switches.
 */
#include "core/sound/SoundCue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillbrook::SoundCues {
namespace sound_cue_detail {

struct Note {
    double frequency;
    double start;
    double duration;
    double gain;
};

std::vector<Note> notesOf(SoundCue cue) {
    switch (cue) {
    case SoundCue::info:
        return {{1046.5, 0.0, 0.16, 0.7}};
    case SoundCue::success:
        return {{659.25, 0.0, 0.18, 0.75}, {987.77, 0.1, 0.28, 0.6}};
    case SoundCue::failure:
        return {{392.0, 0.0, 0.22, 0.8}, {293.66, 0.14, 0.34, 0.7}};
    case SoundCue::focus:
        return {{523.25, 0.0, 0.2, 0.7}, {659.25, 0.13, 0.22, 0.7}, {783.99, 0.26, 0.42, 0.75}};
    }
    return {};
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace sound_cue_detail

const std::vector<SoundCue>& allCases() {
    static const std::vector<SoundCue> cases = {SoundCue::info, SoundCue::success, SoundCue::failure,
                                                SoundCue::focus};
    return cases;
}

std::string rawValue(SoundCue cue) {
    switch (cue) {
    case SoundCue::info:
        return "info";
    case SoundCue::success:
        return "success";
    case SoundCue::failure:
        return "failure";
    case SoundCue::focus:
        return "focus";
    }
    return "info";
}

std::optional<SoundCue> fromRawValue(const std::string& raw) {
    for (const SoundCue cue : allCases()) {
        if (rawValue(cue) == raw)
            return cue;
    }
    return std::nullopt;
}

std::string audioData(SoundCue cue) {
    using namespace sound_cue_detail;
    const std::vector<Note> notes = notesOf(cue);
    const double rate = kSampleRate;
    double length = 0;
    for (const Note& note : notes)
        length = std::max(length, note.start + note.duration);
    // Leaves a short silence after the last note. The notes of success end at 0.18 and 0.38
    // seconds, so its buffer covers 0.43 seconds, about 18,963 samples.
    length += 0.05;
    const auto sampleCount = static_cast<std::size_t>(length * rate);
    std::vector<std::int16_t> samples(sampleCount, 0);

    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.start * rate);
        const auto count = static_cast<std::size_t>(note.duration * rate);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t index = first + i;
            if (index >= sampleCount)
                continue;
            const double t = static_cast<double>(i) / rate;
            // Rises from 0 to 1 over the first 6 milliseconds, so the note fades in.
            const double attack = std::min(t / 0.006, 1.0);
            // The time constant scales with the note's length, so every note has decayed to about
            // 4% (exp(-3.125)) at its end, whatever its duration.
            const double decay = std::exp(-t / (note.duration * 0.32));
            const double wave =
                std::sin(2 * M_PI * note.frequency * t) + 0.18 * std::sin(4 * M_PI * note.frequency * t);
            const double value = note.gain * (attack * (decay * wave)) * 0.22;
            // Notes can overlap, as those of success do from 0.1 to 0.18 seconds, so the stored
            // sample is turned back to the -1 to 1 scale and added before clamping.
            const double mixed = value + static_cast<double>(samples[index]) / 32767.0;
            samples[index] = mixed >= 1.0 ? std::int16_t{32767}
                                          : static_cast<std::int16_t>(std::max(mixed, -1.0) * 32767.0);
        }
    }

    const auto dataSize = static_cast<std::uint32_t>(sampleCount * 2);
    std::string out;
    out.reserve(kWavHeaderSize + dataSize);
    out += "RIFF";
    // The RIFF size leaves out the 8 bytes up to and including itself: 44 header bytes less 8 is
    // 36.
    appendLittleEndian(out, dataSize + 36, 4);
    out += "WAVE";
    out += "fmt ";
    appendLittleEndian(out, 16, 4);
    // PCM, one channel, then the rate, bytes per second (44100 × 2), bytes per frame and bits per
    // sample. The rate is a literal here, so a change to kSampleRate has to be repeated in these
    // fields.
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, 44100, 4);
    appendLittleEndian(out, 88200, 4);
    appendLittleEndian(out, 2, 2);
    appendLittleEndian(out, 16, 2);
    out += "data";
    appendLittleEndian(out, dataSize, 4);
    for (const std::int16_t sample : samples)
        appendLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

} // namespace quillbrook::SoundCues
