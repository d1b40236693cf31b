#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The four synthesised sounds, in their listing order.
enum class SoundCue { info, success, failure, focus };

namespace SoundCues {

const std::vector<SoundCue>& allCases();
std::string rawValue(SoundCue cue);
std::optional<SoundCue> fromRawValue(const std::string& raw);

// The cue's complete WAV file (44.1 kHz, mono, signed 16-bit little-endian). The same bytes on every call.
std::string audioData(SoundCue cue);

inline constexpr int kSampleRate = 44100;
inline constexpr std::size_t kWavHeaderSize = 44;

} // namespace SoundCues
} // namespace quillbrook
