/*
 * Runs the media controller against fake MPRIS players on a private D-Bus daemon, so that real
 * messages, name changes and time-outs are exercised. A test gives a fake its track, lets it own a
 * bus name, builds the controller through the fixture and then waits for the state it expects. Two
 * kinds of time are in play: waits use real milliseconds, while the controller's clock is the
 * fixture's `now` and moves when a test changes it. The cover tests extend the fixture with a
 * loopback HTTP server that has to be running before the controller is built.
 */
#include "app/media/MediaController.h"
#include "app/platform/MprisBus.h"
#include "app/platform/SettingsStore.h"
#include "core/text/AppStrings.h"
#include "support/EventWait.h"
#include "support/FakeMprisPlayer.h"
#include "support/Files.h"
#include "support/LoopbackServer.h"
#include "support/PrivateBus.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QImage>

#include <atomic>
#include <fstream>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace quillbrook {
namespace {

using test::FakeMprisPlayer;
using State = NowPlaying::State;

const QString kSpotify = QStringLiteral("org.mpris.MediaPlayer2.spotify");
const QString kVlc = QStringLiteral("org.mpris.MediaPlayer2.vlc");

// The condition is never true, so the wait lasts its full time. It goes before checks that
// something did not happen: checked at once, they would pass before a wrong call or signal had
// time to arrive.
void pump(int milliseconds) {
    test::waitUntil([] { return false; }, milliseconds);
}

// Match rules the bus holds for a connection, as the bus itself counts them.
int matchRules(QDBusConnection connection) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Debug.Stats"), QStringLiteral("GetConnectionStats"));
    // The bus is asked about this connection's own unique name, which is the connection the
    // controller under test is given.
    call << connection.baseService();
    const QDBusMessage reply = connection.call(call);
    // The statistics interface is optional in a bus daemon. An error reply becomes -1, which a
    // caller can tell from a true count of 0.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return -1;
    return MprisBus::toVariantMap(reply.arguments().value(0)).value(QStringLiteral("MatchRules")).toInt();
}

class MediaControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from this function, so `connection` is still the placeholder
        // afterwards; a derived fixture has to check for the skip before it goes on.
        if (!bus.isRunning())
            GTEST_SKIP() << "needs dbus-daemon";
        connection = bus.connect(QStringLiteral("media-controller"));
        // The string environment is set through a static call and outlives a test, so each test
        // starts from the default one before message texts are compared.
        AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    }

    // The clock reads `now` at the time of the call, so a test moves the controller's time by
    // assigning to it. `covers` is read here, so cover options have to be filled in before this
    // runs. The clock refers to the fixture, so the controller must be gone before the fixture is.
    std::unique_ptr<MediaController> make() {
        MediaController::Environment environment;
        environment.clock = [this] { return now; };
        environment.covers = covers;
        return std::make_unique<MediaController>(defaults, std::make_unique<MprisBus>(connection),
                                                 environment);
    }

    // Builds a controller with media control on and waits until it shows something (or 1 s).
    std::unique_ptr<MediaController> started() {
        auto media = make();
        media->setEnabled(true);
        test::waitUntil([&] { return media->bus().namesKnown(); });
        // The result is not checked: with a stopped player nothing appears and the test goes on
        // after a second. Tests that need a record assert it themselves.
        test::waitUntil([&] { return media->nowPlaying().has_value(); }, 1000);
        return media;
    }

    test::PrivateBus bus;
    // QDBusConnection has no default constructor, so the member starts as a placeholder that
    // `SetUp` replaces.
    QDBusConnection connection{QString()};
    test::TemporaryFolder folder;
    // The path comes from `folder`, which therefore has to be declared first: members are built in
    // the order of their declaration.
    SettingsStore defaults{folder.path() / "settings.json"};
    Date now = dateFromUnixSeconds(1'800'000'000);
    CoverLoader::Options covers;
};

