/*
 * Checks how a playback record, the two strip switches and an optional position turn into the
 * values a strip displays, and when the glyph counts as active. Each test builds its input with
 * the record helper, hands it straight to stripContent or glyphActive and compares the plain
 * values that come back. Rows of a table share one loop, so a new rule is usually a new row.
 */
#include "app/media/NowPlayingPresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using State = NowPlaying::State;
using now_playing_view::glyphActive;
using now_playing_view::stripContent;

// The duration is optional so that the progress table can leave it out; the other defaults
// describe an ordinary playing track.
NowPlaying record(State state = State::playing, std::string title = "Song", std::string artist = "Artist",
                  std::optional<double> duration = 200.0) {
    return NowPlaying::make(MediaPlayer::spotify, state, title, artist, "", std::nullopt, 10.0, duration);
}

TEST(NowPlayingPresenterTest, StripIsShownOnlyWhenOnOrPreviewingAndARecordExists) {
    const struct {
        bool enabled;
        bool previewing;
        bool hasRecord;
        bool visible;
    } cases[] = {
        {false, false, true, false},
        {true, false, true, true},
        {false, true, true, true},
        {true, true, false, false},
    };
    // The last row is the one to watch: both switches are on, yet without a record the strip stays
    // hidden.
    for (const auto& c : cases) {
        const auto content =
            stripContent(c.enabled, c.previewing, c.hasRecord ? std::optional(record()) : std::nullopt, 10.0,
                         std::nullopt, "Spotify");
        EXPECT_EQ(content.visible, c.visible) << c.enabled << c.previewing << c.hasRecord;
    }
}

TEST(NowPlayingPresenterTest, EmptyTextsShowThePlayersName) {
    const auto content = stripContent(true, false, record(State::paused, "", ""), std::nullopt, std::nullopt,
                                      "VLC media player");
    EXPECT_EQ(content.title, "VLC media player");
    EXPECT_EQ(content.artist, "VLC media player");
    EXPECT_FALSE(content.playing);
}

TEST(NowPlayingPresenterTest, ProgressTable) {
    const struct {
        std::optional<double> duration;
        std::optional<double> position;
        std::optional<double> progress;
    } cases[] = {
        {200.0, 50.0, 0.25},       {200.0, 0.0, 0.0},
        {200.0, 250.0, 1.0},       {std::nullopt, 50.0, std::nullopt},
        {0.0, 50.0, std::nullopt}, {200.0, std::nullopt, std::nullopt},
    };
    // Progress is position over duration: 50 of 200 gives 0.25, while 250 of 200 is held at 1.0. A
    // missing or zero duration, or a missing position, gives no value instead of a division.
    for (const auto& c : cases) {
        const auto content = stripContent(true, false, record(State::playing, "S", "A", c.duration),
                                          c.position, std::nullopt, "Spotify");
        EXPECT_EQ(content.progress, c.progress);
    }
}

TEST(NowPlayingPresenterTest, GlyphIsActiveOnlyWhilePlayingWithMediaControlOn) {
    EXPECT_TRUE(glyphActive(true, record(State::playing)));
    EXPECT_FALSE(glyphActive(true, record(State::paused)));
    EXPECT_FALSE(glyphActive(false, record(State::playing)));
    EXPECT_FALSE(glyphActive(true, std::nullopt));
}

} // namespace
} // namespace quillbrook
