#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <map>
#include <utility>

namespace quillbrook::test {

// The settings interface of the desktop portal: answers "Read" from a table (each value wrapped
// twice in variants, as older portals send it) and sends "SettingChanged". Built without moc, so
// any test target can use it.
class FakePortalSettings : public QDBusVirtualObject {
public:
    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kInterface = "org.freedesktop.portal.Settings";

    // Registers the object and takes the portal's name on `bus`.
    bool publish(QDBusConnection& bus) {
        return bus.registerVirtualObject(QString::fromLatin1(kPath), this) &&
               bus.registerService(QString::fromLatin1(kService));
    }

    void set(const QString& group, const QString& key, const QVariant& value) {
        m_values[{group, key}] = value;
    }

    // Stores the value and announces it from `bus`.
    void change(QDBusConnection& bus, const QString& group, const QString& key, const QVariant& value) {
        set(group, key, value);
        announce(bus, group, key, value);
    }

    // Sends the change signal without storing anything (an intruder does this from its own name).
    static void announce(QDBusConnection& bus, const QString& group, const QString& key,
                         const QVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(kPath), QString::fromLatin1(kInterface), QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        bus.send(signal);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(kInterface) || message.member() != QLatin1String("Read"))
            return false;
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() != 2)
            return false;
        const auto found = m_values.find({arguments[0].toString(), arguments[1].toString()});
        if (found == m_values.end()) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("Requested setting not found")));
            return true;
        }
        const QDBusVariant inner(found->second);
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner)))));
        return true;
    }

private:
    std::map<std::pair<QString, QString>, QVariant> m_values;
};

} // namespace quillbrook::test
