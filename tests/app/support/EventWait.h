#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

namespace quillbrook::test {

// Processes events until `condition` holds or `milliseconds` have passed; returns the condition.
// Between events the thread sleeps: a timer wakes it every few milliseconds to look at the
// condition again (it may change on another thread or outside the process), so waiting costs no
// processor time that a test beside it could use.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(5);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return condition();
}

// Processes events for `milliseconds`, sleeping between them.
inline void processEventsFor(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

// True inside scripts/headless, whose private session bus tests may own names on.
inline bool onPrivateSessionBus() {
    return qEnvironmentVariableIsSet("QB_HEADLESS_ROOT") && QDBusConnection::sessionBus().isConnected();
}

} // namespace quillbrook::test
