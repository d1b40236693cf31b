/*
 * Claims a well-known name on the session bus and turns a lost claim into a call to the process
 * that holds it. `claim` exports the object first, then requests the name; on success the object
 * stays exported, otherwise it is withdrawn before the holder is called. In the holder, that call
 * arrives in `OpenPanel` and leaves as `openRequested`.
 */
#include "app/platform/SingleInstance.h"

#include "app/platform/LogCategories.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace quillbrook {

SingleInstance::SingleInstance(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

QDBusConnection SingleInstance::sessionConnection() {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("quillbrook-instance"));
}

SingleInstance::Claim SingleInstance::claim(int timeoutMilliseconds) {
    if (!m_bus.isConnected()) {
        qCWarning(logPlatform) << "No session bus: a second copy of Quillbrook could start beside this one";
        return Claim::unavailable;
    }
    const QString service = QString::fromLatin1(kServiceName);
    // Answering before owning the name: a launch that finds the name owned can call at once.
    if (!m_bus.registerObject(QString::fromLatin1(kObjectPath), this,
                              QDBusConnection::ExportScriptableSlots)) {
        qCWarning(logPlatform) << "Could not register the instance object on the session bus";
        return Claim::unavailable;
    }
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    // Flag 4: do not queue; the answer is 1 (owner), 3 (exists) or an error.
    request << service << 4u;
    // Each of the two blocking calls has its own timeout, so with the default of 5000 a launch can
    // wait up to about 10 seconds in total.
    const QDBusReply<uint> owned = m_bus.call(request, QDBus::Block, timeoutMilliseconds);
    if (!owned.isValid()) {
        m_bus.unregisterObject(QString::fromLatin1(kObjectPath));
        qCWarning(logPlatform) << "The session bus refused the instance name:" << owned.error().name();
        return Claim::unavailable;
    }
    // 4 means that this connection already owns the name, which counts as success too.
    if (owned.value() == 1 || owned.value() == 4)
        return Claim::owner;

    m_bus.unregisterObject(QString::fromLatin1(kObjectPath));
    QDBusMessage open =
        QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("OpenPanel"));
    // If the owner quits between the two calls, the bus must answer with an error rather than try
    // to start a service of that name.
    open.setAutoStartService(false);
    const QDBusMessage answer = m_bus.call(open, QDBus::Block, timeoutMilliseconds);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return Claim::handedOver;
    qCWarning(logPlatform) << "The running Quillbrook did not answer:" << answer.errorName();
    return Claim::ownerSilent;
}

void SingleInstance::OpenPanel() {
    // Qt sends the empty reply once this slot returns, so directly connected receivers run while
    // the caller is still waiting in `claim`.
    Q_EMIT openRequested();
}

} // namespace quillbrook