TEST_F(MediaControllerTest, OffByDefaultRegistersNothingAndAsksNoPlayer) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"Artist"});
    ASSERT_TRUE(spotify.own());
    // Counted before the controller exists. The same number is expected while it is off and again
    // after it is switched off, so a match rule left behind shows up as a difference.
    const int before = matchRules(connection);
    ASSERT_GE(before, 0) << "the bus does not report its statistics";

    auto media = make();
    pump(300);
    EXPECT_FALSE(media->enabled());
    EXPECT_EQ(matchRules(connection), before);
    EXPECT_FALSE(media->nowPlaying());
    EXPECT_TRUE(spotify.calls().isEmpty());
    EXPECT_FALSE(defaults.contains(MediaController::kSettingKey));

    media->setEnabled(true);
    media->setEnabled(true); // twice: registered once
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying().has_value(); }));
    const int watching = matchRules(connection);
    EXPECT_GT(watching, before);
    EXPECT_EQ(defaults.boolValue(MediaController::kSettingKey), true);

    // Switching off has to undo the whole start: the match rules go, and so do record, volume and
    // message. The setting is stored as false, whereas it was absent before the first switch.
    media->setEnabled(false);
    pump(100);
    EXPECT_EQ(matchRules(connection), before);
    EXPECT_FALSE(media->nowPlaying());
    EXPECT_FALSE(media->volume());
    EXPECT_FALSE(media->message());
    EXPECT_EQ(defaults.boolValue(MediaController::kSettingKey), false);
}

TEST_F(MediaControllerTest, StoredSettingStartsDuringConstruction) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Paused", "Song", {"A", "B"}, "Album", 200, QString(), 30, 0.42);
    ASSERT_TRUE(spotify.own());
    // Stored before `make`, because the constructor is what reads it; `setEnabled` is not called
    // in this test.
    defaults.setBool(MediaController::kSettingKey, true);
    auto media = make();
    EXPECT_TRUE(media->enabled());
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying().has_value(); }));
    // The artists \"A\" and \"B\" are joined to \"A, B\". Below, the player's volume of 0.42 on
    // the scale from 0 to 1 becomes 42 percent.
    EXPECT_EQ(*media->nowPlaying(), NowPlaying::make(MediaPlayer::spotify, State::paused, "Song", "A, B",
                                                     "Album", std::nullopt, 30.0, 200.0));
    EXPECT_EQ(media->volume(), 42);
}

TEST_F(MediaControllerTest, SpotifyIsAskedFirstAndAPlayingOtherPlayerReplacesItsPause) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    FakeMprisPlayer vlc(bus.address(), kVlc, QStringLiteral("VLC media player"));
    spotify.setTrack("Paused", "Paused song", {"S"});
    vlc.setTrack("Playing", "Playing song", {"V"});
    ASSERT_TRUE(spotify.own());
    ASSERT_TRUE(vlc.own());
    auto media = started();
    // `started` can return on Spotify's paused record, which is read first, so the test waits
    // again for the playing player to take its place.
    ASSERT_TRUE(test::waitUntil(
        [&] { return media->nowPlaying() && media->nowPlaying()->player == MediaPlayer::music; }));
    EXPECT_EQ(media->nowPlaying()->title, "Playing song");
    // One full read each: the change of the shown player comes from the first round of reads, with
    // no second question to either.
    EXPECT_EQ(spotify.count("GetAll"), 1);
    EXPECT_EQ(vlc.count("GetAll"), 1);
    ASSERT_TRUE(
        test::waitUntil([&] { return media->playerTitle(MediaPlayer::music) == "VLC media player"; }));
}

TEST_F(MediaControllerTest, APlayingSpotifyMeansTheOtherPlayerIsNotAsked) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    FakeMprisPlayer vlc(bus.address(), kVlc);
    spotify.setTrack("Playing", "Song", {"S"});
    vlc.setTrack("Playing", "Other", {"V"});
    ASSERT_TRUE(spotify.own());
    ASSERT_TRUE(vlc.own());
    auto media = started();
    // Time for a mistaken question to the other player to arrive; without it the count of 0 below
    // would prove little.
    pump(200);
    EXPECT_EQ(media->nowPlaying()->player, MediaPlayer::spotify);
    EXPECT_EQ(vlc.count("GetAll"), 0);
    EXPECT_EQ(media->playerTitle(MediaPlayer::music), "Music"); // no Identity given
}

