/*
 * Checks the scale arithmetic, the colour pairs and the accent names against fixed expected
 * values. The scale and the chosen accent are set through static calls and stay in force until set
 * again, so the scale tests hold a guard that puts the regular scale back. The expected numbers
 * are written out rather than computed, so a change in rounding shows up as a wrong row.
 */
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/design/Tone.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Restores scale 1.0 on leaving the test body, even when it is left early, so that a later test
// does not inherit 0.92 or 1.08.
struct ScaleGuard {
    ~ScaleGuard() { Metrics::set(1.0, false); }
};

TEST(MetricsTest, FontSizesLandOnHalfPoints) {
    ScaleGuard guard;
    struct Row {
        double nominal, compact, regular, large;
    };
    // Sizes are multiplied by the scale, rounded to the nearest half and kept at 8.5 or more: 20 ×
    // 0.92 = 18.4 gives 18.5, while 8 gives 8.5 even at scale 1.0.
    const Row rows[] = {{8, 8.5, 8.5, 8.5},      {9, 8.5, 9, 9.5},     {10, 9, 10, 11},
                        {10.5, 9.5, 10.5, 11.5}, {11, 10, 11, 12},     {12, 11, 12, 13},
                        {13, 12, 13, 14},        {14, 13, 14, 15},     {15, 14, 15, 16},
                        {17, 15.5, 17, 18.5},    {18, 16.5, 18, 19.5}, {20, 18.5, 20, 21.5},
                        {22, 20, 22, 24}};
    for (const Row& row : rows) {
        Metrics::set(0.92, true);
        EXPECT_DOUBLE_EQ(Metrics::fontSize(row.nominal), row.compact) << row.nominal;
        Metrics::set(1.0, false);
        EXPECT_DOUBLE_EQ(Metrics::fontSize(row.nominal), row.regular) << row.nominal;
        Metrics::set(1.08, false);
        EXPECT_DOUBLE_EQ(Metrics::fontSize(row.nominal), row.large) << row.nominal;
    }
}

TEST(MetricsTest, LengthsRoundToWholePointsAndNeverVanish) {
    ScaleGuard guard;
    struct Row {
        double nominal, compact, regular, large;
    };
    // 0.4 × 0.92 = 0.368 would round to 0, so a floor of 1 applies. 6 stays 6 at each scale, since
    // 5.52 and 6.48 both round to it.
    const Row rows[] = {{6, 6, 6, 6},     {8, 7, 8, 9},     {10, 9, 10, 11},  {12, 11, 12, 13},
                        {16, 15, 16, 17}, {24, 22, 24, 26}, {28, 26, 28, 30}, {0.4, 1, 1, 1}};
    for (const Row& row : rows) {
        Metrics::set(0.92, true);
        EXPECT_DOUBLE_EQ(Metrics::scaled(row.nominal), row.compact) << row.nominal;
        Metrics::set(1.0, false);
        EXPECT_DOUBLE_EQ(Metrics::scaled(row.nominal), row.regular) << row.nominal;
        Metrics::set(1.08, false);
        EXPECT_DOUBLE_EQ(Metrics::scaled(row.nominal), row.large) << row.nominal;
    }
}

TEST(PaletteTest, PairsResolvePerAppearance) {
    const ColorPair& stroke = Palette::stroke();
    EXPECT_EQ(stroke.resolve(Appearance::Dark), QColor::fromRgbF(1, 1, 1, 0.14f));
    EXPECT_EQ(stroke.resolve(Appearance::Light), QColor::fromRgbF(0, 0, 0, 0.10f));
    EXPECT_EQ(Palette::card().resolve(Appearance::Other), Palette::card().resolve(Appearance::Light));
    EXPECT_EQ(Palette::onNotch().resolve(Appearance::Dark), Palette::onNotch().resolve(Appearance::Light));
    for (const AccentChoice choice : Accent::allCases())
        EXPECT_EQ(Accent::onNotch(choice), Accent::color(choice).resolve(Appearance::Dark));
}

TEST(AccentChoiceTest, RawValuesAreExactAndTitled) {
    EXPECT_EQ(Accent::allCases().size(), 8u);
    EXPECT_EQ(Accent::fromRawValue("violet"), AccentChoice::violet);
    EXPECT_EQ(Accent::fromRawValue("Violet"), std::nullopt);
    EXPECT_EQ(Accent::title(AccentChoice::graphite), "Graphite");
    EXPECT_EQ(Accent::rawValue(Accent::allCases().back()), "graphite");
}

TEST(ToneTest, AccentToneFollowsTheCurrentAccent) {
    Palette::setAccentChoice(AccentChoice::orange);
    EXPECT_EQ(toneColor(Tone::accent).light, Accent::color(AccentChoice::orange).light);
    Palette::setAccentChoice(AccentChoice::mint);
    EXPECT_EQ(toneColor(Tone::failure).dark, Palette::failure().dark);
}

} // namespace
} // namespace quillbrook
