#include "gui/design/AnimationTimeline.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillbrook {
namespace animation_timeline_detail {

// Every timeline of the GUI thread, so a suspension reaches them all.
std::vector<AnimationTimeline*>& timelines() {
    static std::vector<AnimationTimeline*> all;
    return all;
}

bool& suspendedFlag() {
    static bool flag = false;
    return flag;
}

} // namespace animation_timeline_detail

AnimationTimeline::AnimationTimeline(QWidget* widget) : QObject(widget), m_widget(widget) {
    m_timer.setInterval(kFrameMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_request)
            m_request();
        else
            m_widget->update();
    });
    m_widget->installEventFilter(this);
    animation_timeline_detail::timelines().push_back(this);
    m_shown = m_widget->isVisible();
    sync();
}

AnimationTimeline::~AnimationTimeline() {
    auto& all = animation_timeline_detail::timelines();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AnimationTimeline::setWanted(bool wanted) {
    if (m_wanted == wanted)
        return;
    m_wanted = wanted;
    sync();
}

void AnimationTimeline::setPaced(bool paced) {
    if (m_paced == paced)
        return;
    m_paced = paced;
    m_timer.setSingleShot(paced);
    m_timer.setInterval(kFrameMilliseconds);
    m_timer.stop();
    sync();
}

void AnimationTimeline::nextFrameIn(double seconds) {
    if (!m_paced || !running())
        return;
    const double milliseconds = std::ceil(std::max(seconds, 0.0) * 1000);
    m_timer.start(static_cast<int>(std::min(milliseconds, 3'600'000.0)));
}

void AnimationTimeline::setSuspended(bool suspended) {
    bool& flag = animation_timeline_detail::suspendedFlag();
    if (flag == suspended)
        return;
    flag = suspended;
    // A copy: a resumed widget may make or delete timelines while it is told.
    const std::vector<AnimationTimeline*> all = animation_timeline_detail::timelines();
    for (AnimationTimeline* timeline : all)
        timeline->sync();
}

bool AnimationTimeline::suspended() {
    return animation_timeline_detail::suspendedFlag();
}

bool AnimationTimeline::eventFilter(QObject* watched, QEvent* event) {
    // The visibility flags are not settled while these events are delivered: trust the event.
    if (watched == m_widget && event->type() == QEvent::Show) {
        m_shown = true;
        sync();
    } else if (watched == m_widget && event->type() == QEvent::Hide) {
        m_shown = false;
        sync();
    }
    return QObject::eventFilter(watched, event);
}

bool AnimationTimeline::running() const {
    return m_wanted && m_shown && !suspended();
}

void AnimationTimeline::start() {
    // A paced timeline draws one frame now; the frame says when the next one is due.
    m_timer.start(m_paced ? 0 : kFrameMilliseconds);
    Q_EMIT resumed();
}

void AnimationTimeline::sync() {
    const bool run = running();
    if (run && !m_timer.isActive())
        start();
    else if (!run && m_timer.isActive())
        m_timer.stop();
}

} // namespace quillbrook
