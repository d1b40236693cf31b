/*
 * Filters cue requests by switch, level, quiet hours and spacing, then plays audio from a per-cue
 * cache. preview goes through play by briefly overriding the settings play reads, so both share
 * one gap timer and one cache.
 */
#include "app/sound/SoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

SoundPlayer::SoundPlayer(std::shared_ptr<AudioOutput> output, MonotonicClock clock)
    : m_output(std::move(output)), m_clock(std::move(clock)) {
    if (!m_clock)
        m_clock = [] { return std::chrono::steady_clock::now(); };
}

void SoundPlayer::play(SoundCue cue) {
    const double level = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.5;
    if (!enabled || level <= 0.01 || isQuiet())
        return;
    const auto now = m_clock();
    if (m_lastPlayed && now - *m_lastPlayed <= std::chrono::seconds(1))
        return;
    m_lastPlayed = now;
    auto it = m_audio.find(cue);
    if (it == m_audio.end())
        it = m_audio.emplace(cue, SoundCues::audioData(cue)).first;
    if (m_output)
        m_output->play(it->second, level);
}

void SoundPlayer::preview(SoundCue cue) {
    // Lifts the gap for this cue; an audible preview is stamped by play in turn, and so holds back
    // cues in the next second.
    m_lastPlayed.reset();
    const auto quiet = isQuiet;
    const bool wasEnabled = enabled;
    isQuiet = [] { return false; };
    enabled = true;
    play(cue);
    isQuiet = quiet;
    enabled = wasEnabled;
}

} // namespace quillbrook
