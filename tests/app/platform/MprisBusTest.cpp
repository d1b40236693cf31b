/*
 * Checks that calls made through MprisBus do not make the bus start a player, and that its
 * property reader copes with values of unexpected types. The first test needs a private bus with a
 * startable service and judges by a file that starting it would create. The second needs no bus:
 * it hands a map straight to the static readProperties and looks at the fields that come back.
 */
#include "app/platform/MprisBus.h"
#include "support/EventWait.h"
#include "support/Files.h"
#include "support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <optional>

namespace quillbrook {
namespace {

// A bus that can start a "Spotify" whose only effect is a marker file, to show that the media
// bus never starts a player, while an ordinary call would.
TEST(MprisBusTest, NeverStartsAPlayerThatIsNotRunning) {
    test::TemporaryFolder folder;
    const auto services = folder.path() / "services";
    const auto marker = folder.path() / "started";
    std::filesystem::create_directories(services);
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the bus is started with that folder.
    std::ofstream(services / "org.mpris.MediaPlayer2.spotify.service")
        << "[D-BUS Service]\nName=org.mpris.MediaPlayer2.spotify\nExec=/usr/bin/touch " << marker.string()
        << "\n";
    test::PrivateBus bus(QString::fromStdString(services.string()));
    if (!bus.isRunning())
        GTEST_SKIP() << "needs dbus-daemon";

    MprisBus media(bus.connect(QStringLiteral("mpris-bus")));
    media.start();
    ASSERT_TRUE(test::waitUntil([&] { return media.namesKnown(); }));
    // Stays empty until the callback runs, which keeps "no answer yet" apart from a failed call.
    std::optional<MprisBus::CallOutcome> outcome;
    media.getAll(QStringLiteral("org.mpris.MediaPlayer2.spotify"),
                 [&](MprisBus::CallOutcome result, const QVariant&) { outcome = result; });
    media.callPlayer(QStringLiteral("org.mpris.MediaPlayer2.spotify"), QStringLiteral("PlayPause"), {});
    ASSERT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, MprisBus::CallOutcome::failed);
    // The condition never holds, so this waits out the 500 ms and gives a wrongly started process
    // time to leave its marker.
    test::waitUntil([] { return false; }, 500);
    EXPECT_FALSE(std::filesystem::exists(marker));

    // The same bus does start it for a call that allows it.
    QDBusConnection other = bus.connect(QStringLiteral("ordinary"));
    // Messages allow service starting by default. The started command never claims the name, so
    // the reply is of no use and only the marker counts.
    other.asyncCall(QDBusMessage::createMethodCall(
        QStringLiteral("org.mpris.MediaPlayer2.spotify"), QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    EXPECT_TRUE(test::waitUntil([&] { return std::filesystem::exists(marker); }));
}

// Players differ in the types they send, so a usable value is converted and an unusable one leaves
// its field empty without spoiling the others.
TEST(MprisBusTest, ReadsPropertiesLeniently) {
    const QVariantMap metadata{{QStringLiteral("xesam:title"), QStringLiteral("T")},
                               {QStringLiteral("xesam:artist"), QStringLiteral("Solo")},
                               {QStringLiteral("mpris:length"), static_cast<qulonglong>(5'000'000)},
                               {QStringLiteral("xesam:album"), 42}};
    const auto properties =
        MprisBus::readProperties({{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                                  {QStringLiteral("Volume"), 1},
                                  {QStringLiteral("Position"), QStringLiteral("12")},
                                  {QStringLiteral("Metadata"), metadata}});
    EXPECT_EQ(properties.playbackStatus, "Playing");
    // Sent as the integer 1 and read as a double.
    EXPECT_EQ(properties.volume, 1.0);
    EXPECT_FALSE(properties.positionMicroseconds); // text is not a number
    EXPECT_EQ(properties.title, "T");
    // A single string, where a list is usual, becomes a list of one.
    EXPECT_EQ(properties.artists, (std::vector<std::string>{"Solo"}));
    // The unsigned 64-bit 5'000'000 microseconds, or 5 seconds, also arrives as a double.
    EXPECT_EQ(properties.lengthMicroseconds, 5'000'000.0);
    EXPECT_FALSE(properties.album); // not text
}

} // namespace
} // namespace quillbrook
