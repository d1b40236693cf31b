/*
 * Sends desktop notifications over D-Bus and reports back when one is acted on or closed. start()
 * subscribes to the signals and asks who owns the server's name; m_owner then decides which
 * signals count. notify() has to know the server's capabilities before it sends, as they decide
 * whether the body is escaped, so it goes through check() while they are unknown. setOwner()
 * forgets them whenever the owner changes, so a new server is asked afresh. Calls are
 * asynchronous, and their results come through callbacks.
 */
#include "app/platform/NotificationBus.h"

#include "app/platform/LogCategories.h"

#include <QDBusPendingCallWatcher>
#include <QVariantMap>

namespace quillbrook {

namespace notification_bus_detail {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
// The interface carries the same name as the service, so both come from one constant.
const QString kInterface = QString::fromLatin1(NotificationBus::kService);
const QString kService = QString::fromLatin1(NotificationBus::kService);
const QString kPath = QString::fromLatin1(NotificationBus::kPath);
const QString kApplicationName = QStringLiteral("Quillbrook");
const QString kApplicationId = QStringLiteral("dev.quillbrook.Quillbrook");

// Errors that mean no server owns the name and none can be started.
bool meansAbsent(const QString& errorName) {
    // Other errors, a time-out among them, do not prove that no server exists, so check() reports
    // them as failed and not as absent.
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace notification_bus_detail

NotificationBus::NotificationBus(QDBusConnection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)) {}

// Calls still pending end without their callbacks, because the reply watchers are children of this
// object.
NotificationBus::~NotificationBus() {
    using namespace notification_bus_detail;
    if (!m_watching)
        return;
    // The arguments match those of the connects in start(), by which Qt finds the connections to
    // undo.
    m_connection.disconnect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"),
                            {kService}, QString(), this, SLOT(onNameOwnerChanged(QDBusMessage)));
    m_connection.disconnect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                            SLOT(onActionInvoked(QDBusMessage)));
    m_connection.disconnect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                            SLOT(onNotificationClosed(QDBusMessage)));
}

void NotificationBus::start() {
    using namespace notification_bus_detail;
    // Only the incoming signals depend on start(): check() and notify() also work without it and
    // take the owner from the reply.
    if (m_watching || !m_connection.isConnected())
        return;
    m_watching = true;
    // The match on the first argument limits this to the server's own name, so other names coming
    // and going on the bus are not delivered here.
    m_connection.connect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), {kService},
                         QString(), this, SLOT(onNameOwnerChanged(QDBusMessage)));
    // Matched on any sender: the slots compare the sender with the owner of the server's name.
    m_connection.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                         SLOT(onActionInvoked(QDBusMessage)));
    m_connection.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                         SLOT(onNotificationClosed(QDBusMessage)));
    // Asked after subscribing, so a change of owner that happens meanwhile is not missed.
    askOwner();
}

// GetNameOwner does not start a service, unlike the calls in check() and send(). When no server is
// running the bus answers with an error and m_owner stays empty.
void NotificationBus::askOwner() {
    using namespace notification_bus_detail;
    QDBusMessage ask =
        QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("GetNameOwner"));
    ask << kService;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(ask, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // A NameOwnerChanged that arrived meanwhile is newer than this answer.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() && m_owner.isEmpty())
            setOwner(reply.arguments().constFirst().toString());
    });
}

// Capabilities belong to the server that reported them, so they go when the owner does. They are
// reset before the signal, so a listener that calls notify() from ownerChanged triggers a new
// check(). Hearing of the same owner again changes nothing and keeps what is known.
void NotificationBus::setOwner(const QString& owner) {
    if (owner == m_owner)
        return;
    m_owner = owner;
    m_capabilitiesKnown = false;
    m_bodyMarkup = false;
    Q_EMIT ownerChanged(owner);
}

// Until an owner is known no signal passes, not even one whose sender is empty and would equal the
// empty m_owner.
bool NotificationBus::fromServer(const QDBusMessage& message) const {
    return !m_owner.isEmpty() && message.service() == m_owner;
}

void NotificationBus::onNameOwnerChanged(const QDBusMessage& message) {
    using namespace notification_bus_detail;
    // Only the bus itself reports owners; the same signal from a client is a forgery.
    const QVariantList arguments = message.arguments();
    if (message.service() != kBusService || arguments.size() != 3 || arguments.at(0).toString() != kService)
        return;
    // The third argument is the new owner, empty when the server has left the bus.
    setOwner(arguments.at(2).toString());
}

