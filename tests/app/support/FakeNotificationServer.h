#pragma once

#include <QDBusConnection>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quillbrook::test {

// A desktop notification server (org.freedesktop.Notifications) on the bus at `address`, on a
// connection of its own (closed on destruction, which gives up its name). It answers
// GetCapabilities, GetServerInformation, Notify and CloseNotification from the bus thread, so it
// answers while the test's thread waits, and keeps what it was sent. It can refuse every Notify
// and emit the clicks and closings a real server reports.
class FakeNotificationServer {
public:
    // One Notify as received.
    struct Notification {
        quint32 id = 0;
        QString appName;
        quint32 replaces = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    explicit FakeNotificationServer(const QString& address,
                                    QStringList capabilities = {QStringLiteral("body"),
                                                                QStringLiteral("actions")});
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    // Takes and gives up the server's name.
    bool own();
    void release();
    QString uniqueName() const;

    void setCapabilities(const QStringList& capabilities);
    // Answers Notify with an error.
    void setRefusing(bool refusing);

    // Every Notify so far, oldest first, and the ids shown now (posted, not closed).
    std::vector<Notification> received() const;
    std::vector<quint32> shown() const;
    QStringList closedIds() const;
    int capabilityRequests() const;

    // Signals as the server sends them: a click on an action, a notification closed.
    void invoke(quint32 id, const QString& action = QStringLiteral("default"));
    void emitClosed(quint32 id);

private:
    class Object;
    friend class Object;

    QString m_connectionName;
    QDBusConnection m_connection;
    std::unique_ptr<Object> m_object;

    mutable QMutex m_mutex;
    QStringList m_capabilities;
    bool m_refusing = false;
    quint32 m_nextId = 1;
    std::vector<Notification> m_received;
    std::vector<quint32> m_shown;
    QStringList m_closed;
    int m_capabilityRequests = 0;
};

} // namespace quillbrook::test
