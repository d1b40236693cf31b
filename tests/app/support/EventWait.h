#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>

#include <functional>

namespace quillbrook::test {

// Processes events until `condition` holds or `milliseconds` have passed; returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// True inside scripts/headless, whose private session bus tests may own names on.
inline bool onPrivateSessionBus() {
    return qEnvironmentVariableIsSet("QB_HEADLESS_ROOT") && QDBusConnection::sessionBus().isConnected();
}

} // namespace quillbrook::test
