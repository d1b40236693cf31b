/*
 * Follows the media players on the session bus and sends them calls one at a time. start()
 * subscribes to three signals and asks the bus which names exist; those answers and later
 * NameOwnerChanged signals both end in setOwner(), which keeps m_owners, the map from player name
 * to unique name. That map decides whose signals are passed on and where enqueue() addresses a
 * call. sendNext() takes calls from m_queue, and m_callInFlight holds back the next until the
 * current one ends. m_generation tells the runs between start() and stop() apart, so a late answer
 * reaches neither m_owners nor a caller.
 */
#include "app/platform/MprisBus.h"

#include "core/media/MprisNames.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <algorithm>

namespace quillbrook {

namespace mpris_bus_detail {

// Serves as both service and interface name, since the bus uses the same text for the two.
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

// Tests the stored type first, because QVariant's own conversion would also turn the text "12" or
// a bool into a number. An absent property arrives as an invalid QVariant and gives nothing, so it
// stays distinct from a real 0.
std::optional<double> number(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

// Accepts only a real string, as toString() would also render a number as text. An empty string is
// still a value, unlike nothing, which stands for an absent or wrongly typed one.
std::optional<std::string> text(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString().toStdString();
}

// Unwraps a value that arrived as a D-Bus variant inside a variant.
QVariant unwrapped(QVariant value) {
    // A loop and not a single step, since a variant can hold a further variant. A plain or invalid
    // value passes through unchanged.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace mpris_bus_detail

MprisBus::MprisBus(QDBusConnection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)) {}

// Reply watchers are children of this object and their handlers use it as context, so calls still
// pending here end without their callbacks being run.
MprisBus::~MprisBus() {
    stop();
}

void MprisBus::start() {
    using namespace mpris_bus_detail;
    // A second start() while watching returns here, so no signal is connected twice. Without a bus
    // connection the object stays stopped and a later start() can try again.
    if (m_watching || !m_connection.isConnected())
        return;
    m_watching = true;
    ++m_generation;
    // Matched on any sender: the slots check who sent each signal.
    m_connection.connect(QString(), kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), this,
                         SLOT(onNameOwnerChanged(QDBusMessage)));
    // The list is a match on the first argument: the bus delivers only changes of the Player
    // interface, not those of other interfaces on the same object path.
    m_connection.connect(QString(), latin1(mpris::kObjectPath), kPropertiesInterface,
                         QStringLiteral("PropertiesChanged"), {latin1(mpris::kPlayerInterface)}, QString(),
                         this, SLOT(onPropertiesChanged(QDBusMessage)));
    m_connection.connect(QString(), latin1(mpris::kObjectPath), latin1(mpris::kPlayerInterface),
                         QStringLiteral("Seeked"), this, SLOT(onSeeked(QDBusMessage)));
    // Asked after the subscriptions are made, so a player that appears while the listing is under
    // way is reported by NameOwnerChanged and not missed.
    listNames();
}

void MprisBus::stop() {
    using namespace mpris_bus_detail;
    if (!m_watching)
        return;
    m_watching = false;
    m_namesKnown = false;
    // Makes pending ListNames and GetNameOwner answers return early; otherwise they could refill
    // m_owners after it is cleared below.
    ++m_generation;
    // Each disconnect repeats the arguments of its connect in start(), because Qt finds the
    // connection by them. A change to one has to be made to the other, or the signal stays
    // connected.
    m_connection.disconnect(QString(), kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), this,
                            SLOT(onNameOwnerChanged(QDBusMessage)));
    m_connection.disconnect(QString(), latin1(mpris::kObjectPath), kPropertiesInterface,
                            QStringLiteral("PropertiesChanged"), {latin1(mpris::kPlayerInterface)}, QString(),
                            this, SLOT(onPropertiesChanged(QDBusMessage)));
    m_connection.disconnect(QString(), latin1(mpris::kObjectPath), latin1(mpris::kPlayerInterface),
                            QStringLiteral("Seeked"), this, SLOT(onSeeked(QDBusMessage)));
    // No ownerChanged is emitted for the names dropped here, and the callbacks of queued calls are
    // dropped without being run.
    m_owners.clear();
    m_queue.clear();
}

QStringList MprisBus::playerNames() const {
    QStringList names = m_owners.keys();
    // QHash returns its keys in no fixed order.
    names.sort();
    return names;
}

// Works in two rounds: ListNames gives the names, then one GetNameOwner for each player name gives
// its owner. With three players the counter starts at 3, and the third answer, in whatever order
// they come, brings it to 0 and emits namesReady(). These calls bypass m_queue, so they run side
// by side and do not wait for a player.
void MprisBus::listNames() {
    using namespace mpris_bus_detail;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("ListNames"));
    const quint64 generation = m_generation;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (generation != m_generation)
                    return;
                const QDBusMessage reply = finished->reply();
                QStringList players;
                // A failed or empty reply leaves the list empty and still leads to namesReady(),
                // so a listener is not left waiting. Players that come later are reported by
                // NameOwnerChanged.
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                    for (const QString& name : reply.arguments().constFirst().toStringList()) {
                        if (mpris::isPlayerName(name.toStdString()))
                            players << name;
                    }
                }
                // Shared through a pointer, because the handlers that count it down run after this
                // lambda has returned.
                auto remaining = std::make_shared<int>(static_cast<int>(players.size()));
                const auto finish = [this] {
                    m_namesKnown = true;
                    Q_EMIT namesReady();
                };
                // Without players there is no owner answer to count down, so the end has to be
                // announced here.
                if (players.isEmpty()) {
                    finish();
                    return;
                }
                for (const QString& name : players) {
                    QDBusMessage ask = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                                      QStringLiteral("GetNameOwner"));
                    ask << name;
                    auto* ownerWatcher =
                        new QDBusPendingCallWatcher(m_connection.asyncCall(ask, kCallTimeoutMs), this);
                    connect(ownerWatcher, &QDBusPendingCallWatcher::finished, this,
                            [this, generation, name, remaining, finish](QDBusPendingCallWatcher* answered) {
                                answered->deleteLater();
                                if (generation != m_generation)
                                    return;
                                const QDBusMessage ownerReply = answered->reply();
                                // A name that lost its owner between the two rounds is answered
                                // with an error. It is not recorded, but it is counted below all
                                // the same, or namesReady() would never come.
                                if (ownerReply.type() == QDBusMessage::ReplyMessage &&
                                    !ownerReply.arguments().isEmpty())
                                    setOwner(name, ownerReply.arguments().constFirst().toString());
                                if (--*remaining == 0)
                                    finish();
                            });
                }
            });
}

