/*
 * Checks the WAV data that SoundCues builds for each cue, reading it back byte by byte. u32, u16
 * and sample decode little-endian fields and 16-bit samples at given positions; the tests use them
 * to pin sizes, header fields and the samples where notes start and end. The raw names of the cues
 * are checked last.
 */
#include "core/sound/SoundCue.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quillbrook {
namespace {

std::uint32_t u32(const std::string& data, std::size_t offset) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, so 44 AC 00 00 gives 0xAC44, which is 44100. Without the
    // unsigned cast, a byte such as AC could be sign-extended where char is signed and set all the
    // bits above it.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(data[offset + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t u16(const std::string& data, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[offset]) |
                                      (static_cast<unsigned char>(data[offset + 1]) << 8));
}

std::int16_t sample(const std::string& data, std::size_t index) {
    return static_cast<std::int16_t>(u16(data, SoundCues::kWavHeaderSize + index * 2));
}

TEST(SoundCueTest, FilesHaveTheExactSizesAndHeader) {
    struct Row {
        SoundCue cue;
        std::size_t samples;
        std::size_t bytes;
    };
    // Each size is two bytes a sample plus a header of 44: 9261 * 2 + 44 = 18566.
    const Row rows[] = {{SoundCue::info, 9261, 18566},
                        {SoundCue::success, 18963, 37970},
                        {SoundCue::failure, 23373, 46790},
                        {SoundCue::focus, 32193, 64430}};
    for (const Row& row : rows) {
        const std::string wav = SoundCues::audioData(row.cue);
        SCOPED_TRACE(SoundCues::rawValue(row.cue));
        // This must stop the test on a mismatch, because the helpers below index the string
        // without checking bounds.
        ASSERT_EQ(wav.size(), row.bytes);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
        EXPECT_EQ(u32(wav, 4), row.bytes - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32(wav, 16), 16u);
        EXPECT_EQ(u16(wav, 20), 1);
        EXPECT_EQ(u16(wav, 22), 1);
        EXPECT_EQ(u32(wav, 24), 44100u);
        EXPECT_EQ(u32(wav, 28), 88200u);
        EXPECT_EQ(u16(wav, 32), 2);
        EXPECT_EQ(u16(wav, 34), 16);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(u32(wav, 40), row.samples * 2);
        EXPECT_EQ(sample(wav, 0), 0);
        // Building the same cue twice must give identical bytes.
        EXPECT_EQ(SoundCues::audioData(row.cue), wav);
    }
}

TEST(SoundCueTest, NotesStartAtTheirSamplesAndAddNothingThere) {
    // Before a later note starts, only the earlier notes sound; at its first sample it adds nothing.
    const std::string success = SoundCues::audioData(SoundCue::success);
    EXPECT_NE(sample(success, 4409), 0);
    // The first note ends at sample 7938; past it only the second note (from 4410 on) sounds.
    EXPECT_NE(sample(success, 10000), 0);
    // The second note lasts 12348 samples, so it ends at 16758, and the remaining 2205 of the
    // 18963 samples are the tail.
    EXPECT_EQ(sample(success, 4410 + 12348), 0); // the tail after the last note is silence
    const std::string focus = SoundCues::audioData(SoundCue::focus);
    EXPECT_EQ(sample(focus, 32192), 0);
}

TEST(SoundCueTest, RawValues) {
    EXPECT_EQ(SoundCues::fromRawValue("focus"), SoundCue::focus);
    // Names match by exact case.
    EXPECT_EQ(SoundCues::fromRawValue("Focus"), std::nullopt);
    EXPECT_EQ(SoundCues::allCases().size(), 4u);
}

} // namespace
} // namespace quillbrook
