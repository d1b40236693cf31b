/*
 * Checks that symbol names lead to glyphs that can be drawn, and what happens when they do not.
 * The first three tests take names from different places (the table itself, string literals found
 * in the GUI sources, the facts tables) and look them up with Symbols::codePoint; the first and
 * third also ask the font for the glyph. The later tests paint into a transparent image and look
 * for marks, or compare widget sizes. The font file is state shared by the whole process, so the
 * test that swaps it has to put the default back.
 */
#include "gui/design/Symbols.h"
#include "gui/design/SymbolView.h"

#include "app/design/Palette.h"
#include "core/state/IntegrationCategory.h"
#include "core/state/SectionFacts.h"
#include "gui/design/Brand.h"
#include "gui/design/BrandIcon.h"

#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Looks at alpha alone, so a black symbol on a transparent ground counts as drawn. An image
// without pixels is blank.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// Paints a 24 px symbol into a 32 px square and passes on what Symbols::paint returned; `painted`
// is written unconditionally and must not be null.
QImage paintSymbol(std::string_view name, bool* painted) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size holds uninitialised pixels, which isBlank could take for a
    // drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    *painted = Symbols::paint(painter, QRectF(0, 0, 32, 32), name, 24, Qt::black);
    painter.end();
    return image;
}

TEST(SymbolsTest, EveryNameOfTheTableHasAGlyphInTheIconFont) {
    const std::optional<QFont> font = Symbols::font(24);
    ASSERT_TRUE(font.has_value()) << "the Material Icons font is missing";
    const QFontMetricsF metrics(*font);
    const std::vector<std::string_view> names = Symbols::names();
    // Without a lower bound, an empty table would pass the loop unnoticed.
    EXPECT_GT(names.size(), 100u);
    for (std::string_view name : names) {
        const std::optional<char32_t> glyph = Symbols::codePoint(name);
        ASSERT_TRUE(glyph.has_value()) << name;
        EXPECT_TRUE(metrics.inFontUcs4(*glyph)) << name;
    }
}

// A tile or group whose symbol name is not in the table draws an empty square; every name the
// views pass as a literal must be there.
TEST(SymbolsTest, EverySymbolNamedInTheViewsIsInTheTable) {
    // Captures a literal right after `tile(` or `Tile{`, or as the second argument of
    // `SettingsGroup(`: in `SettingsGroup(title, "info.circle"` it takes info.circle. A first
    // argument holding a comma, or a name with capitals, does not match.
    const QRegularExpression named(
        QStringLiteral(R"re((?:\btile\(|Tile\{|SettingsGroup\([^,;]*,\s*)"([a-z0-9]+(?:\.[a-z0-9]+)*)")re"));
    std::vector<std::string> unknown;
    std::size_t seen = 0;
    QDirIterator files(QStringLiteral(QB_SOURCE_DIR "/gui"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = named.globalMatch(text); match.hasNext();) {
            const std::string name = match.next().captured(1).toStdString();
            // Counts uses, not distinct names; a path without sources leaves it at 0 and fails the
            // check after the loop.
            ++seen;
            if (!Symbols::codePoint(name))
                unknown.push_back(name + " in " + file.fileName().toStdString());
        }
    }
    EXPECT_GT(seen, 20u) << "the scan found no symbol names; has the pattern drifted?";
    EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);
}

// The facts tables name symbols as plain strings: a misspelt one would show a blank tab or tile.
// Every name in the sections' and categories' rows and every brand drawn as a symbol has a glyph.
TEST(SymbolsTest, EverySymbolOfTheFactsTablesHasAGlyph) {
    const std::optional<QFont> font = Symbols::font(24);
    ASSERT_TRUE(font.has_value()) << "the Material Icons font is missing";
    const QFontMetricsF metrics(*font);
    std::vector<std::pair<std::string, std::string_view>> named;
    for (const SectionFacts& facts : kSectionFacts)
        named.emplace_back("section " + std::string(facts.rawValue), facts.icon);
    for (const IntegrationCategory category : kAllIntegrationCategories)
        named.emplace_back("category " + std::to_string(static_cast<int>(category)), symbol(category));
    for (const Brand brand : Brands::allCases()) {
        const BrandIcon::Glyph glyph = BrandIcon::glyph(brand, 32, false);
        if (glyph.kind == BrandIcon::GlyphKind::symbol)
            named.emplace_back("brand " + std::string(Brands::name(brand)), glyph.symbol);
    }
    for (const auto& [where, name] : named) {
        const std::optional<char32_t> glyph = Symbols::codePoint(name);
        // Expects rather than asserts, so one run reports every bad row; the `if` then guards the
        // dereference.
        EXPECT_TRUE(glyph.has_value()) << where << " names " << name << ", which is not in the table";
        if (glyph) {
            EXPECT_TRUE(metrics.inFontUcs4(*glyph)) << where << ": " << name;
        }
    }
}

TEST(SymbolsTest, KnownNameDrawsAndUnknownNameDrawsNothing) {
    bool painted = false;
    EXPECT_FALSE(isBlank(paintSymbol("checkmark.circle.fill", &painted)));
    EXPECT_TRUE(painted);
    // `painted` is true from the call before, so false here has to come from this paint.
    EXPECT_TRUE(isBlank(paintSymbol("no.such.symbol", &painted)));
    EXPECT_FALSE(painted);
}

TEST(SymbolsTest, WithoutTheFontNothingIsDrawn) {
    Symbols::useFontFile(QStringLiteral("/nonexistent/MaterialIcons-Regular.ttf"));
    bool painted = true;
    const QImage image = paintSymbol("checkmark.circle.fill", &painted);
    const bool available = Symbols::available();
    // Restored before the results are checked; `available` was read while the missing file was
    // still set.
    Symbols::useFontFile(QString::fromUtf8(Symbols::kDefaultFontFile));
    EXPECT_FALSE(available);
    EXPECT_FALSE(painted);
    EXPECT_TRUE(isBlank(image));
    EXPECT_TRUE(Symbols::available());
}

TEST(SymbolsTest, SymbolViewKeepsItsFrameWhateverItDraws) {
    SymbolView known("info.circle", 11, Palette::secondary(), 1.0, 16);
    // The frame is 16 and the symbol 11, so the size cannot come from the glyph.
    SymbolView unknown("no.such.symbol", 11, Palette::secondary(), 1.0, 16);
    EXPECT_EQ(known.width(), 16);
    EXPECT_EQ(unknown.size(), known.size());
    EXPECT_DOUBLE_EQ(known.pixelSize(), 11);
}

} // namespace
} // namespace quillbrook