// An unknown name reads as an empty owner, so the first test also drops the departure of a name
// that was never recorded. An owner learned twice, from GetNameOwner and from a signal, is
// announced once. The map changes before the signal goes out, so a listener that calls getAll()
// from ownerChanged reaches the new owner.
void MprisBus::setOwner(const QString& name, const QString& owner) {
    if (m_owners.value(name) == owner)
        return;
    // An empty owner is never stored, so a key in m_owners means an owned name and playerNames()
    // needs no filter.
    if (owner.isEmpty())
        m_owners.remove(name);
    else
        m_owners.insert(name, owner);
    Q_EMIT ownerChanged(name, owner);
}

void MprisBus::onNameOwnerChanged(const QDBusMessage& message) {
    using namespace mpris_bus_detail;
    // Only the bus itself reports owners; the same signal from a client is a forgery.
    if (!m_watching || message.service() != kBusService)
        return;
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3)
        return;
    const QString name = arguments.at(0).toString();
    if (!mpris::isPlayerName(name.toStdString()))
        return;
    // The arguments are name, old owner and new owner. With ":1.5" and ":1.9" the name moves over
    // in one step; with an empty new owner it is removed.
    setOwner(name, arguments.at(2).toString());
}

void MprisBus::onPropertiesChanged(const QDBusMessage& message) {
    if (!m_watching)
        return;
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || arguments.at(0).toString() != QLatin1String(mpris::kPlayerInterface))
        return;
    // The third argument names properties that changed without their new values being sent; a
    // signal without it counts as having none.
    const QStringList invalidated = arguments.size() > 2 ? arguments.at(2).toStringList() : QStringList();
    // One process can own several player names and the signal does not say which is meant, so it
    // is passed on for each. A sender whose ownership is not recorded yet matches none, and its
    // signal is dropped.
    for (const QString& name : namesOwnedBy(message.service()))
        Q_EMIT playerPropertiesChanged(name, toVariantMap(arguments.at(1)), invalidated);
}

