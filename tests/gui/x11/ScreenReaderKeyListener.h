#pragma once

#include "x11/ScreenReaderBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <QTimer>

namespace quillbrook::test::screen_reader_keys {

// One key a keystroke listener asks for (code, symbol, text, unused); none asks for every key.
struct KeyDefinition {
    int code = 0;
    int symbol = 0;
    QString text;
    int unused = 0;
};
// How a listener hears the keys: before the application (synchronous), able to keep one
// (preemptive), and from every window (global).
struct ListenerMode {
    bool synchronous = true;
    bool preemptive = true;
    bool global = false;
};

} // namespace quillbrook::test::screen_reader_keys

Q_DECLARE_METATYPE(quillbrook::test::screen_reader_keys::KeyDefinition)
Q_DECLARE_METATYPE(quillbrook::test::screen_reader_keys::ListenerMode)

namespace quillbrook::test::screen_reader_keys {

inline QDBusArgument& operator<<(QDBusArgument& argument, const KeyDefinition& key) {
    argument.beginStructure();
    argument << key.code << key.symbol << key.text << key.unused;
    argument.endStructure();
    return argument;
}
inline const QDBusArgument& operator>>(const QDBusArgument& argument, KeyDefinition& key) {
    argument.beginStructure();
    argument >> key.code >> key.symbol >> key.text >> key.unused;
    argument.endStructure();
    return argument;
}
inline QDBusArgument& operator<<(QDBusArgument& argument, const ListenerMode& mode) {
    argument.beginStructure();
    argument << mode.synchronous << mode.preemptive << mode.global;
    argument.endStructure();
    return argument;
}
inline const QDBusArgument& operator>>(const QDBusArgument& argument, ListenerMode& mode) {
    argument.beginStructure();
    argument >> mode.synchronous >> mode.preemptive >> mode.global;
    argument.endStructure();
    return argument;
}

} // namespace quillbrook::test::screen_reader_keys

namespace quillbrook::test {

// A screen reader's keystroke listener on the accessibility bus of a `ScreenReaderBus`, registered
// as Orca registers its own (synchronous and able to keep a key, for every key with no modifier,
// Shift or Control): the registry asks it about every key Qt's bridge hands on and answers the
// bridge once it answered. It answers after `answersAfterMs` and keeps no key, as a slow reader
// does; past the bridge's time-out of 0.1 s the bridge stops waiting and sends the keys on.
class ScreenReaderKeyListener : public QDBusVirtualObject {
public:
    explicit ScreenReaderKeyListener(int answersAfterMs) : m_answersAfterMs(answersAfterMs) {
        using screen_reader_keys::KeyDefinition;
        using screen_reader_keys::ListenerMode;
        qDBusRegisterMetaType<KeyDefinition>();
        qDBusRegisterMetaType<QList<KeyDefinition>>();
        qDBusRegisterMetaType<ListenerMode>();
        QDBusMessage ask =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(ask, QDBus::Block, 5000);
        if (!address.isValid())
            return;
        m_bus = QDBusConnection::connectToBus(address.value(), QString::fromLatin1(kName));
        if (!m_bus.isConnected() || !m_bus.registerVirtualObject(QString::fromLatin1(kPath), this))
            return;
        m_listening = true;
        // No modifier, Shift, Control.
        for (const uint mask : {0U, 1U, 4U}) {
            QDBusMessage listen = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
                QStringLiteral("org.a11y.atspi.DeviceEventController"),
                QStringLiteral("RegisterKeystrokeListener"));
            listen << QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kPath)))
                   << QVariant::fromValue(QList<KeyDefinition>()) << mask << uint{3}
                   << QVariant::fromValue(ListenerMode());
            // The registry of at-spi2-core 2.46 answers false whether or not it took the listener:
            // an answer is all there is to go on.
            const QDBusReply<bool> taken = m_bus.call(listen, QDBus::Block, 5000);
            m_listening = m_listening && taken.isValid();
        }
    }
    ~ScreenReaderKeyListener() override {
        m_bus.unregisterObject(QString::fromLatin1(kPath));
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kName));
    }
    ScreenReaderKeyListener(const ScreenReaderKeyListener&) = delete;
    ScreenReaderKeyListener& operator=(const ScreenReaderKeyListener&) = delete;

    // Whether the registry answered the listener's registration for every modifier it asked for.
    bool listening() const { return m_listening; }
    // How many keys the registry asked it about.
    int heard() const { return m_heard; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("NotifyEvent"))
            return false;
        ++m_heard;
        message.setDelayedReply(true);
        const QDBusMessage answer = message.createReply(QVariant(false));
        QDBusConnection bus = connection;
        QTimer::singleShot(m_answersAfterMs, [bus, answer]() mutable { bus.send(answer); });
        return true;
    }

private:
    static constexpr const char* kName = "quillbrook-test-screen-reader-keys";
    static constexpr const char* kPath = "/org/a11y/atspi/listeners/quillbrook";
    int m_answersAfterMs;
    QDBusConnection m_bus{QString()};
    bool m_listening = false;
    int m_heard = 0;
};

} // namespace quillbrook::test
