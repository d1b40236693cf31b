/*
 * Pins down how provider brands are named, coloured and drawn. Brand lookups are checked against
 * the provider table, and glyph geometry against fractions of the icon's side, which differ
 * between a tile and a plain icon. Bitmap marks go through a cache shared by the whole process, so
 * those tests compare its size before and after a call instead of expecting fixed counts. Marks
 * drawn as shapes are checked for size and centring in a rectangle that isn't square.
 */
#include "gui/design/Brand.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/BrandMark.h"
#include "gui/design/DataFastMark.h"
#include "gui/design/VercelMark.h"

#include "app/design/Palette.h"
#include "core/state/ProviderFacts.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

void expectRect(const QRectF& actual, double x, double y, double w, double h) {
    EXPECT_NEAR(actual.x(), x, 1e-9);
    EXPECT_NEAR(actual.y(), y, 1e-9);
    EXPECT_NEAR(actual.width(), w, 1e-9);
    EXPECT_NEAR(actual.height(), h, 1e-9);
}

// Every brand is one provider's: its name is that provider's title.
TEST(BrandTest, EveryBrandHasItsProvidersRow) {
    // Equal sizes together with the check of each row below mean that no brand lacks a row and no
    // row is left over.
    ASSERT_EQ(Brands::allCases().size(), kProviderFacts.size());
    for (const Brand brand : Brands::allCases()) {
        EXPECT_EQ(providerFacts(brand).brand, brand) << Brands::name(brand);
        EXPECT_EQ(Brands::name(brand), providerFacts(brand).title);
    }
}

TEST(BrandIconTest, GlyphSpaceOnATileAndPlain) {
    struct Case {
        Brand brand;
        bool plain;
        double padding;
    };
    const Case cases[] = {
        {Brand::github, false, 4.8},    {Brand::github, true, 0},     {Brand::gitlab, false, 4.8},
        {Brand::linear, false, 4.8},    {Brand::stripe, false, 3.84}, {Brand::stripe, true, 0},
        {Brand::datafast, false, 4.32}, {Brand::vercel, false, 5.52}, {Brand::vercel, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Brands::name(c.brand)) + (c.plain ? " plain" : " tile"));
        const BrandIcon::Glyph glyph = BrandIcon::glyph(c.brand, 24, c.plain);
        expectRect(glyph.rect, c.padding, c.padding, 24 - 2 * c.padding, 24 - 2 * c.padding);
    }
    EXPECT_NEAR(BrandIcon::glyph(Brand::github, 24, false).rect.width(), 14.4, 1e-9);
    EXPECT_NEAR(BrandIcon::glyph(Brand::stripe, 24, false).rect.width(), 16.32, 1e-9);
}

// These brands draw a named symbol instead of a mark, sized as a fraction of the side: for agents
// at 20 that is 10.4 pixels on a tile and 16 plain.
TEST(BrandIconTest, SymbolBrandsUseMultiplesOfTheSide) {
    struct Case {
        Brand brand;
        const char* symbol;
        double tile;
        double plain;
    };
    const Case cases[] = {
        {Brand::agents, "terminal.fill", 0.52, 0.8},
        {Brand::sentry, "exclamationmark.triangle.fill", 0.55, 0.85},
        {Brand::supabase, "bolt.horizontal.fill", 0.55, 0.85},
        {Brand::resend, "envelope.fill", 0.55, 0.85},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrandIcon::glyph(c.brand, 20, false).kind, BrandIcon::GlyphKind::symbol);
        EXPECT_EQ(BrandIcon::glyph(c.brand, 20, false).symbol, c.symbol);
        EXPECT_NEAR(BrandIcon::glyph(c.brand, 20, false).symbolPixels, 20 * c.tile, 1e-9);
        EXPECT_NEAR(BrandIcon::glyph(c.brand, 20, true).symbolPixels, 20 * c.plain, 1e-9);
    }
}

TEST(BrandIconTest, BrandColoursFollowTheAppearanceOnlyWhereTheyArePairs) {
    EXPECT_EQ(Brands::color(Brand::github), Palette::primary());
    EXPECT_EQ(Brands::color(Brand::gitlab).dark, Brands::color(Brand::gitlab).light);
    EXPECT_EQ(Brands::color(Brand::supabase).dark, Brands::color(Brand::supabase).light);
    EXPECT_NE(Brands::color(Brand::linear).dark, Brands::color(Brand::linear).light);
    EXPECT_EQ(Brands::color(Brand::agents), Palette::accent());
    // Fails when a brand is added or removed, a prompt to decide whether its colour is a pair.
    EXPECT_EQ(Brands::allCases().size(), 10u);
}

