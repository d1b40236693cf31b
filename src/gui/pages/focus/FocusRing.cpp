/*
 * Draws a ring whose arc end is worked out from a clock whenever it is painted, not stepped frame
 * by frame. setArc records where a move starts, where it ends and when it began; shownFraction
 * turns those three into the share for the present moment. setArc also switches the timeline on,
 * and paintEvent switches it off again once the move is over. The texts take their own path
 * through setTexts and do not touch the move.
 */
#include "gui/pages/focus/FocusRing.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/AnimationTimeline.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace focus_ring_detail {

double monotonicSeconds() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

ColorPair arcColor(Tone tone) {
    return tone == Tone::accent ? Palette::accent() : toneColor(tone);
}

} // namespace focus_ring_detail

FocusRing::FocusRing(QWidget* parent, Clock clock)
    : QWidget(parent), m_clock(clock ? std::move(clock) : Clock(focus_ring_detail::monotonicSeconds)),
      m_timeline(new AnimationTimeline(this)) {
    m_timeline->setWanted(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FocusRing::sizeHint() const {
    const int side = static_cast<int>(Metrics::scaled(Metrics::isCompact() ? 116 : 150));
    return {side, side};
}

double FocusRing::shownFraction() const {
    // Until the first setArc this is the initial target of 1, a full ring.
    if (!m_placed)
        return m_to;
    // The clamp holds the arc at its target once the time is up. From 0.50 to 0.40, a quarter of a
    // second in, the share is 0.475.
    const double progress = std::clamp((m_clock() - m_start) / kTravelSeconds, 0.0, 1.0);
    return m_from + (m_to - m_from) * progress;
}

bool FocusRing::isMoving() const {
    return m_placed && m_from != m_to && m_clock() - m_start < kTravelSeconds;
}

void FocusRing::setArc(double fraction, Tone tone) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    // The tone changes at once, and asks for its own repaint because an unchanged share returns
    // early below.
    if (m_tone != tone) {
        m_tone = tone;
        update();
    }
    if (!m_placed) {
        // The first share is drawn as it is; only changes move.
        m_placed = true;
        m_from = m_to = fraction;
        // Backdating the start by a whole travel time makes the move count as finished already.
        m_start = m_clock() - kTravelSeconds;
        update();
        return;
    }
    // Repeating the target must not restart a move that is still under way.
    if (fraction == m_to)
        return;
    // Read before the target and start are overwritten, since it depends on both. Interrupted
    // halfway from 0.8 to 0.6, the next move starts at 0.7, so the arc does not jump.
    m_from = shownFraction();
    m_to = fraction;
    m_start = m_clock();
    m_timeline->setWanted(true);
    update();
}

void FocusRing::setTexts(const QString& time, const QString& status, bool completed) {
    // The completed flag counts as well, since it alters the time's size and colour even when both
    // texts stay the same.
    if (time == m_time && status == m_status && completed == m_completed)
        return;
    m_time = time;
    m_status = status;
    m_completed = completed;
    AccessibleName::set(this, time + QLatin1Char(' ') + status);
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    using namespace focus_ring_detail;
    const double fraction = shownFraction();
    if (!isMoving())
        m_timeline->setWanted(false);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // The pen is 6 wide and centred on its path, so an inset of 3 keeps the whole stroke inside
    // the widget.
    const QRectF circle((width() - side) / 2 + 3, (height() - side) / 2 + 3, side - 6, side - 6);
    QPen track(ViewColors::resolve(this, Palette::stroke()), 6, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(track);
    painter.drawEllipse(circle);
    const QColor color = ViewColors::resolve(this, arcColor(m_tone));
    // At zero the round caps could still leave a dot at the top, so nothing is drawn.
    if (fraction > 0) {
        QPen arc(color, 6, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(arc);
        // From the top, clockwise: Qt counts angles counter-clockwise in sixteenths of a degree.
        painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
    }
    const bool compact = Metrics::isCompact();
    QFont timeFont = ViewFonts::system(m_completed ? (compact ? 28 : 34) : (compact ? 24 : 30), QFont::Light);
    QFont statusFont = ViewFonts::system(11, QFont::Medium);
    const QFontMetricsF timeMetrics(timeFont);
    const QFontMetricsF statusMetrics(statusFont);
    // Both lines and the gap of 4 are centred as one block.
    const double total = timeMetrics.height() + 4 + statusMetrics.height();
    double y = (height() - total) / 2;
    painter.setFont(timeFont);
    painter.setPen(m_completed ? color : ViewColors::resolve(this, Palette::primary()));
    painter.drawText(QRectF(0, y, width(), timeMetrics.height()), Qt::AlignCenter, m_time);
    y += timeMetrics.height() + 4;
    painter.setFont(statusFont);
    painter.setPen(color);
    painter.drawText(QRectF(0, y, width(), statusMetrics.height()), Qt::AlignCenter, m_status);
}

} // namespace quillbrook