void NotificationBus::onActionInvoked(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (!fromServer(message) || arguments.size() < 2)
        return;
    // The server may also announce actions on other programs' notifications, so a listener has to
    // compare the id with those it got from notify().
    Q_EMIT actionInvoked(arguments.at(0).toUInt(), arguments.at(1).toString());
}

void NotificationBus::onNotificationClosed(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (!fromServer(message) || arguments.isEmpty())
        return;
    // Only the id is passed on, not the reason that follows it, so a listener cannot tell an
    // expired notification from a dismissed one.
    Q_EMIT closed(arguments.at(0).toUInt());
}

// One call answers two questions: whether a server can be reached and whether it reads markup in
// the body. The bus may start a server to answer it. An absent server is reported without a log
// entry, other errors with one.
void NotificationBus::check(CheckDone done) {
    using namespace notification_bus_detail;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusMessage reply = finished->reply();
                if (reply.type() != QDBusMessage::ReplyMessage) {
                    const bool absent = meansAbsent(reply.errorName());
                    if (!absent)
                        qCWarning(logPlatform).noquote()
                            << "The notification server did not answer GetCapabilities:" << reply.errorName();
                    if (done)
                        done(absent ? Presence::absent : Presence::failed);
                    return;
                }
                // The answer comes from whoever owns the name now; a started server may not have
                // been announced yet.
                if (m_owner.isEmpty() && !reply.service().isEmpty())
                    setOwner(reply.service());
                // Kept only if the server that answered is still the recorded owner. If ":1.7"
                // answered but ":1.9" has been recorded since, the capabilities stay unknown and
                // the next notify() asks again.
                if (reply.service() == m_owner) {
                    const QStringList capabilities = reply.arguments().isEmpty()
                                                         ? QStringList()
                                                         : reply.arguments().constFirst().toStringList();
                    m_bodyMarkup = capabilities.contains(QStringLiteral("body-markup"));
                    m_capabilitiesKnown = true;
                }
                // Runs last, because the callback from notify() sends at once and send() reads
                // m_bodyMarkup.
                if (done)
                    done(Presence::present);
            });
}

// The message is copied into the callback, since the caller's reference may be gone when the
// answer comes. Each notify() made before the capabilities are known runs a check() of its own.
void NotificationBus::notify(const Message& message, NotifyDone done) {
    if (m_capabilitiesKnown) {
        send(message, std::move(done));
        return;
    }
    check([this, message, done = std::move(done)](Presence presence) mutable {
        // Absent and failed look the same to the caller: both give no id.
        if (presence != Presence::present) {
            if (done)
                done(std::nullopt);
            return;
        }
        send(message, std::move(done));
    });
}

void NotificationBus::send(const Message& message, NotifyDone done) {
    using namespace notification_bus_detail;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The urgency hint has to be a D-Bus byte, hence the cast; 1 is normal urgency.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kApplicationId},
                            {QStringLiteral("suppress-sound"), true},
                            {QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(1))}};
    // The order is fixed by Notify. With body-markup the body is escaped, so an ampersand shows as
    // typed; a server without it would show the entity itself, so there the text goes out
    // unchanged. Actions are pairs of key and label, and -1 leaves the time-out to the server.
    call << kApplicationName << message.replaces << kApplicationId << message.title
         << (m_bodyMarkup ? message.body.toHtmlEscaped() : message.body)
         << QStringList{QString::fromLatin1(kDefaultAction), message.actionLabel} << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusMessage reply = finished->reply();
                // If the owner is still unknown, taking it from the reply lets signals about this
                // notification pass fromServer() without waiting for NameOwnerChanged.
                if (m_owner.isEmpty() && reply.type() == QDBusMessage::ReplyMessage &&
                    !reply.service().isEmpty())
                    setOwner(reply.service());
                // A reply without arguments holds no id to close or replace later, so it counts as
                // a refusal.
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                    // The error's name only: a server's message may quote what it was sent.
                    qCWarning(logPlatform).noquote()
                        << "The notification server refused Notify:" << reply.errorName();
                    if (done)
                        done(std::nullopt);
                    return;
                }
                // This id is what close() and a later message's replaces field refer to, and what
                // actionInvoked and closed carry.
                if (done)
                    done(reply.arguments().constFirst().toUInt());
            });
}

// Ids are given out by one server, so an id from before an ownerChanged does not name the same
// notification at the next one.
void NotificationBus::close(quint32 id) {
    using namespace notification_bus_detail;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << id;
    // Nothing depends on the answer: a notification already gone is what was asked for.
    m_connection.asyncCall(call, kCallTimeoutMs);
}

} // namespace quillbrook
