/*
 * Gives each callback its own timer, held in a map by handle until it fires, is cancelled or the
 * scheduler is destroyed.
 */
#include "app/platform/QtScheduler.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quillbrook {

QtScheduler::QtScheduler(QObject* parent) : QObject(parent) {}

QtScheduler::~QtScheduler() {
    for (auto& [handle, timer] : m_timers)
        delete timer;
}

Scheduler::Handle QtScheduler::schedule(double seconds, std::function<void()> callback) {
    const Handle handle = m_next++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // Negative and non-finite delays become 0; the upper bound of 2.0e9 ms keeps the result within
    // a 32-bit int.
    const double milliseconds = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 2.0e9) : 0.0;
    timer->setInterval(static_cast<int>(std::lround(milliseconds)));
    connect(timer, &QTimer::timeout, this, [this, handle, callback = std::move(callback)] {
        const auto it = m_timers.find(handle);
        if (it == m_timers.end())
            return;
        // Deleted later because its own signal is still running, and erased before the callback,
        // so cancelling this handle from there does nothing.
        it->second->deleteLater();
        m_timers.erase(it);
        callback();
    });
    m_timers.emplace(handle, timer);
    timer->start();
    return handle;
}

void QtScheduler::cancel(Handle handle) {
    const auto it = m_timers.find(handle);
    if (it == m_timers.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
}

} // namespace quillbrook