TEST_F(MediaControllerTest, SignalsFollowTheSlotRules) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    FakeMprisPlayer vlc(bus.address(), kVlc);
    spotify.setTrack("Playing", "Song", {"S"});
    vlc.setTrack("Paused", "Other", {"V"});
    ASSERT_TRUE(spotify.own());
    ASSERT_TRUE(vlc.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());

    // Another player's pause does not displace a playing record.
    vlc.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}});
    pump(200);
    EXPECT_EQ(media->nowPlaying()->player, MediaPlayer::spotify);

    // Its playing replaces it, and a full read of that player follows.
    const int reads = vlc.count("GetAll");
    // The signal carries only the playback status. The title and the volume checked next are not
    // in it, which is why a full read of that player has to follow.
    vlc.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}});
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying()->player == MediaPlayer::music; }));
    EXPECT_EQ(media->nowPlaying()->title, "Other");
    ASSERT_TRUE(test::waitUntil([&] { return vlc.count("GetAll") == reads + 1; }));
    // The volume has to be known before the next step, since a signal for the same track saves the
    // read only then.
    ASSERT_TRUE(test::waitUntil([&] { return media->volume().has_value(); }));

    // The same track, volume known: the record follows the signal and no read is made.
    pump(100);
    const int settled = vlc.count("GetAll");
    vlc.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}});
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying()->state == State::paused; }));
    pump(200);
    EXPECT_EQ(vlc.count("GetAll"), settled);

    // A stopped signal of any player clears record, volume and cover.
    spotify.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")}});
    ASSERT_TRUE(test::waitUntil([&] { return !media->nowPlaying(); }));
    EXPECT_FALSE(media->volume());
    EXPECT_TRUE(media->artwork().isNull());
}

TEST_F(MediaControllerTest, ForgedSignalFromAProcessWithoutTheNameIsIgnored) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Paused", "Real", {"S"});
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());

    FakeMprisPlayer intruder(bus.address(), QStringLiteral("org.example.NotAPlayer"));
    // This process never takes a player's name, so its signals come from a sender that does not
    // own one. The content is well formed; the sender alone decides that it is ignored.
    intruder.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                          {QStringLiteral("Metadata"), FakeMprisPlayer::metadata("Forged", {"Nobody"})}});
    pump(300);
    EXPECT_EQ(media->nowPlaying()->title, "Real");
    EXPECT_EQ(media->nowPlaying()->state, State::paused);

    // The same status from the owner of the name is obeyed, which shows that signals were being
    // handled all along. The title stays, since this signal has no metadata.
    spotify.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}});
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying()->state == State::playing; }));
    EXPECT_EQ(media->nowPlaying()->title, "Real");
}

TEST_F(MediaControllerTest, StoppedReadClearsTheRecordButKeepsVolumeAndQuitKeepsTheCover) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"S"}, QString(), 0, QString(), -1, 0.8);
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_EQ(media->volume(), 80);

    // A new owner of the name (the player restarted) is read anew; a stopped answer clears.
    spotify.setTrack("Stopped", "", {});
    // The track was set to stopped before the name is given up, so the read that follows the
    // return finds a stopped player and the record stays empty.
    spotify.release();
    ASSERT_TRUE(test::waitUntil([&] { return !media->nowPlaying(); }));
    EXPECT_FALSE(media->volume()); // quit: record and volume go
    ASSERT_TRUE(spotify.own());
    pump(300);
    EXPECT_FALSE(media->nowPlaying());
    // One read for the first owner of the name and at least one more after it was taken again.
    EXPECT_GE(spotify.count("GetAll"), 2);
}

TEST_F(MediaControllerTest, OtherSlotIsChosenAgainWhenItsPlayerLeaves) {
    FakeMprisPlayer alpha(bus.address(), QStringLiteral("org.mpris.MediaPlayer2.alpha"));
    FakeMprisPlayer beta(bus.address(), QStringLiteral("org.mpris.MediaPlayer2.beta"),
                         QStringLiteral("Beta Player"));
    alpha.setTrack("Playing", "From alpha", {"A"});
    beta.setTrack("Playing", "From beta", {"B"});
    ASSERT_TRUE(alpha.own());
    ASSERT_TRUE(beta.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());
    EXPECT_EQ(media->nowPlaying()->title, "From alpha");
    // Alpha is already playing, so beta is not read until alpha leaves the bus.
    EXPECT_EQ(beta.count("GetAll"), 0);

    alpha.release();
    ASSERT_TRUE(
        test::waitUntil([&] { return media->nowPlaying() && media->nowPlaying()->title == "From beta"; }));
    EXPECT_EQ(media->busName(MediaPlayer::music), QStringLiteral("org.mpris.MediaPlayer2.beta"));
    ASSERT_TRUE(test::waitUntil([&] { return media->playerTitle(MediaPlayer::music) == "Beta Player"; }));
}