void MprisBus::onSeeked(const QDBusMessage& message) {
    if (!m_watching)
        return;
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 1)
        return;
    bool ok = false;
    const qlonglong position = arguments.at(0).toLongLong(&ok);
    // Without this test an argument that is not a number would be passed on as a jump to position
    // 0.
    if (!ok)
        return;
    for (const QString& name : namesOwnedBy(message.service()))
        Q_EMIT playerSeeked(name, position);
}

QStringList MprisBus::namesOwnedBy(const QString& sender) const {
    QStringList names;
    if (sender.isEmpty())
        return names;
    // The map is keyed by player name, so finding names by owner takes a pass over all entries.
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it)
        if (it.value() == sender)
            names << it.key();
    return names;
}

void MprisBus::getAll(const QString& name, CallDone done) {
    using namespace mpris_bus_detail;
    // The service is left empty, as in the other calls below, because enqueue() fills in the
    // owner's unique name.
    QDBusMessage call = QDBusMessage::createMethodCall(QString(), latin1(mpris::kObjectPath),
                                                       kPropertiesInterface, QStringLiteral("GetAll"));
    call << latin1(mpris::kPlayerInterface);
    enqueue(name, std::move(call), std::move(done));
}

void MprisBus::getProperty(const QString& name, const QString& interface, const QString& property,
                           CallDone done) {
    using namespace mpris_bus_detail;
    QDBusMessage call = QDBusMessage::createMethodCall(QString(), latin1(mpris::kObjectPath),
                                                       kPropertiesInterface, QStringLiteral("Get"));
    call << interface << property;
    enqueue(name, std::move(call), std::move(done));
}

void MprisBus::callPlayer(const QString& name, const QString& member, CallDone done) {
    using namespace mpris_bus_detail;
    QDBusMessage call = QDBusMessage::createMethodCall(QString(), latin1(mpris::kObjectPath),
                                                       latin1(mpris::kPlayerInterface), member);
    enqueue(name, std::move(call), std::move(done));
}

void MprisBus::setVolume(const QString& name, double volume, CallDone done) {
    using namespace mpris_bus_detail;
    QDBusMessage call = QDBusMessage::createMethodCall(QString(), latin1(mpris::kObjectPath),
                                                       kPropertiesInterface, QStringLiteral("Set"));
    // Set expects its value as a D-Bus variant, so the double is wrapped; bare, it would give the
    // call a different signature.
    call << latin1(mpris::kPlayerInterface) << QStringLiteral("Volume")
         << QVariant::fromValue(QDBusVariant(QVariant(volume)));
    enqueue(name, std::move(call), std::move(done));
}

void MprisBus::enqueue(const QString& name, QDBusMessage message, CallDone done) {
    // The target is fixed now. If the name passes from ":1.5" to ":1.9" while the call waits, the
    // call still goes to ":1.5" and fails if that connection is gone.
    const QString owner = m_owners.value(name);
    if (!m_watching || owner.isEmpty()) {
        // Never sent to a name without an owner: that is what would start a player.
        if (done)
            QMetaObject::invokeMethod(
                this, [done = std::move(done)] { done(CallOutcome::failed, QVariant()); },
                Qt::QueuedConnection);
        return;
    }
    // Rebuilt for the owner's unique name: a call made for one player never reaches another.
    QDBusMessage addressed =
        QDBusMessage::createMethodCall(owner, message.path(), message.interface(), message.member());
    addressed.setArguments(message.arguments());
    addressed.setAutoStartService(false);
    m_queue.push_back({std::move(addressed), std::move(done)});
    sendNext();
}

