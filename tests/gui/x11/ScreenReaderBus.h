#pragma once

#include "x11/X11Session.h"

#include <QAccessible>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace quillbrook::test {

// The desktop's accessibility bus, started on the test's private session bus with Qt told to
// serve it whatever the desktop's settings say, as a screen reader's start does: Qt's
// accessibility then becomes active, so its events are made and reach an update handler. The
// launcher is stopped at the end; Qt stays active for the rest of the process.
class ScreenReaderBus {
public:
    static constexpr const char* kLauncher = "/usr/libexec/at-spi-bus-launcher";

    ScreenReaderBus() {
        if (QAccessible::isActive() || !installed())
            return;
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        m_launcher.start(QString::fromLatin1(kLauncher), {QStringLiteral("--launch-immediately")});
        m_launcher.waitForStarted();
    }
    ~ScreenReaderBus() {
        if (m_launcher.state() != QProcess::NotRunning) {
            m_launcher.terminate();
            if (!m_launcher.waitForFinished(3000))
                m_launcher.kill();
            m_launcher.waitForFinished(3000);
        }
    }
    ScreenReaderBus(const ScreenReaderBus&) = delete;
    ScreenReaderBus& operator=(const ScreenReaderBus&) = delete;

    static bool installed() { return QFileInfo::exists(QString::fromLatin1(kLauncher)); }
    static bool active(int milliseconds = 3000) {
        return X11Session::waitUntil([] { return QAccessible::isActive(); }, milliseconds);
    }

private:
    QProcess m_launcher;
};

} // namespace quillbrook::test
