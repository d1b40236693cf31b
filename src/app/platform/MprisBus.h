#pragma once

#include "core/media/MprisProperties.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <deque>
#include <functional>

namespace quillbrook {

// MPRIS media players on the session bus: who owns which player name, their property changes
// and the calls made to them. Only this class talks D-Bus for the media controller.
//
// - Nothing is registered on the bus until start(): no match rule, no call. stop() removes the
//   match rules again and drops calls not yet sent.
// - A PropertiesChanged signal is passed on only when its sender is, at that moment, the unique
//   owner of an MPRIS player name (any process on the bus can emit one).
// - Every call is asynchronous, carries the no-auto-start flag (so no player is ever launched),
//   goes to the unique name that owned the player name when it was queued, and times out after
//   kCallTimeoutMs. Calls run one at a time, in the order they were queued.
class MprisBus : public QObject {
    Q_OBJECT

public:
    explicit MprisBus(QDBusConnection connection, QObject* parent = nullptr);
    ~MprisBus() override;

    static constexpr int kCallTimeoutMs = 3000;
    static constexpr const char* kAccessDenied = "org.freedesktop.DBus.Error.AccessDenied";

    // How a call ended.
    enum class CallOutcome { succeeded, denied, failed };
    // `value` is the reply's first argument with any D-Bus variant unwrapped (invalid when none).
    using CallDone = std::function<void(CallOutcome, const QVariant& value)>;

    void start();
    void stop();
    bool isWatching() const { return m_watching; }
    // True once the player names present at start() and their owners are known.
    bool namesKnown() const { return m_namesKnown; }

    // The unique name owning `name`, or empty.
    QString ownerOf(const QString& name) const { return m_owners.value(name); }
    // MPRIS player names that have an owner, sorted.
    QStringList playerNames() const;

    // Properties.GetAll of the Player interface.
    void getAll(const QString& name, CallDone done);
    // Properties.Get of a property of `interface`.
    void getProperty(const QString& name, const QString& interface, const QString& property, CallDone done);
    // A method of the Player interface without arguments (PlayPause, Next, Previous).
    void callPlayer(const QString& name, const QString& member, CallDone done);
    // Properties.Set of the Player interface's Volume.
    void setVolume(const QString& name, double volume, CallDone done);

    // The Player interface's properties in a GetAll reply or a change signal, read leniently:
    // numbers of any D-Bus integer or floating type, an artist given as one text or a list.
    static MprisProperties readProperties(const QVariantMap& map);
    // A D-Bus a{sv} as a map, whether it arrived demarshalled or as a QDBusArgument.
    static QVariantMap toVariantMap(const QVariant& value);

Q_SIGNALS:
    // The owner of an MPRIS player name changed; `owner` is empty when the name left the bus.
    void ownerChanged(const QString& name, const QString& owner);
    // The names present at start() and their owners are known.
    void namesReady();
    // The Player interface of the player owning `name` announced changed properties.
    void playerPropertiesChanged(const QString& name, const QVariantMap& changed,
                                 const QStringList& invalidated);
    // The player owning `name` jumped to `positionMicroseconds` (its Seeked signal).
    void playerSeeked(const QString& name, qlonglong positionMicroseconds);

private Q_SLOTS:
    void onNameOwnerChanged(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);
    void onSeeked(const QDBusMessage& message);

private:
    struct Call {
        QDBusMessage message;
        CallDone done;
    };
    void enqueue(const QString& name, QDBusMessage message, CallDone done);
    void sendNext();
    void listNames();
    void setOwner(const QString& name, const QString& owner);
    // The player names `sender` owns now: a signal from anyone else is not a player's.
    QStringList namesOwnedBy(const QString& sender) const;

    QDBusConnection m_connection;
    bool m_watching = false;
    bool m_namesKnown = false;
    // Raised on every start() and stop(), so answers to an earlier start are ignored.
    quint64 m_generation = 0;
    QHash<QString, QString> m_owners;
    std::deque<Call> m_queue;
    bool m_callInFlight = false;
};

} // namespace quillbrook
