/*
 * Draws a faint circle with a stronger arc turning clockwise over it; the arc's place comes from
 * the time elapsed at each paint, so a skipped frame does not slow the turn.
 */
#include "gui/design/ProgressSpinner.h"

#include "app/design/Palette.h"
#include "gui/design/AnimationTimeline.h"
#include "gui/design/ViewColors.h"

#include <QPainter>

namespace quillbrook {

ProgressSpinner::ProgressSpinner(int side, QWidget* parent)
    : QWidget(parent), m_timeline(new AnimationTimeline(this)) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clock.start();
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(ViewColors::resolve(this, Palette::secondary(), 0.25), 1.6));
    painter.drawEllipse(box);
    // One turn a second, counted from when the spinner was made.
    const int angle = -static_cast<int>((m_clock.elapsed() % 1000) * 360 / 1000) * 16;
    painter.setPen(QPen(ViewColors::resolve(this, Palette::secondary()), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree counter-clockwise from three o'clock: at 250 ms `angle` is
    // -1440, so the arc leads at three o'clock and trails 100 degrees behind.
    painter.drawArc(box, angle + 90 * 16, 100 * 16);
}

} // namespace quillbrook