TEST_F(MediaControllerTest, TheOtherSlotGoesToThePlayingPlayerAndFollowsWhoPlays) {
    // A paused browser sorts before a playing VLC and must not hide it.
    const QString browserName = QStringLiteral("org.mpris.MediaPlayer2.brave");
    FakeMprisPlayer browser(bus.address(), browserName, QStringLiteral("Brave"));
    FakeMprisPlayer vlc(bus.address(), kVlc, QStringLiteral("VLC media player"));
    browser.setTrack("Paused", "A video", {"Someone"});
    vlc.setTrack("Playing", "A song", {"A band"});
    ASSERT_TRUE(browser.own());
    ASSERT_TRUE(vlc.own());
    auto media = started();
    ASSERT_TRUE(
        test::waitUntil([&] { return media->nowPlaying() && media->nowPlaying()->title == "A song"; }));
    EXPECT_EQ(media->busName(MediaPlayer::music), kVlc);
    EXPECT_EQ(media->nowPlaying()->state, State::playing);

    // VLC pauses and the browser plays: the slot follows the player that plays.
    now = now + Seconds(10);
    // Both players are paused now. The slot does not go back to name order, which would favour the
    // browser, but stays with the player that played last.
    vlc.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}});
    pump(100);
    EXPECT_EQ(media->busName(MediaPlayer::music), kVlc); // it played last
    // The clock stands still unless it is moved, so without these steps all playing times would be
    // equal and could not show which player played last.
    now = now + Seconds(10);
    browser.setTrack("Playing", "A video", {"Someone"});
    browser.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}});
    ASSERT_TRUE(
        test::waitUntil([&] { return media->nowPlaying() && media->nowPlaying()->title == "A video"; }));
    EXPECT_EQ(media->busName(MediaPlayer::music), browserName);
    EXPECT_EQ(media->nowPlaying()->state, State::playing);

    // The browser stops playing and leaves: the one that played last takes the slot again.
    now = now + Seconds(10);
    browser.release();
    // VLC is still paused here; having played last is enough to get the slot when no one else
    // plays.
    ASSERT_TRUE(test::waitUntil([&] { return media->busName(MediaPlayer::music) == kVlc; }));
}

TEST_F(MediaControllerTest, ASeekCorrectsThePositionAtOnce) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"S"}, QString(), 300, QString(), 20);
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());
    // The position was read as 20 when the clock stood at the old `now`, so five seconds later the
    // estimate is exactly 25. With a real clock the exact comparison would not hold.
    now = now + Seconds(5);
    ASSERT_EQ(media->currentPosition(now), 25.0);
    // MPRIS counts positions in microseconds: 120,000,000 is 120 seconds. The seek also moves the
    // time the estimate counts from, so two seconds later it is 122 and not 127.
    spotify.emitSeeked(120'000'000);
    ASSERT_TRUE(test::waitUntil([&] { return media->currentPosition(now) == 120.0; }));
    now = now + Seconds(2);
    EXPECT_EQ(media->currentPosition(now), 122.0);
    // Beyond the end it is held at the duration; a seek from a process without the name is ignored.
    FakeMprisPlayer intruder(bus.address(), QStringLiteral("org.example.NotAPlayer"));
    intruder.emitSeeked(10'000'000);
    pump(200);
    EXPECT_EQ(media->currentPosition(now), 122.0);
    // 900 seconds is past the track's length of 300, so the estimate stops at 300.
    spotify.emitSeeked(900'000'000);
    ASSERT_TRUE(test::waitUntil([&] { return media->currentPosition(now) == 300.0; }));
}

TEST_F(MediaControllerTest, CommandsReachTheShownPlayerInOrder) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"S"});
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());

    media->send(MediaCommand::playPause());
    media->send(MediaCommand::next());
    media->send(MediaCommand::previous());
    // The volume is held to 100 percent and then sent on the MPRIS scale from 0 to 1, so 250
    // arrives as 1.
    media->send(MediaCommand::volume(250));
    // This is the last command sent, so once it has arrived the list of calls can be compared as a
    // whole.
    ASSERT_TRUE(test::waitUntil([&] { return spotify.count("Set Volume 1") == 1; }));
    const QStringList calls = spotify.calls();
    // One queue: the commands arrive in the order they were sent.
    EXPECT_EQ(calls.mid(calls.indexOf("PlayPause")),
              (QStringList{"PlayPause", "Next", "Previous", "Set Volume 1"}));
}

