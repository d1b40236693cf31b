#pragma once

#include <QDBusConnection>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace quillbrook::test {

// An MPRIS media player on the bus at `address`, on a connection of its own (closed on destruction,
// which gives up its name). It answers Get, GetAll
// and Set of the Player and root interfaces and the PlayPause, Next and Previous commands from
// the bus thread, so it answers even while the test's thread waits; it records every call it
// receives. It can refuse every call with AccessDenied and emit PropertiesChanged.
class FakeMprisPlayer {
public:
    FakeMprisPlayer(const QString& address, const QString& busName, const QString& identity = QString());
    ~FakeMprisPlayer();
    FakeMprisPlayer(const FakeMprisPlayer&) = delete;
    FakeMprisPlayer& operator=(const FakeMprisPlayer&) = delete;

    // Takes and gives up the player's name.
    bool own();
    void release();
    QString uniqueName() const;

    // The Player interface's properties GetAll answers.
    void setProperties(const QVariantMap& properties);
    // Sets PlaybackStatus and Metadata from plain values (length in seconds, 0 for none).
    void setTrack(const QString& status, const QString& title, const QStringList& artists,
                  const QString& album = QString(), double lengthSeconds = 0,
                  const QString& artUrl = QString(), double positionSeconds = -1, double volume = 0.5);
    void setDenied(bool denied);
    // Receives calls but never answers them (a hung player).
    void setSilent(bool silent);

    // Emits PropertiesChanged of the Player interface with the given properties (and merges them
    // into what GetAll answers).
    void emitChanged(const QVariantMap& changed, const QStringList& invalidated = {});
    // Emits the Player interface's Seeked signal (the position in microseconds).
    void emitSeeked(qlonglong positionMicroseconds);

    // Calls received so far: "GetAll", "Get Identity", "Set Volume 0.35", "PlayPause", …
    QStringList calls() const;
    int count(const QString& call) const { return static_cast<int>(calls().count(call)); }
    // A metadata map the way players send it.
    static QVariantMap metadata(const QString& title, const QStringList& artists,
                                const QString& album = QString(), double lengthSeconds = 0,
                                const QString& artUrl = QString());

private:
    class Object;
    friend class Object;

    QString m_busName;
    QString m_connectionName;
    QDBusConnection m_connection;
    std::unique_ptr<Object> m_object;

    mutable QMutex m_mutex;
    QVariantMap m_properties;
    QString m_identity;
    bool m_denied = false;
    bool m_silent = false;
    QStringList m_calls;
};

} // namespace quillbrook::test
