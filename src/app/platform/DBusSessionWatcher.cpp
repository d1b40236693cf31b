/*
 * Turns D-Bus signals into suspensionChanged, with separate reasons for system sleep, display and
 * session. The constructor subscribes to sleep and screen saver signals and starts an asynchronous
 * search for the logind session. That search goes from process id to XDG_SESSION_ID to the "auto"
 * session, and the first path found is subscribed to. What the signals and property replies report
 * ends in setState, which compares it with one stored flag per reason and emits only on a change.
 */
#include "app/platform/DBusSessionWatcher.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <unistd.h>

namespace quillbrook {

DBusSessionWatcher::DBusSessionWatcher(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : SessionWatcher(parent), m_system(std::move(systemBus)), m_session(std::move(sessionBus)) {
    // The buses are handled independently: without the system bus, sleep and session go unwatched
    // while the screen saver still can be.
    if (m_system.isConnected()) {
        m_system.connect(QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindPath),
                         QString::fromLatin1(kLogindManager), QStringLiteral("PrepareForSleep"), this,
                         SLOT(onPrepareForSleep(bool)));
        findOwnSession();
    }
    if (m_session.isConnected()) {
        m_session.connect(QString::fromLatin1(kScreenSaverService), QString::fromLatin1(kScreenSaverPath),
                          QString::fromLatin1(kScreenSaverService), QStringLiteral("ActiveChanged"), this,
                          SLOT(onScreenSaverActiveChanged(bool)));
        // Both screen saver services share one slot and one flag, so when both announce the same
        // change only the first is emitted.
        m_session.connect(QString::fromLatin1(kGnomeScreenSaverService),
                          QString::fromLatin1(kGnomeScreenSaverPath),
                          QString::fromLatin1(kGnomeScreenSaverService), QStringLiteral("ActiveChanged"),
                          this, SLOT(onScreenSaverActiveChanged(bool)));
    }
}

void DBusSessionWatcher::findOwnSession() {
    // Asks logind which session this process belongs to. A process started in a scope of its own
    // (as desktops now start applications) belongs to none; then the session named by
    // XDG_SESSION_ID, and last logind's "auto" session (the caller's, else the user's display
    // session). Without logind nothing is watched.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindPath),
        QString::fromLatin1(kLogindManager), QStringLiteral("GetSessionByPID"));
    call << static_cast<uint>(::getpid());
    // The lambda is the fallback, run only when the lookup by process id yields no path.
    askForSessionPath(call, [this] {
        const QString id = qEnvironmentVariable("XDG_SESSION_ID");
        // An unset variable reads as empty too.
        if (id.isEmpty())
            findAutoSession();
        else
            findSessionById(id, [this] { findAutoSession(); });
    });
}

// The caller decides what follows a failure: findOwnSession passes the "auto" lookup, while
// findAutoSession passes an empty function, which ends the chain instead of starting it again.
void DBusSessionWatcher::findSessionById(const QString& id, std::function<void()> otherwise) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindPath),
                                       QString::fromLatin1(kLogindManager), QStringLiteral("GetSession"));
    call << id;
    askForSessionPath(call, std::move(otherwise));
}

void DBusSessionWatcher::findAutoSession() {
    // "auto" only answers calls: logind announces changes on the session's own object, so the
    // watcher asks for its id and then for its path.
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindAutoSessionPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(kLogindSession) << QStringLiteral("Id");
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        QDBusPendingReply<QVariant> reply = *finished;
        // Deleted later because this code runs inside the watcher's own signal.
        finished->deleteLater();
        if (!reply.isValid())
            return;
        const QString id = reply.value().toString();
        if (!id.isEmpty())
            findSessionById(id, [] {});
    });
}

void DBusSessionWatcher::askForSessionPath(const QDBusMessage& call, std::function<void()> otherwise) {
    // The call does not block the constructor. With this object as parent and as context,
    // destroying it also drops the pending watcher, so the lambda cannot run on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, otherwise = std::move(otherwise)](QDBusPendingCallWatcher* finished) {
                QDBusPendingReply<QDBusObjectPath> reply = *finished;
                finished->deleteLater();
                // An empty path counts as a failure and moves on to the fallback.
                if (reply.isValid() && !reply.value().path().isEmpty())
                    watchSession(reply.value().path());
                else
                    otherwise();
            });
}

void DBusSessionWatcher::watchSession(const QString& path) {
    // Kept because onSessionPropertiesChanged may have to query the same object later.
    m_sessionPath = path;
    m_system.connect(QString::fromLatin1(kLogindService), path,
                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                     this, SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
}

void DBusSessionWatcher::onPrepareForSleep(bool sleeping) {
    setState(kSystemReason, m_sleeping, sleeping);
}

void DBusSessionWatcher::onScreenSaverActiveChanged(bool active) {
    setState(kDisplayReason, m_screenSaverActive, active);
}

void DBusSessionWatcher::onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                    const QStringList& invalidated) {
    // PropertiesChanged names the interface it concerns, and the session object can send it for
    // others.
    if (interface != QLatin1String(kLogindSession))
        return;
    const auto active = changed.constFind(QStringLiteral("Active"));
    // A missing entry must be told apart from false, which would otherwise read as an inactive
    // session.
    if (active != changed.constEnd() && active->canConvert<bool>()) {
        // The meaning flips here: Active = false is passed on as suspended = true.
        setState(kSessionReason, m_sessionInactive, !active->toBool());
        return;
    }
    if (!invalidated.contains(QStringLiteral("Active")))
        return;
    // The new value was not sent along: ask for it.
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(kLogindService), m_sessionPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QString::fromLatin1(kLogindSession) << QStringLiteral("Active");
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        QDBusPendingReply<QVariant> reply = *finished;
        finished->deleteLater();
        // On an error the last known state stands.
        if (reply.isValid())
            setState(kSessionReason, m_sessionInactive, !reply.value().toBool());
    });
}

// `current` refers to the member flag that belongs to `reason`; the two must be passed as a
// matching pair. Two reports of true in a row emit once.
void DBusSessionWatcher::setState(const char* reason, bool& current, bool suspended) {
    if (current == suspended)
        return;
    // Stored before the signal, so a slot that leads back here already meets the new state.
    current = suspended;
    Q_EMIT suspensionChanged(QString::fromLatin1(reason), suspended);
}

} // namespace quillbrook