TEST_F(MediaControllerTest, AHungPlayerHoldsTheQueueOnlyUntilItsCallTimesOut) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"S"});
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());
    // Made silent only after the record is shown, since the first read needs an answer and a
    // command needs a shown player.
    spotify.setSilent(true);
    media->send(MediaCommand::playPause());
    media->send(MediaCommand::next());
    ASSERT_TRUE(test::waitUntil([&] { return spotify.count("PlayPause") == 1; }));
    // Half the time-out is too short for the first call to expire, so `Next` must still be
    // waiting. The longer wait below leaves room for the time-out and for the second call.
    test::waitUntil([&] { return spotify.count("Next") > 0; }, MprisBus::kCallTimeoutMs / 2);
    EXPECT_EQ(spotify.count("Next"), 0); // one call at a time
    EXPECT_TRUE(test::waitUntil([&] { return spotify.count("Next") == 1; }, MprisBus::kCallTimeoutMs * 2));
    EXPECT_FALSE(media->message()); // a time-out is a failure, not a refusal
}

TEST_F(MediaControllerTest, NothingShownOrPlayerGoneSendsNothing) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Stopped", "", {});
    ASSERT_TRUE(spotify.own());
    auto media = started();
    pump(200);
    ASSERT_FALSE(media->nowPlaying());
    // A command goes to the player of the shown record. With no record there is no target, so
    // nothing is sent although the player is on the bus.
    media->send(MediaCommand::playPause());
    pump(200);
    EXPECT_EQ(spotify.count("PlayPause"), 0);
}

TEST_F(MediaControllerTest, AccessDeniedSetsThePermissionMessageWithThePlayersName) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"S"});
    // Denied before the controller starts, so its very first read is refused and no record ever
    // appears.
    spotify.setDenied(true);
    ASSERT_TRUE(spotify.own());
    auto media = make();
    media->setEnabled(true);
    ASSERT_TRUE(test::waitUntil([&] { return media->message().has_value(); }));
    EXPECT_EQ(*media->message(), AppStrings::format(MediaController::kPermissionMessage, {"Spotify"}));
    EXPECT_NE(media->message()->find("Spotify refused"), std::string::npos);
    EXPECT_FALSE(media->nowPlaying());

    // A read that parses clears it.
    spotify.setDenied(false);
    spotify.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}});
    ASSERT_TRUE(test::waitUntil([&] { return !media->message().has_value(); }));
    EXPECT_TRUE(media->nowPlaying());
}

TEST_F(MediaControllerTest, ADeniedCommandNamesTheOtherPlayerByItsIdentity) {
    FakeMprisPlayer vlc(bus.address(), kVlc, QStringLiteral("VLC media player"));
    vlc.setTrack("Playing", "Song", {"V"});
    ASSERT_TRUE(vlc.own());
    auto media = started();
    // The message is made with the player's title, so the identity has to have arrived before the
    // refused command; until then the title is the general one.
    ASSERT_TRUE(
        test::waitUntil([&] { return media->playerTitle(MediaPlayer::music) == "VLC media player"; }));
    vlc.setDenied(true);
    media->send(MediaCommand::next());
    ASSERT_TRUE(test::waitUntil([&] { return media->message().has_value(); }));
    // `rfind` with position 0 looks only at the start of the text, so this checks that the message
    // begins with the player's name.
    EXPECT_EQ(media->message()->rfind("VLC media player refused", 0), 0u);
    EXPECT_TRUE(media->nowPlaying()); // the record is unchanged
}

