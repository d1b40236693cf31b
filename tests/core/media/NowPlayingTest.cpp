/*
 * Checks how raw MPRIS properties become the record of what is playing. The status text decides
 * whether there is a record at all; texts are then cleaned, times turned from microseconds into
 * seconds, volume into a percentage, and the cover link kept only if it suits the player. Further
 * tests cover which bus name fills the music slot and how commands map to MPRIS members and
 * volumes. Most rules are written as tables of input and expected result.
 */
#include "core/media/NowPlaying.h"
#include "core/media/MediaCommand.h"
#include "core/media/MprisNames.h"
#include "core/text/MarkLimit.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quillbrook {
namespace {

using State = NowPlaying::State;

// A complete playing state for tests to alter one property at a time. Position, length, volume and
// cover stay unset, so a test that needs them sets them itself.
MprisProperties playing(std::string title = "Song", std::vector<std::string> artists = {"Artist"}) {
    MprisProperties properties;
    properties.playbackStatus = "Playing";
    properties.title = std::move(title);
    properties.artists = std::move(artists);
    properties.album = "Album";
    return properties;
}

TEST(NowPlayingTest, CleaningTable) {
    const std::string long130(130, 'a');
    struct Case {
        std::string input;
        std::string expected;
    };
    // The limit is 120 characters, not bytes. In the accent case 119 letters plus an "e" with its
    // combining accent make exactly 120 characters in 122 bytes, so the accent stays and the "z"
    // goes.
    const Case cases[] = {
        {long130, std::string(120, 'a')},
        {"     ", ""},
        {"a\nb\tc", "abc"},                                 // line feed and tab removed, neighbours meet
        {"  two  words  ", "two  words"},                   // inner blanks stay
        {"\xE2\x80\x8Bzero\xE2\x80\x8Fwidth", "zerowidth"}, // format characters (Cf) removed
        {"\xC2\xA0padded\xE2\x80\x83", "padded"},           // no-break and em spaces trimmed
        {std::string(119, 'x') + "e\xCC\x81" + "z",
         std::string(119, 'x') + "e\xCC\x81"}, // a character is never split
        // A title any program on the bus can publish: one letter of 100,000 marks is drawn as
        // one with the marks limit.
        {"Song " + test::withMarks(100'000) + " title",
         "Song " + test::withMarks(MarkLimit::marksPerCharacter) + " title"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NowPlaying::clean(c.input), c.expected) << c.input;
}

// Only the three known words are accepted, in any case. The text is not trimmed, so "playing "
// with a trailing blank gives nothing.
TEST(NowPlayingTest, StateTextIsCaseInsensitiveAndClosed) {
    EXPECT_EQ(NowPlaying::stateFromText("Playing"), State::playing);
    EXPECT_EQ(NowPlaying::stateFromText("PAUSED"), State::paused);
    EXPECT_EQ(NowPlaying::stateFromText("stopped"), State::stopped);
    EXPECT_FALSE(NowPlaying::stateFromText("Buffering"));
    EXPECT_FALSE(NowPlaying::stateFromText(""));
    EXPECT_FALSE(NowPlaying::stateFromText("playing "));
}

TEST(NowPlayingTest, ParsesAFullReply) {
    // The tab is removed rather than replaced by a blank, which is why the title becomes "MySong".
    // Several artists are joined with a comma and a blank.
    MprisProperties properties = playing("  My\tSong ", {"A", "B"});
    // 0.404 is 40.4 percent, which rounds to 40.
    properties.volume = 0.404;
    properties.positionMicroseconds = 12'500'000;
    properties.lengthMicroseconds = 215'000'000;
    properties.artUrl = " https://i.scdn.co/image/abc ";
    const auto status = now_playing::parse(MediaPlayer::spotify, properties);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->playing,
              NowPlaying::make(MediaPlayer::spotify, State::playing, "MySong", "A, B", "Album",
                               std::string("https://i.scdn.co/image/abc"), 12.5, 215.0));
    EXPECT_EQ(status->volume, 40);
}

// Everything but the player and the state is dropped when stopped, even though title, volume and
// position are all set here.
TEST(NowPlayingTest, StoppedGivesAnEmptyRecordWithoutVolume) {
    MprisProperties properties = playing();
    properties.playbackStatus = "Stopped";
    properties.volume = 0.5;
    properties.positionMicroseconds = 1;
    const auto status = now_playing::parse(MediaPlayer::music, properties);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->playing, NowPlaying::make(MediaPlayer::music, State::stopped, "", "", ""));
    EXPECT_FALSE(status->volume);
}

TEST(NowPlayingTest, MissingOrUnknownStatusGivesNothing) {
    MprisProperties properties = playing();
    // An absent status and an unknown word end the same way: no record, although the title and
    // artists are present.
    properties.playbackStatus.reset();
    EXPECT_FALSE(now_playing::parse(MediaPlayer::spotify, properties));
    properties.playbackStatus = "Buffering";
    EXPECT_FALSE(now_playing::parse(MediaPlayer::spotify, properties));
}

TEST(NowPlayingTest, MissingMetadataGivesEmptyTexts) {
    // Only the status is required; a record without metadata is still a record.
    MprisProperties properties;
    properties.playbackStatus = "Paused";
    const auto status = now_playing::parse(MediaPlayer::spotify, properties);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->playing, NowPlaying::make(MediaPlayer::spotify, State::paused, "", "", ""));
    EXPECT_FALSE(status->volume);
}

