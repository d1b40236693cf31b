/*
 * Tests when SoundPlayer passes a cue to its output and at what volume. The fixture gives the
 * player a recording output and a clock that moves only when a test calls advance(), so gaps
 * between cues are exact and no time is spent waiting. A last test uses the real Qt output on a
 * machine without a sound device.
 */
#include "app/sound/SoundPlayer.h"
#include "app/platform/QtAudioOutput.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace quillbrook {
namespace {

class RecordingOutput : public AudioOutput {
public:
    bool play(const std::string& wav, double volume) override {
        played.push_back({wav.size(), volume});
        return true;
    }
    struct Play {
        std::size_t bytes;
        double volume;
    };
    std::vector<Play> played;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    std::chrono::steady_clock::time_point now{};
    // The clock reads now through this at every call, so advance() takes effect at once. Members
    // are initialised in the order declared, so output and now must stay above player.
    SoundPlayer player{output, [this] { return now; }};

    void advance(double seconds) {
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
};

TEST_F(SoundPlayerTest, GatesBySwitchVolumeAndQuietHours) {
    player.enabled = false;
    player.play(SoundCue::info);
    player.enabled = true;
    // A volume of exactly 0.01 is still silent; 0.011 below is the first one heard.
    player.volume = 0.01;
    player.play(SoundCue::info);
    player.volume = 0.5;
    player.isQuiet = [] { return true; };
    player.play(SoundCue::info);
    EXPECT_TRUE(output->played.empty());
    player.isQuiet = [] { return false; };
    player.volume = 0.011;
    // The clock has not moved since the refused calls, so this also shows that a refused cue does
    // not start the gap.
    player.play(SoundCue::info);
    ASSERT_EQ(output->played.size(), 1u);
    EXPECT_EQ(output->played[0].bytes, 18566u);
    EXPECT_DOUBLE_EQ(output->played[0].volume, 0.011);
}

TEST_F(SoundPlayerTest, KeepsAOneSecondGapOnTheMonotonicClock) {
    player.play(SoundCue::success);
    // Exactly one second is not enough; the cue sounds only after more than that, here 1.01
    // seconds.
    advance(1.0);
    player.play(SoundCue::failure);
    EXPECT_EQ(output->played.size(), 1u);
    advance(0.01);
    player.play(SoundCue::failure);
    EXPECT_EQ(output->played.size(), 2u);
}

TEST_F(SoundPlayerTest, PreviewIgnoresSwitchQuietHoursAndGapButNotVolume) {
    player.enabled = false;
    player.isQuiet = [] { return true; };
    player.play(SoundCue::focus);
    player.preview(SoundCue::focus);
    ASSERT_EQ(output->played.size(), 1u);
    EXPECT_FALSE(player.enabled);
    EXPECT_TRUE(player.isQuiet());

    // An inaudible preview leaves the gap open for the next ordinary cue.
    player.enabled = true;
    player.isQuiet = [] { return false; };
    player.volume = 0.005;
    // This leaves the first preview well behind, so only the silent preview below could hold back
    // the next cue.
    advance(5);
    player.preview(SoundCue::info);
    player.volume = 0.5;
    player.play(SoundCue::info);
    EXPECT_EQ(output->played.size(), 2u);
}

TEST_F(SoundPlayerTest, OutOfRangeVolumesAreClampedWhereUsed) {
    player.volume = 7.0;
    player.play(SoundCue::info);
    advance(2);
    // NaN compares false with both limits, so clamping alone would not catch it; it plays at 0.5.
    player.volume = std::numeric_limits<double>::quiet_NaN();
    player.play(SoundCue::info);
    ASSERT_EQ(output->played.size(), 2u);
    EXPECT_DOUBLE_EQ(output->played[0].volume, 1.0);
    EXPECT_DOUBLE_EQ(output->played[1].volume, 0.5);
}

TEST(QtAudioOutputTest, WithoutADeviceCuesAreDroppedQuietly) {
    QtAudioOutput output;
    // Test machines have no sound card: playing must neither crash nor block.
    output.play(SoundCues::audioData(SoundCue::info), 0.5);
    EXPECT_FALSE(output.play("short", 0.5));
}

} // namespace
} // namespace quillbrook
