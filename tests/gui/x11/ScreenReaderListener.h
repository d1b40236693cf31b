#pragma once

#include "x11/ScreenReaderBus.h"
#include "x11/X11Session.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QString>
#include <QStringList>

namespace quillbrook::test {

// A screen reader on the accessibility bus of a `ScreenReaderBus`, as one is at its start: it
// tells the bus's registry which events it follows. From then on Qt's accessibility bridge hands
// every key to the registry before the application sees it and sends the application a copy once
// the registry answered. It leaves the bus when it goes, and the bridge stops holding the keys.
class ScreenReaderListener {
public:
    ScreenReaderListener() {
        QDBusMessage ask =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(ask, QDBus::Block, 5000);
        if (!address.isValid())
            return;
        m_bus = QDBusConnection::connectToBus(address.value(), QString::fromLatin1(kName));
        if (!m_bus.isConnected())
            return;
        QDBusMessage follow = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        follow << QStringLiteral("object:state-changed:focused") << QStringList() << QString();
        m_listening = m_bus.call(follow, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }
    ~ScreenReaderListener() { QDBusConnection::disconnectFromBus(QString::fromLatin1(kName)); }
    ScreenReaderListener(const ScreenReaderListener&) = delete;
    ScreenReaderListener& operator=(const ScreenReaderListener&) = delete;

    // Whether the registry took the listener.
    bool listening() const { return m_listening; }

private:
    static constexpr const char* kName = "quillbrook-test-screen-reader";
    QDBusConnection m_bus{QString()};
    bool m_listening = false;
};

} // namespace quillbrook::test
