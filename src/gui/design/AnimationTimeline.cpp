#include "gui/design/AnimationTimeline.h"

#include <QEvent>
#include <QWidget>

namespace quillbrook {

AnimationTimeline::AnimationTimeline(QWidget* widget) : QObject(widget), m_widget(widget) {
    m_timer.setInterval(kFrameMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, m_widget, qOverload<>(&QWidget::update));
    m_widget->installEventFilter(this);
    sync();
}

void AnimationTimeline::setWanted(bool wanted) {
    if (m_wanted == wanted)
        return;
    m_wanted = wanted;
    sync();
}

bool AnimationTimeline::eventFilter(QObject* watched, QEvent* event) {
    // The visibility flags are not settled while these events are delivered: trust the event.
    if (watched == m_widget && event->type() == QEvent::Show && m_wanted)
        m_timer.start();
    else if (watched == m_widget && event->type() == QEvent::Hide)
        m_timer.stop();
    return QObject::eventFilter(watched, event);
}

void AnimationTimeline::sync() {
    const bool run = m_wanted && m_widget->isVisible();
    if (run && !m_timer.isActive())
        m_timer.start();
    else if (!run && m_timer.isActive())
        m_timer.stop();
}

} // namespace quillbrook