TEST(NowPlayingTest, VolumeTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Finite values outside 0 to 1 are clamped, so 1.5 gives 100 and -0.05 gives 0. Rounding goes
    // to the nearest percent: 0.005 is half a percent and becomes 1. NaN and infinity give no
    // volume instead of being clamped.
    const std::pair<double, std::optional<int>> cases[] = {
        {1.5, 100}, {-0.05, 0}, {0.4, 40},           {0.005, 1},
        {0.0, 0},   {1.0, 100}, {nan, std::nullopt}, {inf, std::nullopt},
    };
    for (const auto& [volume, expected] : cases)
        EXPECT_EQ(now_playing::volumePercent(volume), expected) << volume;
}

TEST(NowPlayingTest, PositionAndLengthTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<double> micros;
        std::optional<double> position;
        std::optional<double> duration;
    };
    // One value is used for both fields to show where the rules differ: zero is a valid position,
    // the start of the track, but not a valid duration. Negative and non-finite values are dropped
    // for both.
    const Case cases[] = {
        {12'500'000, 12.5, 12.5},          {0, 0.0, std::nullopt},
        {-1, std::nullopt, std::nullopt},  {nan, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt}, {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        MprisProperties properties = playing();
        properties.positionMicroseconds = c.micros;
        properties.lengthMicroseconds = c.micros;
        const auto status = now_playing::parse(MediaPlayer::music, properties);
        ASSERT_TRUE(status);
        // The -99 only labels the unset case in a failure message; it is not an input.
        EXPECT_EQ(status->playing.position, c.position) << (c.micros ? *c.micros : -99);
        EXPECT_EQ(status->playing.duration, c.duration) << (c.micros ? *c.micros : -99);
    }
}

// Position and volume are left out of a record built from a signal even when the properties
// contain them, while the length is still converted, 9,000,000 microseconds to 9 seconds.
TEST(NowPlayingTest, SignalRecordHasNoPositionOrVolume) {
    MprisProperties properties = playing();
    properties.positionMicroseconds = 5'000'000;
    properties.volume = 0.3;
    properties.lengthMicroseconds = 9'000'000;
    const auto record = now_playing::fromSignal(MediaPlayer::spotify, properties);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->position);
    EXPECT_EQ(record->duration, 9.0);
    EXPECT_EQ(record->title, "Song");
}