TEST_F(MediaControllerTest, PositionEstimate) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"S"}, QString(), 32, QString(), 30);
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());
    // Offsets are counted from the time the controller says it read the position, which is where
    // the estimate starts: 30 at the read, 31 one second later.
    const Date readAt = media->positionReadAt();
    EXPECT_EQ(media->currentPosition(readAt + Seconds(1)), 31.0);
    EXPECT_EQ(media->currentPosition(readAt + Seconds(5)), 32.0); // capped at the duration
    EXPECT_EQ(media->currentPosition(readAt - Seconds(5)), 30.0); // never before the read

    // Pausing carries the estimate over, and a paused record no longer advances.
    now = readAt + Seconds(1.5);
    spotify.emitChanged({{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}});
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying()->state == State::paused; }));
    // 30 + 1.5 = 31.5 at the pause; the ten seconds added here must not count.
    EXPECT_EQ(media->currentPosition(now + Seconds(10)), 31.5);
}

// A small PNG padded after its end to exactly `size` bytes (decoders stop at the end chunk).
std::string pngOfSize(std::size_t size, QColor color = Qt::red) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::string out(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The size has to be at least the length of the encoded image: a smaller one would cut the
    // picture instead of padding it.
    out.resize(size, '\0');
    return out;
}

// Adds a cover server to the player fixture. The number in a cover path is the size of the answer
// in bytes, and the count of hits tells whether and how often a cover was asked for.
class MediaCoverTest : public MediaControllerTest {
protected:
    void SetUp() override {
        MediaControllerTest::SetUp();
        // A skip in the base only ends the base's `SetUp`, so without this check the server would
        // be started for a test that is not going to run.
        if (IsSkipped())
            return;
        loopback.server().Get(
            R"(/cover/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
                ++hits;
                // `/cover/1` is the slow cover: its answer is held until the test releases it or
                // five seconds pass, and then has 1000 bytes, since one byte could not hold a
                // picture.
                if (request.matches[1] == "1")
                    loopback.holdUntilReleased(std::chrono::seconds(5));
                response.set_content(
                    pngOfSize(std::stoul(request.matches[1]) == 1 ? 1000 : std::stoul(request.matches[1])),
                    "image/png");
            });
        loopback.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            // The body is a valid picture, so a loader that ignored the status would show it; the
            // status alone has to rule it out.
            response.status = 404;
            response.set_content(pngOfSize(1000), "image/png");
        });
        loopback.start();
        // The port is known only once the server has started, so the allowed host is filled in
        // after `start` and before a test builds its controller.
        covers.host = ArtworkHost{"http", "127.0.0.1", std::to_string(loopback.port())};
        covers.allowLoopbackHttp = true;
    }

    QString coverUrl(const std::string& path) { return QString::fromStdString(loopback.url(path)); }

    test::LoopbackServer loopback;
    // Atomic because the server counts on its own threads while the test reads.
    std::atomic<int> hits{0};
};

TEST_F(MediaCoverTest, SpotifyCoverUpToTheLimitIsShownAndOneByteMoreIsNot) {
    const std::size_t limit = CoverLoader::kMaxDownloadBytes;
    const struct {
        std::string path;
        bool shown;
    } cases[] = {{"/cover/" + std::to_string(limit), true},
                 {"/cover/" + std::to_string(limit + 1), false},
                 {"/missing", false}};
    // Each case gets its own player and controller, so a cover shown in one case cannot make the
    // next one pass.
    for (const auto& c : cases) {
        FakeMprisPlayer spotify(bus.address(), kSpotify);
        spotify.setTrack("Playing", QString::fromStdString(c.path), {"S"}, QString(), 0, coverUrl(c.path));
        ASSERT_TRUE(spotify.own());
        auto media = started();
        ASSERT_TRUE(media->nowPlaying()) << c.path;
        if (c.shown) {
            EXPECT_TRUE(test::waitUntil([&] { return !media->artwork().isNull(); })) << c.path;
        } else {
            pump(500);
            EXPECT_TRUE(media->artwork().isNull()) << c.path;
        }
    }
}

