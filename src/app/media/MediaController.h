#pragma once

#include "app/media/CoverLoader.h"
#include "app/platform/ThreadPoolExecutor.h"
#include "core/base/Cancellation.h"
#include "core/base/Date.h"
#include "core/media/MediaCommand.h"
#include "core/media/MediaPlayer.h"
#include "core/media/NowPlaying.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quillbrook {

class MprisBus;
class SettingsStore;

// Watches the MPRIS media players of the session, publishes what one of them plays (record,
// volume, cover) and sends it play, pause and skip commands. Works only while media control is on
// (the setting "mediaControls", off by default): while it is off nothing is registered on the bus.
//
// Two slots: Spotify ("org.mpris.MediaPlayer2.spotify") and "music", one of the other MPRIS
// players: the one playing, else the one that played last, else the first in sorted name order
// (`mpris::musicSlotByActivity`). Every other player's playback state is read once when it appears
// and followed through its change signals, so the slot moves to a player that starts playing and
// is chosen again when its player leaves. A player's Seeked signal corrects the position at once. A player's
// change signals (heard only from the current owner of its name) update a per-player property cache and the
// record; a full read (Properties.GetAll) follows when the player or track changed or the volume is unknown.
// A playing player is never displaced by another player's pause. Covers load once per track, off the GUI
// thread. Calls go one at a time with short time-outs and never start a player.
//
// On the GUI thread. Every change of a published value emits `changed`.
class MediaController : public QObject {
    Q_OBJECT

public:
    struct Environment {
        // The wall clock; the system clock when empty.
        std::function<Date()> clock;
        CoverLoader::Options covers;
    };

    static constexpr const char* kSettingKey = "mediaControls";
    static constexpr const char* kPermissionMessage =
        "%@ refused to be controlled by Quillbrook. Check the media permissions of the player or of its "
        "sandbox (Flatpak or Snap).";

    // Reads the stored setting; starts watching at once when it is on.
    MediaController(SettingsStore& defaults, std::unique_ptr<MprisBus> bus, Environment environment = {},
                    QObject* parent = nullptr);
    ~MediaController() override;

    // ---- published ----
    const std::optional<NowPlaying>& nowPlaying() const { return m_nowPlaying; }
    std::optional<int> volume() const { return m_volume; }
    const QImage& artwork() const { return m_artwork; }
    Date positionReadAt() const { return m_positionReadAt; }
    const std::optional<std::string>& message() const { return m_message; }
    bool previewing() const { return m_previewing; }
    void setPreviewing(bool value);
    bool enabled() const { return m_enabled; }
    // Stores the setting (on every assignment) and starts or stops watching.
    void setEnabled(bool value);

    // The name the user sees for a player: Spotify's is "Spotify"; the other slot's is the
    // player's own Identity, else "Music".
    std::string playerTitle(MediaPlayer player) const;

    // Sends the command to the player shown; does nothing when media control is off, nothing is
    // shown or that player is gone. Returns at once.
    void send(const MediaCommand& command);

    // The estimated position in seconds at `date`: the last read position plus the time since,
    // while playing, capped at the duration. Nothing when no position is known.
    std::optional<double> currentPosition(Date date) const;

    // The bus name that holds a slot now (empty when none).
    QString busName(MediaPlayer player) const;
    MprisBus& bus() { return *m_bus; }

Q_SIGNALS:
    void changed();

private:
    void start();
    void stop();
    void seed();
    void received(std::optional<NowPlaying> record, MediaPlayer player);
    void refreshStatus(MediaPlayer player, std::function<void()> then = {});
    void loadArtwork(const NowPlaying& record);
    void denied(MediaPlayer player);
    bool isRunning(MediaPlayer player) const;
    std::optional<MediaPlayer> slotOf(const QString& busName) const;
    // True when the slot moved to another player.
    bool chooseMusicSlot();
    // Records a player's playback state for the slot choice; true when the slot moved.
    bool noteActivity(const QString& name, const QVariant& status);
    void askActivity(const QString& name);
    void onSeeked(const QString& name, qlonglong positionMicroseconds);
    void onOwnerChanged(const QString& name, const QString& owner);
    void onPropertiesChanged(const QString& name, const QVariantMap& changed, const QStringList& invalidated);
    Date now() const;

    SettingsStore& m_defaults;
    std::unique_ptr<MprisBus> m_bus;
    std::function<Date()> m_clock;
    std::shared_ptr<const CoverLoader> m_covers;

    std::optional<NowPlaying> m_nowPlaying;
    std::optional<int> m_volume;
    QImage m_artwork;
    Date m_positionReadAt;
    std::optional<std::string> m_message;
    bool m_previewing = false;
    bool m_enabled = false;

    // What each player other than Spotify last said of its playback, for the slot choice.
    struct Activity {
        bool playing = false;
        std::optional<double> lastPlayed;
    };
    std::map<QString, Activity> m_activity;
    QString m_musicName;
    std::optional<std::string> m_musicIdentity;
    // The Player properties each slot last reported, merged from GetAll replies and change signals.
    std::map<MediaPlayer, QVariantMap> m_cache;
    std::optional<std::string> m_artworkKey;
    CancellationToken m_artworkCancellation;
    // Covers load one at a time on the controller's own thread; declared last, so destruction
    // waits for a running load before anything it reports to is gone.
    ThreadPoolExecutor m_coverWorker{1};
};

} // namespace quillbrook