TEST(NowPlayingTest, SpotifyArtworkRuleTable) {
    // Scheme and host must match exactly, including case, with no port, user or query. The host is
    // compared as a whole, so i.scdn.co followed by another domain is refused. Blanks around the
    // link are trimmed first, and a path is not required.
    const std::pair<const char*, bool> cases[] = {
        {"https://i.scdn.co/image/ab67616d0000b273", true},
        {"  https://i.scdn.co/image/x\t", true},
        {"https://i.scdn.co", true},
        {"http://i.scdn.co/image/x", false},
        {"HTTPS://i.scdn.co/image/x", false},
        {"https://I.SCDN.CO/image/x", false},
        {"https://example.com/image/x", false},
        {"https://i.scdn.co.example.com/image/x", false},
        {"https://i.scdn.co:8443/image/x", false},
        {"https://user@i.scdn.co/image/x", false},
        {"https://user:pw@i.scdn.co/image/x", false},
        {"https://i.scdn.co/image/x?size=640", false},
        {"file:///tmp/cover.png", false},
        {"", false},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(now_playing::artworkURL(text).has_value(), accepted) << text;
}

TEST(NowPlayingTest, InjectedArtworkHostNeedsItsExactPort) {
    // The allowed host can be replaced, which lets a local server stand in for the real one. A
    // wrong port and a missing port are both refused.
    const ArtworkHost loopback{"http", "127.0.0.1", "8080"};
    EXPECT_TRUE(now_playing::artworkURL("http://127.0.0.1:8080/cover", loopback));
    EXPECT_FALSE(now_playing::artworkURL("http://127.0.0.1:8081/cover", loopback));
    EXPECT_FALSE(now_playing::artworkURL("http://127.0.0.1/cover", loopback));
}

TEST(NowPlayingTest, FileArtworkRuleTable) {
    // The host part must be empty or localhost, and the two slashes before it are required.
    // Percent escapes are decoded, so a%20b.png becomes "a b.png"; an invalid escape, an encoded
    // NUL or a query refuses the link.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"file:///home/me/.cache/cover.jpg", "/home/me/.cache/cover.jpg"},
        {"file://localhost/tmp/a%20b.png", "/tmp/a b.png"},
        {" file:///tmp/x.png ", "/tmp/x.png"},
        {"file://otherhost/tmp/x.png", std::nullopt},
        {"file:/tmp/x.png", std::nullopt},
        {"file:///tmp/x.png?v=1", std::nullopt},
        {"file:///tmp/bad%zz.png", std::nullopt},
        {"file:///tmp/nul%00.png", std::nullopt},
        {"https://i.scdn.co/image/x", std::nullopt},
    };
    for (const auto& [text, path] : cases) {
        const auto file = now_playing::artworkFile(text);
        EXPECT_EQ(file ? std::optional<std::string>(file->string()) : std::nullopt, path) << text;
    }
}

TEST(NowPlayingTest, EachPlayerKeepsOnlyItsOwnKindOfCover) {
    // The same properties go to both players: a file link survives only for the music player, a
    // web link only for Spotify. A refused cover leaves the rest of the record intact.
    MprisProperties properties = playing();
    properties.artUrl = "file:///tmp/cover.png";
    EXPECT_FALSE(now_playing::parse(MediaPlayer::spotify, properties)->playing.artworkURL);
    EXPECT_EQ(now_playing::parse(MediaPlayer::music, properties)->playing.artworkURL,
              "file:///tmp/cover.png");
    properties.artUrl = "https://i.scdn.co/image/x";
    EXPECT_FALSE(now_playing::parse(MediaPlayer::music, properties)->playing.artworkURL);
    EXPECT_TRUE(now_playing::parse(MediaPlayer::spotify, properties)->playing.artworkURL);
}

