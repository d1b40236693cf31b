#include "gui/mascot/NotchAlertView.h"

#include "app/design/Tone.h"
#include "gui/design/AnimationTimeline.h"
#include "gui/design/ViewFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillbrook {

NotchAlertView::NotchAlertView(const NotchAlert& alert, double width, std::function<Date()> now,
                               QWidget* parent)
    : QWidget(parent), m_alert(alert), m_text(QString::fromStdString(alert.text)), m_width(width),
      m_now(std::move(now)), m_font(textFont()), m_motion(width, 0), m_timeline(new AnimationTimeline(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    remeasure();
}

QColor NotchAlertView::color(Tone tone) {
    return notchToneColor(tone);
}

QFont NotchAlertView::textFont() {
    return ViewFonts::system(11, QFont::Medium);
}

void NotchAlertView::setAlert(const NotchAlert& alert) {
    m_alert = alert;
    m_text = QString::fromStdString(alert.text);
    remeasure();
}

void NotchAlertView::setViewWidth(double width) {
    m_width = width;
    remeasure();
}

void NotchAlertView::remeasure() {
    // Measured once per change, never per frame.
    m_motion = NotchAlertMotion(m_width, QFontMetricsF(m_font).horizontalAdvance(m_text));
    setAccessibleName(m_text);
    setFixedSize(static_cast<int>(std::ceil(m_width)), std::max(QFontMetricsF(m_font).height(), 16.0) + 2);
    m_timeline->setWanted(true);
    update();
}

double NotchAlertView::elapsed() const {
    return (m_now() - m_alert.shownAt).count();
}

double NotchAlertView::currentOffset() const {
    return m_motion.offset(elapsed());
}

void NotchAlertView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_fade.start();
    m_timeline->setWanted(true);
}

void NotchAlertView::paintEvent(QPaintEvent*) {
    const double since = elapsed();
    const double fade = m_fade.isValid() ? std::min(m_fade.elapsed() / 1000.0 / kFadeSeconds, 1.0) : 1.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(fade);
    const QColor tint = color(m_alert.tone);
    const double middle = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(0, middle - kDotSize / 2.0, kDotSize, kDotSize));

    const QRectF box(kDotSize + kGap, 0, m_motion.available(), height());
    painter.setClipRect(box);
    painter.setFont(m_font);
    painter.setPen(tint);
    const QRectF textRect(box.left() + m_motion.offset(since), 0, m_motion.textWidth(), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);

    // Stop asking for frames once the text rests and the fade is done.
    m_timeline->setWanted(!(m_motion.settled(since) && fade >= 1.0));
}

} // namespace quillbrook