// Called when a call is queued and again when one ends; it returns at once if a call is under way
// or nothing waits.
void MprisBus::sendNext() {
    if (m_callInFlight || m_queue.empty())
        return;
    Call call = std::move(m_queue.front());
    m_queue.pop_front();
    m_callInFlight = true;
    const quint64 generation = m_generation;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call.message, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation, done = std::move(call.done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // Cleared whatever the generation, since the flag belongs to the one call that is
                // out; left set after a stop(), it would block the queue of the next run. It is
                // cleared before the callback so that a call queued from there can go out at once,
                // and the sendNext() below then finds it in flight and returns.
                m_callInFlight = false;
                const QDBusMessage reply = finished->reply();
                if (generation == m_generation && done) {
                    CallOutcome outcome = CallOutcome::succeeded;
                    // A time-out arrives as an error reply too and counts as failed.
                    if (reply.type() != QDBusMessage::ReplyMessage)
                        outcome = reply.errorName() == QLatin1String(kAccessDenied) ? CallOutcome::denied
                                                                                    : CallOutcome::failed;
                    QVariant value;
                    if (outcome == CallOutcome::succeeded && !reply.arguments().isEmpty())
                        value = mpris_bus_detail::unwrapped(reply.arguments().constFirst());
                    done(outcome, value);
                }
                // Runs after failures as well, so a silent player only delays the queue: behind
                // four unanswered calls a fifth waits about 4 x 3000 ms = 12 s.
                sendNext();
            });
}

QVariantMap MprisBus::toVariantMap(const QVariant& value) {
    const QVariant plain = mpris_bus_detail::unwrapped(value);
    if (plain.userType() == qMetaTypeId<QDBusArgument>()) {
        const auto argument = plain.value<QDBusArgument>();
        // The signature is checked before the cast, so another container such as a{ss} gives an
        // empty map and is not misread.
        if (argument.currentSignature() != QLatin1String("a{sv}"))
            return {};
        return qdbus_cast<QVariantMap>(argument);
    }
    if (plain.typeId() == QMetaType::QVariantMap)
        return plain.toMap();
    return {};
}

// Each field is read on its own, so a missing or wrongly typed one stays unset without spoiling
// the rest. A change signal that carries only Volume 0.5 sets volume and nothing else.
MprisProperties MprisBus::readProperties(const QVariantMap& map) {
    using namespace mpris_bus_detail;
    MprisProperties properties;
    properties.playbackStatus = text(unwrapped(map.value(QStringLiteral("PlaybackStatus"))));
    properties.volume = number(unwrapped(map.value(QStringLiteral("Volume"))));
    properties.positionMicroseconds = number(unwrapped(map.value(QStringLiteral("Position"))));
    const auto metadata = map.constFind(QStringLiteral("Metadata"));
    if (metadata == map.constEnd())
        return properties;
    const QVariantMap fields = toVariantMap(*metadata);
    properties.title = text(unwrapped(fields.value(QStringLiteral("xesam:title"))));
    properties.album = text(unwrapped(fields.value(QStringLiteral("xesam:album"))));
    properties.lengthMicroseconds = number(unwrapped(fields.value(QStringLiteral("mpris:length"))));
    properties.artUrl = text(unwrapped(fields.value(QStringLiteral("mpris:artUrl"))));
    const QVariant artists = unwrapped(fields.value(QStringLiteral("xesam:artist")));
    // A list is taken over in its order, and a single text becomes a list of one. Other types
    // leave the artists unset.
    if (artists.typeId() == QMetaType::QStringList) {
        std::vector<std::string> list;
        for (const QString& artist : artists.toStringList())
            list.push_back(artist.toStdString());
        properties.artists = std::move(list);
    } else if (artists.typeId() == QMetaType::QString) {
        properties.artists = std::vector<std::string>{artists.toString().toStdString()};
    }
    return properties;
}

} // namespace quillbrook
