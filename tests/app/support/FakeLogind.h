#pragma once

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QString>

namespace quillbrook::test {

// The part of logind's manager the session watcher asks: which session a process belongs to, or
// which object a session id names. Processes outside any session (as in a scope of their own)
// are answered with logind's error when `knowsProcesses` is false.
class FakeLogindManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    using QObject::QObject;
    static constexpr const char* kSessionPath = "/org/freedesktop/login1/session/_1";

    bool knowsProcesses = true;
    QMap<QString, QString> sessions; // session id → object path
    // How often a watcher asked which session it belongs to, and how often a lookup by id found one.
    int sessionRequests = 0;
    int sessionsFound = 0;

public Q_SLOTS:
    QDBusObjectPath GetSessionByPID(uint) {
        ++sessionRequests;
        if (!knowsProcesses) {
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSessionForPID"),
                           QStringLiteral("PID does not belong to any known session"));
            return {};
        }
        return QDBusObjectPath(QString::fromLatin1(kSessionPath));
    }

    QDBusObjectPath GetSession(const QString& id) {
        const auto it = sessions.constFind(id);
        if (it == sessions.constEnd()) {
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                           QStringLiteral("No session"));
            return {};
        }
        ++sessionsFound;
        return QDBusObjectPath(*it);
    }
};

// A session object: only its id, as logind's "auto" session answers it.
class FakeLogindSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(QString Id READ id)

public:
    explicit FakeLogindSession(QString id, QObject* parent = nullptr)
        : QObject(parent), m_id(std::move(id)) {}
    QString id() const { return m_id; }

private:
    QString m_id;
};

} // namespace quillbrook::test