TEST(NowPlayingTest, MusicSlotIsTheFirstOtherPlayerInSortedOrder) {
    // Firefox wins although vlc is listed first, because the names are sorted. Spotify has its own
    // slot, and unique names such as ":1.5" and names outside the MPRIS prefix do not count.
    EXPECT_EQ(mpris::musicSlotName({"org.mpris.MediaPlayer2.vlc", "org.mpris.MediaPlayer2.spotify",
                                    "org.mpris.MediaPlayer2.firefox.instance_1_7", ":1.5", "org.example"}),
              "org.mpris.MediaPlayer2.firefox.instance_1_7");
    // A bare prefix with nothing after it is not a player either.
    EXPECT_FALSE(mpris::musicSlotName({"org.mpris.MediaPlayer2.spotify", "org.mpris.MediaPlayer2."}));
    EXPECT_FALSE(mpris::musicSlotName({}));
}

TEST(NowPlayingTest, MusicSlotPrefersThePlayingPlayerThenTheLastToPlayThenTheName) {
    using mpris::PlayerActivity;
    const std::string browser = "org.mpris.MediaPlayer2.brave";
    const std::string vlc = "org.mpris.MediaPlayer2.vlc";
    const std::string spotify = "org.mpris.MediaPlayer2.spotify";
    // Each player is given as its name, whether it is playing now, and when it last started, if
    // known. A larger time is later.
    struct Case {
        const char* what;
        std::vector<PlayerActivity> players;
        std::optional<std::string> slot;
    };
    // Playing now outranks any time: vlc at 5.0 beats a paused browser at 10.0. Times decide only
    // between players in the same state, a known time beats none, and the name settles what is
    // left, whatever the order of the list.
    const std::vector<Case> cases{
        {"a paused browser does not hide a playing player", {{browser, false, 10.0}, {vlc, true, 5.0}}, vlc},
        {"of two playing, the later to start", {{browser, true, 20.0}, {vlc, true, 5.0}}, browser},
        {"none playing: the one that played last", {{browser, false, 3.0}, {vlc, false, 8.0}}, vlc},
        {"one that played beats one that never did",
         {{browser, false, std::nullopt}, {vlc, false, 1.0}},
         vlc},
        {"nothing known: the first name",
         {{vlc, false, std::nullopt}, {browser, false, std::nullopt}},
         browser},
        {"Spotify keeps its own slot even while playing",
         {{spotify, true, 30.0}, {vlc, false, std::nullopt}},
         vlc},
        {"not a player name", {{"org.example", true, 1.0}}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mpris::musicSlotByActivity(c.players), c.slot) << c.what;
}

TEST(NowPlayingTest, CommandsAndVolumeLevels) {
    EXPECT_STREQ(MediaCommand::playPause().mprisMember(), "PlayPause");
    EXPECT_STREQ(MediaCommand::next().mprisMember(), "Next");
    EXPECT_STREQ(MediaCommand::previous().mprisMember(), "Previous");
    // Levels are percentages clamped to 0 to 100 and then divided by 100, so -3 gives 0.0, 250
    // gives 1.0 and 35 gives 0.35.
    EXPECT_DOUBLE_EQ(MediaCommand::volume(-3).mprisVolume(), 0.0);
    EXPECT_DOUBLE_EQ(MediaCommand::volume(250).mprisVolume(), 1.0);
    EXPECT_DOUBLE_EQ(MediaCommand::volume(35).mprisVolume(), 0.35);
    EXPECT_EQ(MediaCommand::volume(3), MediaCommand::volume(3));
    // The level takes part in equality, so two volume commands match only when their levels do.
    EXPECT_NE(MediaCommand::volume(3), MediaCommand::volume(4));
    // Raw values are matched exactly, unlike the playback status words.
    EXPECT_EQ(mediaPlayerFromRawValue("music"), MediaPlayer::music);
    EXPECT_FALSE(mediaPlayerFromRawValue("Music"));
}

} // namespace
} // namespace quillbrook