TEST(BrandMarkTest, PixelCountAndKey) {
    EXPECT_EQ(BrandMark::pixelCount(12, 2), 24);
    EXPECT_EQ(BrandMark::pixelCount(0.4, 2), 2);    // below one point counts as one
    EXPECT_EQ(BrandMark::pixelCount(10.25, 2), 21); // halves away from zero
    EXPECT_EQ(BrandMark::cacheKey(QStringLiteral("GitHub"), 24), QStringLiteral("GitHub@24"));
}

TEST(BrandMarkTest, RasterisedOncePerNameAndPixelCount) {
    // A size no view draws, so the cache holds nothing of it from an earlier test.
    const std::optional<QImage> first = BrandMark::image(QStringLiteral("Linear"), 37.1, 2);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->width(), 74);
    // Read after the first image is stored, so any growth from here on would mean a second
    // rasterisation.
    const std::size_t cached = BrandMark::cacheSize();
    // 36.9 points also round to 74 pixels: the first image comes back, with its logical size.
    const std::optional<QImage> second = BrandMark::image(QStringLiteral("Linear"), 36.9, 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(BrandMark::cacheSize(), cached);
    // QImage gives equal cache keys only to images that share the same data, so this shows the
    // stored image came back and not an identical redraw.
    EXPECT_EQ(second->cacheKey(), first->cacheKey());
    // The logical width is that of the first request, 37.1, not the 36.9 asked for now; callers
    // whose sizes round to the same pixel count share it.
    EXPECT_NEAR(second->deviceIndependentSize().width(), 37.1, 1e-6);
}

// The pixel count uses at least one point, so 0.5 at scale 3 gives 3 pixels, not 2. The logical
// size stays 0.5, so the image's device pixel ratio becomes 6.
TEST(BrandMarkTest, SizeBelowOnePointIsRasterisedAtOnePoint) {
    const std::optional<QImage> image = BrandMark::image(QStringLiteral("Stripe"), 0.5, 3);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 3);
    EXPECT_NEAR(image->deviceIndependentSize().width(), 0.5, 1e-6);
}

// A failed lookup must not leave an entry behind, or the cache would grow with every wrong name.
TEST(BrandMarkTest, UnknownImageGivesNothingAndCachesNothing) {
    const std::size_t before = BrandMark::cacheSize();
    EXPECT_FALSE(BrandMark::image(QStringLiteral("Missing"), 12, 2).has_value());
    EXPECT_FALSE(BrandMark::image(QStringLiteral("github"), 12, 2).has_value()); // names are exact
    EXPECT_EQ(BrandMark::cacheSize(), before);
}

// In a 40 by 20 rectangle the short side is 20, so the marks are laid out in a 20 by 20 square
// that starts at x = 10. The triangle is 20 wide and 17.32 high around the centre (20, 10).
TEST(BrandMarksTest, DrawnMarksAreSizedByTheShortSideAndCentred) {
    const QRectF wide(0, 0, 40, 20);
    const QRectF triangle = VercelMark::path(wide).boundingRect();
    EXPECT_NEAR(triangle.width(), 20, 1e-9);
    EXPECT_NEAR(triangle.height(), 20 * 0.866, 1e-9);
    EXPECT_NEAR(triangle.center().x(), 20, 1e-9);
    EXPECT_NEAR(triangle.center().y(), 10, 1e-9);

    const auto bars = DataFastMark::bars(wide);
    EXPECT_NEAR(bars[0].rect.width(), 20 * 0.22, 1e-9);
    EXPECT_NEAR(bars[1].rect.height(), 20 * 0.82, 1e-9);
    for (const auto& bar : bars)
        EXPECT_NEAR(bar.rect.bottom(), 20 * 0.93, 1e-9); // one baseline
    // The first bar starts a tenth of the way into the centred square: 10 + 2 = 12.
    EXPECT_NEAR(bars[0].rect.left(), 10 + 0.10 * 20, 1e-9);
    EXPECT_EQ(bars[1].color, DataFastMark::strong());
    EXPECT_EQ(bars[0].color, DataFastMark::soft());
}

} // namespace
} // namespace quillbrook
