#pragma once

#include "app/platform/SessionWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <functional>

namespace quillbrook {

// Watches logind (system bus) for sleep and session activity and the screensaver (session bus)
// for display sleep. Signals are matched against the well-known service names, so only their
// current owners are heard; anyone else on the bus sending the same signal is ignored.
class DBusSessionWatcher : public SessionWatcher {
    Q_OBJECT

public:
    DBusSessionWatcher(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);

    static constexpr const char* kLogindService = "org.freedesktop.login1";
    static constexpr const char* kLogindPath = "/org/freedesktop/login1";
    static constexpr const char* kLogindManager = "org.freedesktop.login1.Manager";
    static constexpr const char* kLogindSession = "org.freedesktop.login1.Session";
    static constexpr const char* kLogindAutoSessionPath = "/org/freedesktop/login1/session/auto";
    static constexpr const char* kScreenSaverService = "org.freedesktop.ScreenSaver";
    static constexpr const char* kScreenSaverPath = "/org/freedesktop/ScreenSaver";
    static constexpr const char* kGnomeScreenSaverService = "org.gnome.ScreenSaver";
    static constexpr const char* kGnomeScreenSaverPath = "/org/gnome/ScreenSaver";

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);
    void onScreenSaverActiveChanged(bool active);
    void onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated);

private:
    void findOwnSession();
    void findSessionById(const QString& id, std::function<void()> otherwise);
    void findAutoSession();
    // Sends a logind call that answers a session path and watches that session; on an error, runs
    // `otherwise`.
    void askForSessionPath(const QDBusMessage& call, std::function<void()> otherwise);
    void watchSession(const QString& path);
    void setState(const char* reason, bool& current, bool suspended);

    QDBusConnection m_system;
    QDBusConnection m_session;
    QString m_sessionPath;
    bool m_sleeping = false;
    bool m_screenSaverActive = false;
    bool m_sessionInactive = false;
};

} // namespace quillbrook
