#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace quillbrook::test {

// The tray host's registry of a desktop panel (StatusNotifierWatcher): says a host is present,
// answers introspection so Qt's tray finds the property, and records the items that register.
// Qt delivers its calls in the object's thread: move it to a thread of its own when the test's
// thread makes blocking calls to it (Qt's tray does). Built without moc, so any test target can
// use it.
class FakeStatusNotifierWatcher : public QDBusVirtualObject {
public:
    static constexpr const char* kService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* kPath = "/StatusNotifierWatcher";
    static constexpr const char* kInterface = "org.kde.StatusNotifierWatcher";

    bool publish(QDBusConnection& bus) {
        return bus.registerVirtualObject(QString::fromLatin1(kPath), this) &&
               bus.registerService(QString::fromLatin1(kService));
    }

    // The names (or paths) items registered with, in order.
    QStringList items() const {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }

    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"org.kde.StatusNotifierWatcher\">"
                              "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
                              "direction=\"in\"/></method>"
                              "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
                              "direction=\"in\"/></method>"
                              "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
                              "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                              "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        const QList<QVariant> arguments = message.arguments();
        if (message.member() == QLatin1String("RegisterStatusNotifierItem") && arguments.size() == 1) {
            QString item = arguments[0].toString();
            // A bare path means the item lives at the sender's own name.
            if (item.startsWith(QLatin1Char('/')))
                item = message.service() + item;
            {
                QMutexLocker lock(&m_mutex);
                m_items << item;
            }
            connection.send(message.createReply());
            return true;
        }
        if (message.member() == QLatin1String("RegisterStatusNotifierHost")) {
            connection.send(message.createReply());
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            message.member() == QLatin1String("Get") && arguments.size() == 2) {
            const QString name = arguments[1].toString();
            QVariant value;
            if (name == QLatin1String("IsStatusNotifierHostRegistered"))
                value = true;
            else if (name == QLatin1String("ProtocolVersion"))
                value = 0;
            else if (name == QLatin1String("RegisteredStatusNotifierItems"))
                value = items();
            connection.send(value.isValid() ? message.createReply(QVariant::fromValue(QDBusVariant(value)))
                                            : message.createErrorReply(
                                                  QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                  QStringLiteral("No such property")));
            return true;
        }
        return false;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_items;
};

} // namespace quillbrook::test
