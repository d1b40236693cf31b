#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillbrook {

// The desktop's notification server (org.freedesktop.Notifications) on the session bus. Only this
// class talks D-Bus for notifications.
//
// - The server counts as present when GetCapabilities answers; that call may start a server the
//   bus knows how to start, as the desktop expects of notification clients.
// - ActionInvoked and NotificationClosed are passed on only when their sender is, at that moment,
//   the unique name owning the server's name (any client on the bus can emit the same signal).
//   NameOwnerChanged is accepted only from the bus itself.
// - A body is escaped when the server reads markup in bodies ("body-markup"), so text from
//   providers is always shown as it stands.
class NotificationBus : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kDefaultAction = "default";
    static constexpr int kCallTimeoutMs = 5000;

    // What asking the server for its capabilities found.
    enum class Presence { present, absent, failed };
    using CheckDone = std::function<void(Presence)>;
    // The server's id for the notification, or nothing when Notify failed.
    using NotifyDone = std::function<void(std::optional<quint32> id)>;

    // One notification as Notify sends it.
    struct Message {
        QString title;
        // Plain text; escaped here for servers that read markup.
        QString body;
        // The label of the "default" action (a click on the notification).
        QString actionLabel;
        // The server's id of a notification this one replaces, or 0.
        quint32 replaces = 0;
    };

    explicit NotificationBus(QDBusConnection connection, QObject* parent = nullptr);
    ~NotificationBus() override;

    // Watches the server's name and its signals and learns its current owner. Idempotent.
    void start();
    bool isWatching() const { return m_watching; }

    // GetCapabilities: whether a server answers, remembering whether it reads body markup.
    void check(CheckDone done);
    // Notify, with the "default" action and without sound.
    void notify(const Message& message, NotifyDone done);
    // CloseNotification of an id the server gave.
    void close(quint32 id);

    // The unique name owning the server's name, or empty.
    const QString& owner() const { return m_owner; }
    bool bodyMarkup() const { return m_bodyMarkup; }

Q_SIGNALS:
    // The server's name got a new owner, or lost it (`owner` empty).
    void ownerChanged(const QString& owner);
    // The current server reports a click on an action of notification `id`.
    void actionInvoked(quint32 id, const QString& action);
    // The current server closed notification `id`.
    void closed(quint32 id);

private Q_SLOTS:
    void onNameOwnerChanged(const QDBusMessage& message);
    void onActionInvoked(const QDBusMessage& message);
    void onNotificationClosed(const QDBusMessage& message);

private:
    void setOwner(const QString& owner);
    bool fromServer(const QDBusMessage& message) const;
    void askOwner();
    void send(const Message& message, NotifyDone done);

    QDBusConnection m_connection;
    bool m_watching = false;
    QString m_owner;
    // Capabilities are those of one server: a new owner is asked again before the next Notify.
    bool m_capabilitiesKnown = false;
    bool m_bodyMarkup = false;
};

} // namespace quillbrook