TEST_F(MediaCoverTest, CoverOnAnotherHostOrPortIsNeverRequested) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    // The host is the same and only the port differs, so the check has to compare the port as
    // well.
    const QString elsewhere = QStringLiteral("http://127.0.0.1:%1/cover/1000").arg(loopback.port() + 1);
    spotify.setTrack("Playing", "Song", {"S"}, QString(), 0, elsewhere);
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());
    // The address is already turned away when the record is made, so the loader has nothing to
    // fetch; the count of 0 below confirms that no request went out.
    EXPECT_FALSE(media->nowPlaying()->artworkURL);
    pump(300);
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(MediaCoverTest, CoverLoadsOncePerTrack) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "Song", {"S"}, QString(), 0, coverUrl("/cover/2000"));
    ASSERT_TRUE(spotify.own());
    auto media = started();
    ASSERT_TRUE(test::waitUntil([&] { return !media->artwork().isNull(); }));
    // A stopped read clears the record but keeps the cover; the same track again is not reloaded.
    spotify.setTrack("Stopped", "", {});
    spotify.emitChanged({{QStringLiteral("Volume"), 0.1}});
    spotify.release();
    ASSERT_TRUE(test::waitUntil([&] { return !media->nowPlaying(); }));
    // The record has gone but the picture stays. A stopped signal, in contrast, clears the cover
    // too.
    EXPECT_FALSE(media->artwork().isNull());
    spotify.setTrack("Playing", "Song", {"S"}, QString(), 0, coverUrl("/cover/2000"));
    ASSERT_TRUE(spotify.own());
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying().has_value(); }));
    pump(300);
    // The same track came back with the same address and the picture was still held, so the server
    // saw only the first request.
    EXPECT_EQ(hits.load(), 1);
    EXPECT_FALSE(media->artwork().isNull());
}

TEST_F(MediaCoverTest, LateCoverOfAnEarlierTrackIsDropped) {
    FakeMprisPlayer spotify(bus.address(), kSpotify);
    spotify.setTrack("Playing", "First", {"S"}, QString(), 0, coverUrl("/cover/1")); // held by the server
    ASSERT_TRUE(spotify.own());
    auto media = started();
    // The count goes up before the answer is held, so at 1 the request is under way. Changing the
    // track earlier could mean that the first cover was never asked for.
    ASSERT_TRUE(test::waitUntil([&] { return hits.load() == 1; }));
    spotify.setTrack("Playing", "Second", {"S"});
    spotify.emitChanged({{QStringLiteral("Metadata"), FakeMprisPlayer::metadata("Second", {"S"})}});
    ASSERT_TRUE(test::waitUntil([&] { return media->nowPlaying()->title == "Second"; }));
    pump(200);
    // The first cover arrives only now, when the second track, which has no cover, is shown. The
    // pause after it gives the late picture time to appear wrongly.
    loopback.release();
    pump(500);
    EXPECT_TRUE(media->artwork().isNull());
}

TEST_F(MediaCoverTest, OtherPlayersFileCoverUpToTheLimitIsShownAndOneByteMoreIsNot) {
    // Files have a limit constant of their own, apart from the one for downloads.
    const std::size_t limit = CoverLoader::kMaxFileBytes;
    const auto exact = folder.path() / "exact.png";
    const auto over = folder.path() / "over.png";
    std::ofstream(exact, std::ios::binary) << pngOfSize(limit);
    std::ofstream(over, std::ios::binary) << pngOfSize(limit + 1);
    // Both files start with the same valid picture and differ by one byte of padding, so only the
    // size can decide the outcome.
    for (const auto& [file, shown] : {std::pair{exact, true}, std::pair{over, false}}) {
        FakeMprisPlayer vlc(bus.address(), kVlc);
        vlc.setTrack("Playing", QString::fromStdString(file.filename().string()), {"V"}, QString(), 0,
                     QStringLiteral("file://") + QString::fromStdString(file.string()));
        ASSERT_TRUE(vlc.own());
        auto media = started();
        ASSERT_TRUE(media->nowPlaying());
        if (shown) {
            EXPECT_TRUE(test::waitUntil([&] { return !media->artwork().isNull(); })) << file;
        } else {
            pump(500);
            EXPECT_TRUE(media->artwork().isNull()) << file;
        }
    }
}

TEST_F(MediaCoverTest, FileCoverThatIsAFifoIsRefusedWithoutHanging) {
    const auto fifo = folder.path() / "cover.fifo";
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A loader that simply opened the path would wait for ever, so reaching the end of
    // the test is part of the check.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FakeMprisPlayer vlc(bus.address(), kVlc);
    vlc.setTrack("Playing", "Song", {"V"}, QString(), 0,
                 QStringLiteral("file://") + QString::fromStdString(fifo.string()));
    ASSERT_TRUE(vlc.own());
    auto media = started();
    ASSERT_TRUE(media->nowPlaying());
    pump(300);
    EXPECT_TRUE(media->artwork().isNull());
}

} // namespace
} // namespace quillbrook
