/*
 * Plays the desktop notification service over D-Bus and keeps a record that a test can inspect.
 * Incoming calls reach Object::handleMessage, which updates the owner's lists and sends each reply
 * itself, while the getters return copies of those lists. m_mutex guards this shared state on both
 * sides. Signals go out from invoke and emitClosed, and also as a result of CloseNotification. The
 * object is registered during construction, but clients can find it by its well-known name only
 * between own and release.
 */
#include "support/FakeNotificationServer.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutexLocker>
#include <QUuid>

#include <algorithm>

namespace quillbrook::test {

namespace fake_notification_server_detail {
const QString kName = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QVariantMap toMap(const QVariant& value) {
    // A map nested in a message arrives as a QDBusArgument still in wire form, which
    // QVariant::toMap would turn into an empty map, so it has to be streamed out.
    if (value.canConvert<QDBusArgument>()) {
        QVariantMap map;
        value.value<QDBusArgument>() >> map;
        return map;
    }
    return value.toMap();
}
} // namespace fake_notification_server_detail

class FakeNotificationServer::Object : public QDBusVirtualObject {
public:
    explicit Object(FakeNotificationServer& owner) : m_owner(owner) {}

    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        using namespace fake_notification_server_detail;
        if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != kName)
            return false;
        const QVariantList arguments = message.arguments();
        QDBusMessage reply;
        // Held until the method returns, so a getter never sees a call half recorded. Code below
        // must not call the owner's locking methods, since QMutex is not recursive.
        QMutexLocker lock(&m_owner.m_mutex);
        if (message.member() == QLatin1String("GetCapabilities")) {
            ++m_owner.m_capabilityRequests;
            reply = message.createReply(QVariant::fromValue(m_owner.m_capabilities));
        } else if (message.member() == QLatin1String("GetServerInformation")) {
            reply = message.createReply({QStringLiteral("fake"), QStringLiteral("quillbrook"),
                                         QStringLiteral("1"), QStringLiteral("1.2")});
        } else if (message.member() == QLatin1String("Notify") && arguments.size() == 8) {
            // A refused Notify leaves no trace: it uses up no id and appears in neither received()
            // nor shown().
            if (m_owner.m_refusing) {
                reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                 QStringLiteral("Refused"));
            } else {
                Notification notification;
                notification.appName = arguments.at(0).toString();
                notification.replaces = arguments.at(1).toUInt();
                // Indexes 2 and 7, the icon and the expiry time of the standard Notify call, are
                // not recorded.
                notification.summary = arguments.at(3).toString();
                notification.body = arguments.at(4).toString();
                notification.actions = arguments.at(5).toStringList();
                notification.hints = toMap(arguments.at(6));
                auto& shown = m_owner.m_shown;
                const bool replacing =
                    notification.replaces != 0 &&
                    std::find(shown.begin(), shown.end(), notification.replaces) != shown.end();
                // Only an id still on display is reused. With 1 and 2 shown, a Notify replacing 1
                // is answered with 1 and adds nothing to the list; once 1 is closed, the same
                // request gets a fresh 3. Counting starts at 1 because 0 means that nothing is
                // replaced.
                notification.id = replacing ? notification.replaces : m_owner.m_nextId++;
                if (!replacing)
                    shown.push_back(notification.id);
                m_owner.m_received.push_back(notification);
                reply = message.createReply(QVariant::fromValue(notification.id));
            }
        } else if (message.member() == QLatin1String("CloseNotification") && arguments.size() == 1) {
            const quint32 id = arguments.at(0).toUInt();
            // Logs each request, even for an id that is unknown or already closed. The signal goes
            // out only if the id was still shown, yet the call succeeds either way.
            m_owner.m_closed << QString::number(id);
            auto& shown = m_owner.m_shown;
            const auto it = std::find(shown.begin(), shown.end(), id);
            if (it != shown.end()) {
                shown.erase(it);
                QDBusMessage closed = QDBusMessage::createSignal(fake_notification_server_detail::kPath,
                                                                 kName, QStringLiteral("NotificationClosed"));
                // The second value is the close reason: 3 after a client's CloseNotification,
                // where emitClosed sends 2.
                closed << id << quint32(3);
                connection.send(closed);
            }
            reply = message.createReply();
        } else {
            // Notify or CloseNotification with the wrong number of arguments ends here too.
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                             QStringLiteral("Unknown method"));
        }
        connection.send(reply);
        return true;
    }

private:
    FakeNotificationServer& m_owner;
};

// Qt shares connections by name, so the random suffix gives each instance its own connection and
// unique bus name.
FakeNotificationServer::FakeNotificationServer(const QString& address, QStringList capabilities)
    : m_connectionName(QStringLiteral("fake-notifications-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_connection(QDBusConnection::connectToBus(address, m_connectionName)),
      m_object(std::make_unique<Object>(*this)), m_capabilities(std::move(capabilities)) {
    // Done in the body, once all members exist, because handleMessage uses the mutex and the
    // lists.
    m_connection.registerVirtualObject(fake_notification_server_detail::kPath, m_object.get());
}

FakeNotificationServer::~FakeNotificationServer() {
    // The connection holds a plain pointer to the object, and m_object is destroyed before
    // m_connection, so the path must be cleared first.
    m_connection.unregisterObject(fake_notification_server_detail::kPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakeNotificationServer::own() {
    return m_connection.registerService(fake_notification_server_detail::kName);
}

void FakeNotificationServer::release() {
    m_connection.unregisterService(fake_notification_server_detail::kName);
}

QString FakeNotificationServer::uniqueName() const {
    return m_connection.baseService();
}

void FakeNotificationServer::setCapabilities(const QStringList& capabilities) {
    QMutexLocker lock(&m_mutex);
    m_capabilities = capabilities;
}

void FakeNotificationServer::setRefusing(bool refusing) {
    QMutexLocker lock(&m_mutex);
    m_refusing = refusing;
}

std::vector<FakeNotificationServer::Notification> FakeNotificationServer::received() const {
    QMutexLocker lock(&m_mutex);
    return m_received;
}

std::vector<quint32> FakeNotificationServer::shown() const {
    QMutexLocker lock(&m_mutex);
    return m_shown;
}

QStringList FakeNotificationServer::closedIds() const {
    QMutexLocker lock(&m_mutex);
    return m_closed;
}

int FakeNotificationServer::capabilityRequests() const {
    QMutexLocker lock(&m_mutex);
    return m_capabilityRequests;
}

// Leaves shown() unchanged; a click that also closes the notification needs emitClosed as well.
void FakeNotificationServer::invoke(quint32 id, const QString& action) {
    using namespace fake_notification_server_detail;
    QDBusMessage signal = QDBusMessage::createSignal(fake_notification_server_detail::kPath, kName,
                                                     QStringLiteral("ActionInvoked"));
    signal << id << action;
    m_connection.send(signal);
}

// Sends the signal even if the id was not shown. closedIds() stays as it is, since it logs only
// clients' CloseNotification calls.
void FakeNotificationServer::emitClosed(quint32 id) {
    using namespace fake_notification_server_detail;
    {
        QMutexLocker lock(&m_mutex);
        m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), id), m_shown.end());
    }
    QDBusMessage signal = QDBusMessage::createSignal(fake_notification_server_detail::kPath, kName,
                                                     QStringLiteral("NotificationClosed"));
    signal << id << quint32(2);
    m_connection.send(signal);
}

} // namespace quillbrook::test
