#include "gui/mascot/BlobPacing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillbrook {
namespace blob_pacing_detail {

struct Span {
    double start; // fractions of the cycle
    double end;
};

// The eyes close and reopen in the last 2.8 % of each 4.8-second cycle.
constexpr double kBlinkCycle = 4.8;
constexpr std::array<Span, 1> kBlinks = {{{0.972, 1.0}}};
// Five darts of 1.5 % of the 5.6-second cycle each, and the slide back to the centre at its end.
constexpr double kDartCycle = 5.6;
constexpr std::array<Span, 6> kDarts = {
    {{0.15, 0.165}, {0.31, 0.325}, {0.47, 0.485}, {0.63, 0.645}, {0.79, 0.805}, {0.985, 1.0}}};

template <std::size_t N>
bool overlaps(const std::array<Span, N>& spans, double cycle, double from, double to) {
    from = std::max(from, 0.0);
    to = std::max(to, from);
    const double first = std::floor(from / cycle);
    for (double n = first; n * cycle <= to; n += 1)
        for (const Span& span : spans)
            if ((n + span.start) * cycle < to && (n + span.end) * cycle > from)
                return true;
    return false;
}

template <std::size_t N> double nextStart(const std::array<Span, N>& spans, double cycle, double clock) {
    const double first = std::floor(std::max(clock, 0.0) / cycle);
    for (double n = first;; n += 1)
        for (const Span& span : spans)
            if ((n + span.start) * cycle > clock)
                return (n + span.start) * cycle;
}

double distance(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

} // namespace blob_pacing_detail

long long BlobPacing::tick(double clock) {
    // Some slack: a clock meant to sit on a tick may land just below it (a wall-clock date in
    // seconds since 1970 holds about a quarter of a microsecond).
    return static_cast<long long>(std::floor(std::max(clock, 0.0) / kFrameSeconds + 1e-3));
}

bool BlobPacing::blinking(double from, double to) {
    return blob_pacing_detail::overlaps(blob_pacing_detail::kBlinks, blob_pacing_detail::kBlinkCycle, from,
                                        to);
}

bool BlobPacing::darting(double from, double to) {
    return blob_pacing_detail::overlaps(blob_pacing_detail::kDarts, blob_pacing_detail::kDartCycle, from, to);
}

double BlobPacing::nextBlink(double clock) {
    return blob_pacing_detail::nextStart(blob_pacing_detail::kBlinks, blob_pacing_detail::kBlinkCycle, clock);
}

double BlobPacing::nextDart(double clock) {
    return blob_pacing_detail::nextStart(blob_pacing_detail::kDarts, blob_pacing_detail::kDartCycle, clock);
}

bool BlobPacing::settled(const BlobPose& pose, const BlobPose& target) {
    const std::array<double, 11> a = {pose.esx,  pose.esy,   pose.tilt, pose.edy,   pose.edx, pose.esx2,
                                      pose.esy2, pose.tilt2, pose.edy2, pose.shake, pose.bdy};
    const std::array<double, 11> b = {target.esx,  target.esy,   target.tilt, target.edy,
                                      target.edx,  target.esx2,  target.esy2, target.tilt2,
                                      target.edy2, target.shake, target.bdy};
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) >= kSettled)
            return false;
    return true;
}

bool BlobPacing::moving(const Frame& frame) {
    if (frame.waving || !settled(frame.pose, frame.target))
        return true;
    // The jitter steps four times in 0.112 seconds for as long as the pose shakes.
    if (std::abs(frame.pose.shake) >= kSettled)
        return true;
    const bool wandering = frame.look.x() == 0 && frame.look.y() == 0 && !frame.pointer;
    if (frame.pointer ? blob_pacing_detail::distance(frame.look, *frame.pointer) >= kSettled : !wandering)
        return true;
    const double next = tickClock(tick(frame.clock) + 1);
    return blinking(frame.clock, next) || (wandering && darting(frame.clock, next));
}

double BlobPacing::nextFrame(const Frame& frame) {
    const long long now = tick(frame.clock);
    if (moving(frame))
        return tickClock(now + 1);
    const long long rest = now + static_cast<long long>(std::lround(kRestSeconds / kFrameSeconds));
    double change = nextBlink(frame.clock);
    if (frame.look.x() == 0 && frame.look.y() == 0 && !frame.pointer)
        change = std::min(change, nextDart(frame.clock));
    // The first tick after a blink or dart begins shows it.
    return tickClock(std::max(std::min(rest, tick(change) + 1), now + 1));
}

} // namespace quillbrook
