#pragma once

#include <QDBusObjectPath>
#include <QObject>

namespace quillbrook::test {

// The part of logind's manager the session watcher asks: which session a process belongs to.
class FakeLogindManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    using QObject::QObject;
    static constexpr const char* kSessionPath = "/org/freedesktop/login1/session/_1";

public Q_SLOTS:
    QDBusObjectPath GetSessionByPID(uint) {
        ++sessionRequests;
        return QDBusObjectPath(QString::fromLatin1(kSessionPath));
    }

public:
    // How often a watcher asked which session it belongs to.
    int sessionRequests = 0;
};

} // namespace quillbrook::test
