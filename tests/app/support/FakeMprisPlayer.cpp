/*
 * Plays the part of an MPRIS media player on a D-Bus connection of its own. Calls to the player's
 * path arrive in Object, which records them, copies the state under the mutex and answers from
 * that copy. Tests shape the answers through the setters and announce changes through
 * emitChanged() and emitSeeked(). The object is on the bus from construction, but its well-known
 * name appears only with own(), so a test can prepare the state first.
 */
#include "support/FakeMprisPlayer.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutexLocker>
#include <QUuid>

namespace quillbrook::test {

namespace {
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

// A virtual object receives the raw messages for its path, which lets the fake record a call,
// refuse it or leave it unanswered, whatever its interface.
class FakeMprisPlayer::Object : public QDBusVirtualObject {
public:
    explicit Object(FakeMprisPlayer& owner) : m_owner(owner) {}

    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // False tells Qt that the message was not handled here.
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        QString record = message.member();
        QVariantMap properties;
        QString identity;
        bool denied = false;
        bool silent = false;
        {
            // The lock covers only recording and copying, so the reply is built and sent without
            // holding it.
            QMutexLocker lock(&m_owner.m_mutex);
            const QVariantList arguments = message.arguments();
            if (message.member() == QLatin1String("Get") && arguments.size() >= 2)
                record += QLatin1Char(' ') + arguments.at(1).toString();
            // The new value comes wrapped in a QDBusVariant and is recorded as a number: setting
            // Volume to 0.5 gives "Set Volume 0.5". The interface, argument 0, is left out of the
            // record.
            if (message.member() == QLatin1String("Set") && arguments.size() >= 3)
                record += QLatin1Char(' ') + arguments.at(1).toString() + QLatin1Char(' ') +
                          QString::number(arguments.at(2).value<QDBusVariant>().variant().toDouble());
            // Recorded before the denied and silent modes are looked at, so calls that get an
            // error or no answer still show in calls().
            m_owner.m_calls << record;
            properties = m_owner.m_properties;
            identity = m_owner.m_identity;
            denied = m_owner.m_denied;
            silent = m_owner.m_silent;
        }
        // True without a reply keeps Qt from answering with an error of its own, so the caller
        // waits until its own timeout.
        if (silent)
            return true;
        QDBusMessage reply;
        if (denied) {
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                             QStringLiteral("Not allowed"));
        } else if (message.interface() == kProperties && message.member() == QLatin1String("GetAll")) {
            // value(0) yields an empty text when the argument is missing. GetAll for an interface
            // other than the player's gets an empty map, not an error.
            const QString interface = message.arguments().value(0).toString();
            reply =
                message.createReply(QVariant::fromValue(interface == kPlayer ? properties : QVariantMap()));
        } else if (message.interface() == kProperties && message.member() == QLatin1String("Get")) {
            const QString interface = message.arguments().value(0).toString();
            const QString name = message.arguments().value(1).toString();
            QVariant value;
            if (interface == kRoot && name == QLatin1String("Identity"))
                value = identity;
            else if (interface == kPlayer)
                value = properties.value(name);
            // A property that was never set gives an error. For example, Get for Position fails
            // after setTrack() with a negative position.
            reply = value.isValid()
                        ? message.createReply(QVariant::fromValue(QDBusVariant(value)))
                        : message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                   QStringLiteral("No such property"));
        } else {
            // Every other call, Set included, succeeds with an empty reply and changes nothing. A
            // test that wants a Set to take effect has to call emitChanged() itself.
            reply = message.createReply();
        }
        connection.send(reply);
        return true;
    }

private:
    FakeMprisPlayer& m_owner;
};

// The random part of the connection name keeps several fakes in one process on separate
// connections. Registering the object here, before own(), means it can answer as soon as the name
// appears.
FakeMprisPlayer::FakeMprisPlayer(const QString& address, const QString& busName, const QString& identity)
    : m_busName(busName),
      m_connectionName(QStringLiteral("fake-mpris-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_connection(QDBusConnection::connectToBus(address, m_connectionName)),
      m_object(std::make_unique<Object>(*this)), m_identity(identity) {
    m_connection.registerVirtualObject(kPath, m_object.get());
}

FakeMprisPlayer::~FakeMprisPlayer() {
    // The path goes first, while m_object still exists; members are destroyed only after this
    // body.
    m_connection.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

// False means that the name was not obtained, for instance because another connection owns it.
bool FakeMprisPlayer::own() {
    return m_connection.registerService(m_busName);
}

void FakeMprisPlayer::release() {
    m_connection.unregisterService(m_busName);
}

// The unique name belongs to the connection, so it stays the same through own() and release().
QString FakeMprisPlayer::uniqueName() const {
    return m_connection.baseService();
}

// Replaces the whole map without a signal: properties missing from the new map are gone, and
// watchers see the change only when they ask.
void FakeMprisPlayer::setProperties(const QVariantMap& properties) {
    QMutexLocker lock(&m_mutex);
    m_properties = properties;
}

QVariantMap FakeMprisPlayer::metadata(const QString& title, const QStringList& artists, const QString& album,
                                      double lengthSeconds, const QString& artUrl) {
    QVariantMap metadata{{QStringLiteral("xesam:title"), title}, {QStringLiteral("xesam:artist"), artists}};
    if (!album.isEmpty())
        metadata.insert(QStringLiteral("xesam:album"), album);
    // MPRIS counts in microseconds, so 2.5 seconds become 2500000. A length of zero or less leaves
    // the key out, as empty text does for album and art.
    if (lengthSeconds > 0)
        metadata.insert(QStringLiteral("mpris:length"), static_cast<qlonglong>(lengthSeconds * 1'000'000));
    if (!artUrl.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), artUrl);
    return metadata;
}

void FakeMprisPlayer::setTrack(const QString& status, const QString& title, const QStringList& artists,
                               const QString& album, double lengthSeconds, const QString& artUrl,
                               double positionSeconds, double volume) {
    QVariantMap properties{
        {QStringLiteral("PlaybackStatus"), status},
        {QStringLiteral("Metadata"), metadata(title, artists, album, lengthSeconds, artUrl)},
        {QStringLiteral("Volume"), volume}};
    // Zero is a real position and is kept; a negative one stands for a player that does not offer
    // Position.
    if (positionSeconds >= 0)
        properties.insert(QStringLiteral("Position"), static_cast<qlonglong>(positionSeconds * 1'000'000));
    setProperties(properties);
}

void FakeMprisPlayer::setDenied(bool denied) {
    QMutexLocker lock(&m_mutex);
    m_denied = denied;
}

void FakeMprisPlayer::setSilent(bool silent) {
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

void FakeMprisPlayer::emitChanged(const QVariantMap& changed, const QStringList& invalidated) {
    {
        // The new values are stored before the signal goes out, so a watcher that reads back on
        // hearing it gets them. Invalidated names are only announced; their stored values stay as
        // they are.
        QMutexLocker lock(&m_mutex);
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            m_properties.insert(it.key(), it.value());
    }
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
    signal << kPlayer << changed << invalidated;
    m_connection.send(signal);
}

// The stored Position is not touched, so a later Get still returns the old one unless the test
// sets it too.
void FakeMprisPlayer::emitSeeked(qlonglong positionMicroseconds) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayer, QStringLiteral("Seeked"));
    signal << positionMicroseconds;
    m_connection.send(signal);
}

QStringList FakeMprisPlayer::calls() const {
    // The list is copied under the lock, so the caller's copy does not change when further calls
    // arrive.
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

} // namespace quillbrook::test
