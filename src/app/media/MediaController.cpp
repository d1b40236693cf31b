/*
 * Follows media players over the bus and keeps one published record with its volume, cover and
 * message. Bus signals either update that record from the per-slot property cache through
 * received(), or lead to a full read in refreshStatus(), which also starts the cover load. Replies
 * arrive later, when the setting, the slot holder or the track may have changed, so the callbacks
 * compare what they captured with the current state before they publish. m_nowPlaying->position
 * and m_positionReadAt form a pair: the estimate is only right when both are set together.
 */
#include "app/media/MediaController.h"

#include "app/platform/Background.h"
#include "app/platform/MprisBus.h"
#include "app/platform/SettingsStore.h"
#include "core/media/MprisNames.h"
#include "core/text/AppStrings.h"

#include <QDBusVariant>

#include <algorithm>

namespace quillbrook {

namespace media_controller_detail {

// The key of the track whose cover is shown or loading.
std::string coverKey(const NowPlaying& record) {
    // The artwork address is not part of the key, so a new address for the same track does not
    // load the cover again. The player is, so the same song in the other player does.
    return std::string(rawValue(record.player)) + "|" + record.title + "|" + record.artist + "|" +
           record.album;
}

const QString kSpotifyName = QString::fromLatin1(mpris::kSpotifyName);

} // namespace media_controller_detail

MediaController::MediaController(SettingsStore& defaults, std::unique_ptr<MprisBus> bus,
                                 Environment environment, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_bus(std::move(bus)), m_clock(std::move(environment.clock)),
      m_covers(std::make_shared<const CoverLoader>(std::move(environment.covers))),
      m_positionReadAt(Date(Seconds(0))) {
    if (!m_clock)
        m_clock = currentDate;
    // Connected before start() can run below, so the first namesReady is not missed. The slot is
    // chosen before seed() because seed() reads whichever player holds it; the activity answers
    // that follow may still move it.
    connect(m_bus.get(), &MprisBus::namesReady, this, [this] {
        chooseMusicSlot();
        seed();
        for (const QString& name : m_bus->playerNames())
            askActivity(name);
    });
    connect(m_bus.get(), &MprisBus::playerSeeked, this, &MediaController::onSeeked);
    connect(m_bus.get(), &MprisBus::ownerChanged, this, &MediaController::onOwnerChanged);
    connect(m_bus.get(), &MprisBus::playerPropertiesChanged, this, &MediaController::onPropertiesChanged);
    m_enabled = m_defaults.boolValue(kSettingKey).value_or(false);
    if (m_enabled)
        start();
}

MediaController::~MediaController() {
    // Destruction of the worker waits for a running load, so the load is told early that its
    // result is no longer wanted.
    m_artworkCancellation.cancel();
    // The bus goes first, so none of its answers reaches a half-destroyed controller.
    m_bus.reset();
}

Date MediaController::now() const {
    return m_clock();
}

void MediaController::setPreviewing(bool value) {
    m_previewing = value;
    Q_EMIT changed();
}

void MediaController::setEnabled(bool value) {
    // Set before start() or stop(), because the handlers and reply callbacks test this flag: reads
    // need it true, and replies that arrive after switching off must find it false.
    m_enabled = value;
    m_defaults.setBool(kSettingKey, value);
    if (value)
        start();
    else
        stop();
    Q_EMIT changed();
}

void MediaController::start() {
    if (m_bus->isWatching())
        return;
    // Seeding follows once the bus knows which players are present (namesReady).
    m_bus->start();
}

void MediaController::stop() {
    m_bus->stop();
    // Without this, a cover still loading could be published after everything was cleared.
    m_artworkCancellation.cancel();
    m_cache.clear();
    m_activity.clear();
    m_musicName.clear();
    m_musicIdentity.reset();
    m_nowPlaying.reset();
    m_volume.reset();
    m_artwork = QImage();
    m_artworkKey.reset();
    m_message.reset();
}

QString MediaController::busName(MediaPlayer player) const {
    return player == MediaPlayer::spotify ? media_controller_detail::kSpotifyName : m_musicName;
}

std::optional<MediaPlayer> MediaController::slotOf(const QString& name) const {
    if (name == media_controller_detail::kSpotifyName)
        return MediaPlayer::spotify;
    // The empty check keeps an empty name from matching a slot that nobody holds.
    if (!m_musicName.isEmpty() && name == m_musicName)
        return MediaPlayer::music;
    return std::nullopt;
}

bool MediaController::isRunning(MediaPlayer player) const {
    const QString name = busName(player);
    return !name.isEmpty() && !m_bus->ownerOf(name).isEmpty();
}

std::string MediaController::playerTitle(MediaPlayer player) const {
    if (player == MediaPlayer::music && m_musicIdentity)
        return *m_musicIdentity;
    return defaultTitle(player);
}

bool MediaController::chooseMusicSlot() {
    std::vector<mpris::PlayerActivity> players;
    for (const QString& name : m_bus->playerNames()) {
        // A player that has not answered yet takes part as not playing and never played, so it can
        // still fill the slot when nobody has a better claim.
        mpris::PlayerActivity player{name.toStdString(), false, std::nullopt};
        if (const auto known = m_activity.find(name); known != m_activity.end()) {
            player.playing = known->second.playing;
            player.lastPlayed = known->second.lastPlayed;
        }
        players.push_back(std::move(player));
    }
    const auto chosen = mpris::musicSlotByActivity(std::move(players));
    const QString name = chosen ? QString::fromStdString(*chosen) : QString();
    if (name == m_musicName)
        return false;
    // Stored before the Identity request below, whose callback compares its captured name with
    // this member. Identity and cached properties described the previous holder and go with it.
    m_musicName = name;
    m_musicIdentity.reset();
    m_cache.erase(MediaPlayer::music);
    if (m_nowPlaying && m_nowPlaying->player == MediaPlayer::music) {
        // What the slot showed was the previous player's.
        m_nowPlaying.reset();
        m_volume.reset();
        Q_EMIT changed();
    }
    // An emptied slot also counts as moved, so callers must test m_musicName before they read from
    // it.
    if (m_musicName.isEmpty())
        return true;
    // Until the answer comes, and if it fails or is empty after cleaning, playerTitle() uses the
    // default title. An answer from a player that has since lost the slot is dropped by the name
    // comparison.
    m_bus->getProperty(m_musicName, QString::fromLatin1(mpris::kRootInterface), QStringLiteral("Identity"),
                       [this, name](MprisBus::CallOutcome outcome, const QVariant& value) {
                           if (outcome != MprisBus::CallOutcome::succeeded || name != m_musicName ||
                               value.typeId() != QMetaType::QString)
                               return;
                           const std::string identity = NowPlaying::clean(value.toString().toStdString());
                           if (identity.empty())
                               return;
                           m_musicIdentity = identity;
                           Q_EMIT changed();
                       });
    return true;
}

void MediaController::askActivity(const QString& name) {
    if (name == media_controller_detail::kSpotifyName)
        return;
    m_bus->getProperty(name, QString::fromLatin1(mpris::kPlayerInterface), QStringLiteral("PlaybackStatus"),
                       [this, name](MprisBus::CallOutcome outcome, const QVariant& value) {
                           if (!m_enabled || outcome != MprisBus::CallOutcome::succeeded)
                               return;
                           // A read is needed only when this answer moved the slot; otherwise the
                           // state just counts in later choices.
                           if (noteActivity(name, value) && !m_musicName.isEmpty())
                               refreshStatus(MediaPlayer::music);
                       });
}

bool MediaController::noteActivity(const QString& name, const QVariant& status) {
    // Spotify has its own slot and does not compete for this one. A late answer from a player
    // without an owner must not bring its erased entry back.
    if (name == media_controller_detail::kSpotifyName || m_bus->ownerOf(name).isEmpty())
        return false;
    // The value may come wrapped in a QDBusVariant or plain; both are reduced to the inner value
    // before its type is checked.
    const QVariant value =
        status.canConvert<QDBusVariant>() ? status.value<QDBusVariant>().variant() : status;
    if (value.typeId() != QMetaType::QString)
        return false;
    // A new entry starts as not playing, so a first "Paused" leaves lastPlayed empty while a first
    // "Playing" sets it.
    Activity& activity = m_activity[name];
    const bool playing = value.toString() == QLatin1String("Playing");
    if (playing != activity.playing) {
        activity.playing = playing;
        // Stamped at both the start and the end of playing: a player that starts at 100 s and
        // pauses at 160 s counts as last played at 160. Repeated reports of the same state do not
        // move the stamp.
        activity.lastPlayed = (now() - Date{}).count();
    }
    return chooseMusicSlot();
}

void MediaController::onSeeked(const QString& name, qlonglong positionMicroseconds) {
    // slotOf() gives nothing for a player outside both slots, and that never equals the shown
    // player, so its jumps are ignored.
    if (!m_enabled || !m_nowPlaying || slotOf(name) != m_nowPlaying->player || positionMicroseconds < 0)
        return;
    // The player jumped: the estimate restarts from where it landed.
    double position = static_cast<double>(positionMicroseconds) / 1e6;
    // MPRIS counts in microseconds: 90,000,000 becomes 90 s, and with a duration of 80 s it is
    // held at 80.
    if (m_nowPlaying->duration)
        position = std::min(position, *m_nowPlaying->duration);
    m_nowPlaying->position = position;
    m_positionReadAt = now();
    Q_EMIT changed();
}

void MediaController::seed() {
    // Spotify first; the other player is asked only when Spotify is not playing.
    refreshStatus(MediaPlayer::spotify, [this] {
        // This continuation also runs when Spotify is absent or its read fails, so the other
        // player still gets its turn. A paused Spotify record does not stop the second read
        // either.
        if (m_nowPlaying && m_nowPlaying->isPlaying())
            return;
        refreshStatus(MediaPlayer::music);
    });
}

void MediaController::onOwnerChanged(const QString& name, const QString& owner) {
    // Until the names are known, the namesReady handler does the first choice and reads, so
    // earlier owner changes need no work here.
    if (!m_enabled || !m_bus->namesKnown())
        return;
    if (const auto slot = slotOf(name)) {
        // A new owner (or none) makes what the old one said stale.
        m_cache.erase(*slot);
        if (m_nowPlaying && m_nowPlaying->player == *slot) {
            // The player quit: record and volume go, the cover and its key stay.
            m_nowPlaying.reset();
            m_volume.reset();
            Q_EMIT changed();
        }
        // The holder left, so the slot is offered to the remaining players and the new holder, if
        // there is one, is read at once.
        if (*slot == MediaPlayer::music && owner.isEmpty()) {
            m_activity.erase(name);
            chooseMusicSlot();
            if (!m_musicName.isEmpty())
                refreshStatus(MediaPlayer::music);
            return;
        }
        if (!owner.isEmpty()) {
            // The same name now belongs to another process, so the old playing state and time must
            // not count for it.
            m_activity.erase(name);
            askActivity(name);
            refreshStatus(*slot);
        }
        return;
    }
    // A player that is not in a slot: what it said goes with its owner; a new one is asked.
    m_activity.erase(name);
    if (owner.isEmpty() || name == media_controller_detail::kSpotifyName)
        return;
    askActivity(name);
    // An empty slot is filled without waiting for the newcomer's answer. A held slot moves only if
    // that answer changes the choice in noteActivity().
    if (m_musicName.isEmpty()) {
        chooseMusicSlot();
        if (!m_musicName.isEmpty())
            refreshStatus(MediaPlayer::music);
    }
}

void MediaController::onPropertiesChanged(const QString& name, const QVariantMap& changedProperties,
                                          const QStringList& invalidated) {
    if (!m_enabled)
        return;
    const auto status = changedProperties.constFind(QStringLiteral("PlaybackStatus"));
    // The state is noted before the slot is looked up, since this very signal may move the slot.
    // After a move the new holder is read whole, so the partial signal is not merged into the
    // cache.
    if (status != changedProperties.constEnd() && noteActivity(name, *status)) {
        // The slot moved to this player (or away from it): read the player that holds it now.
        if (!m_musicName.isEmpty())
            refreshStatus(MediaPlayer::music);
        if (slotOf(name) != MediaPlayer::spotify)
            return;
    }
    const auto slot = slotOf(name);
    if (!slot)
        return;
    // Signals carry only what changed, so they are merged over earlier values. Invalidated keys
    // come without a value and are removed, otherwise the old value would pass for current.
    QVariantMap& cache = m_cache[*slot];
    for (auto it = changedProperties.cbegin(); it != changedProperties.cend(); ++it)
        cache.insert(it.key(), it.value());
    for (const QString& key : invalidated)
        cache.remove(key);

    const bool playback = changedProperties.contains(QStringLiteral("PlaybackStatus")) ||
                          changedProperties.contains(QStringLiteral("Metadata")) ||
                          invalidated.contains(QStringLiteral("PlaybackStatus")) ||
                          invalidated.contains(QStringLiteral("Metadata"));
    if (!playback) {
        // A volume change of the shown player needs no record.
        const auto level = changedProperties.constFind(QStringLiteral("Volume"));
        if (level != changedProperties.constEnd() && m_nowPlaying && m_nowPlaying->player == *slot) {
            // The single value goes through the same reader as a full reply, so it is checked and
            // converted in the same way.
            const auto properties = MprisBus::readProperties({{QStringLiteral("Volume"), *level}});
            if (properties.volume) {
                m_volume = now_playing::volumePercent(*properties.volume);
                Q_EMIT changed();
            }
        }
        return;
    }
    if (!cache.contains(QStringLiteral("Metadata"))) {
        // A player not read yet: its partial signal names no track, so read it whole.
        refreshStatus(*slot);
        return;
    }
    // The record is built from the merged cache, so a signal with only PlaybackStatus still yields
    // the title and artist received earlier.
    received(now_playing::fromSignal(*slot, MprisBus::readProperties(cache), m_covers->host()), *slot);
}

void MediaController::received(std::optional<NowPlaying> record, MediaPlayer player) {
    if (!m_enabled || !record)
        return;
    // A playing player is not displaced by another player's pause or stop.
    if (m_nowPlaying && m_nowPlaying->player != player && m_nowPlaying->isPlaying() && !record->isPlaying())
        return;
    const bool playerChanged = !m_nowPlaying || m_nowPlaying->player != player;
    // Only title and artist decide here; a change of album alone counts as the same track and
    // keeps the running position.
    const bool trackChanged =
        !m_nowPlaying || m_nowPlaying->title != record->title || m_nowPlaying->artist != record->artist;
    if (record->state == NowPlaying::State::stopped) {
        m_nowPlaying.reset();
        m_volume.reset();
        // The key goes with the image; if it stayed, loadArtwork() would take the cover as already
        // loaded when the same track starts again.
        m_artwork = QImage();
        m_artworkKey.reset();
        m_artworkCancellation.cancel();
        Q_EMIT changed();
        return;
    }
    if (!playerChanged && !trackChanged) {
        // Players do not signal their position: carry the estimate over to the new state.
        const Date at = now();
        // This must run before m_nowPlaying is replaced, as it uses the old state. With position
        // 30 read at 100 s and a pause at 112 s, the new record gets 42 and the read time 112, so
        // it rests at 42.
        record->position = currentPosition(at);
        if (record->position)
            m_positionReadAt = at;
    }
    m_nowPlaying = std::move(record);
    Q_EMIT changed();
    // On the same track with a known volume the signal has told everything. Otherwise a full read
    // brings the volume, position and cover.
    if (!playerChanged && !trackChanged && m_volume)
        return;
    refreshStatus(player);
}

// `then` runs on every path: at once when no read can be made, else after the reply, whether or
// not it was usable. seed() relies on this to go on to the second player.
void MediaController::refreshStatus(MediaPlayer player, std::function<void()> then) {
    if (!m_enabled || !isRunning(player)) {
        if (then)
            then();
        return;
    }
    const QString name = busName(player);
    m_bus->getAll(name, [this, player, name, then = std::move(then)](MprisBus::CallOutcome outcome,
                                                                     const QVariant& reply) {
        const auto finish = [&then] {
            if (then)
                then();
        };
        // The slot may have passed to another player during the call; this reply would then fill
        // the cache with the wrong player's values.
        if (!m_enabled || name != busName(player))
            return finish();
        if (outcome == MprisBus::CallOutcome::denied) {
            denied(player);
            return finish();
        }
        if (outcome != MprisBus::CallOutcome::succeeded)
            return finish();
        QVariantMap properties = MprisBus::toVariantMap(reply);
        // A full reply replaces the cache instead of merging, so properties the player no longer
        // reports disappear.
        m_cache[player] = properties;
        const auto status =
            now_playing::parse(player, MprisBus::readProperties(properties), m_covers->host());
        if (!status)
            return finish();
        m_message.reset();
        const bool shownIsThisPlayer = m_nowPlaying && m_nowPlaying->player == player;
        // Stricter than received(): even a paused record of the other player stays unless this one
        // is playing. `changed` is still emitted because the message may just have been cleared.
        if (m_nowPlaying && !shownIsThisPlayer && !status->playing.isPlaying()) {
            Q_EMIT changed();
            return finish();
        }
        if (status->playing.state == NowPlaying::State::stopped) {
            if (shownIsThisPlayer)
                m_nowPlaying.reset();
        } else {
            m_nowPlaying = status->playing;
        }
        if (m_nowPlaying && m_nowPlaying->player == player) {
            m_volume = status->volume;
            m_positionReadAt = now();
            loadArtwork(*m_nowPlaying);
        }
        Q_EMIT changed();
        // Called after the record is stored, because the continuation in seed() looks at
        // m_nowPlaying to decide whether to go on.
        finish();
    });
}

void MediaController::loadArtwork(const NowPlaying& record) {
    const std::string key = media_controller_detail::coverKey(record);
    // Repeated reads of one track neither blank the cover nor load it again. This also holds after
    // a failed load, which is not retried while the key stays the same.
    if (m_artworkKey == key)
        return;
    m_artworkKey = key;
    m_artwork = QImage();
    m_artworkCancellation.cancel();
    // A cancelled token cannot be used again, so each load gets a fresh one.
    m_artworkCancellation = CancellationToken();
    if (!record.artworkURL)
        return;
    const CancellationToken cancellation = m_artworkCancellation;
    // The work on the other thread holds the loader by shared pointer and copies of the record and
    // token, so it never touches the controller's members.
    runInBackground(
        this, m_coverWorker,
        [covers = m_covers, record, cancellation] { return covers->load(record, cancellation); },
        [this, key, cancellation](Outcome<QImage> outcome) {
            // Both checks keep a late result of an earlier track from replacing the cover of the
            // current one.
            if (cancellation.isCancelled() || m_artworkKey != key || !outcome.succeeded())
                return;
            m_artwork = std::move(*outcome.value);
            Q_EMIT changed();
        });
}

void MediaController::send(const MediaCommand& command) {
    if (!m_enabled || !m_nowPlaying || !isRunning(m_nowPlaying->player))
        return;
    // Kept by value because another player may be shown by the time the answer comes, and a
    // refusal must name the one that was asked.
    const MediaPlayer player = m_nowPlaying->player;
    auto done = [this, player](MprisBus::CallOutcome outcome, const QVariant&) {
        if (!m_enabled)
            return;
        if (outcome == MprisBus::CallOutcome::succeeded) {
            if (m_message) {
                m_message.reset();
                Q_EMIT changed();
            }
        } else if (outcome == MprisBus::CallOutcome::denied) {
            denied(player);
        }
    };
    // Volume goes through its own bus call with a value, while the other commands are named Player
    // methods without arguments.
    if (command.kind == MediaCommand::Kind::volume)
        m_bus->setVolume(busName(player), command.mprisVolume(), std::move(done));
    else
        m_bus->callPlayer(busName(player), QString::fromLatin1(command.mprisMember()), std::move(done));
}

std::optional<double> MediaController::currentPosition(Date date) const {
    if (!m_nowPlaying || !m_nowPlaying->position)
        return std::nullopt;
    double elapsed = 0;
    if (m_nowPlaying->isPlaying())
        elapsed = std::max(0.0, (date - m_positionReadAt).count());
    double position = *m_nowPlaying->position + elapsed;
    // Position 30 read at 100 s gives 40 at 110 s while playing, but 35 if the track lasts 35 s.
    if (m_nowPlaying->duration)
        position = std::min(position, *m_nowPlaying->duration);
    return position;
}

void MediaController::denied(MediaPlayer player) {
    m_message = AppStrings::format(kPermissionMessage, {playerTitle(player)});
    Q_EMIT changed();
}

} // namespace quillbrook
