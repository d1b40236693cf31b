// Warning and destructive texts must stay readable: WCAG contrast of 4.5:1 or more against every
// surface they are drawn on, in both appearances, with the button faces taken from drawn pixels.
#include "app/design/Palette.h"
#include "app/design/Tone.h"
#include "gui/design/ViewColors.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace {

// WCAG 2 relative luminance of an opaque sRGB colour.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The face of a push button without text, as the application's style draws it on the panel's
// palette: every pixel of its middle column inside the frame.
std::vector<QColor> buttonFace(Appearance appearance) {
    QWidget host;
    host.setPalette(ViewColors::panelPalette(appearance));
    host.setAutoFillBackground(true);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&host);
    auto* button = new QPushButton(&host);
    button->setFixedSize(96, 28);
    layout->addWidget(button);
    host.show();
    QCoreApplication::processEvents();
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<QColor> face;
    for (int y = 4; y < image.height() - 4; ++y)
        face.push_back(image.pixelColor(image.width() / 2, y));
    return face;
}

TEST(PaletteContrastTest, WarningAndDestructiveTextsReadOnEverySurfaceInBothAppearances) {
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
        std::vector<std::pair<std::string, QColor>> surfaces = {
            {"background", Palette::background().resolve(appearance)},
            {"sidebar", Palette::sidebar().resolve(appearance)},
            {"card", Palette::card().resolve(appearance)},
            {"field", Palette::field().resolve(appearance)},
        };
        for (const QColor& pixel : buttonFace(appearance))
            surfaces.emplace_back("button face", pixel);
        for (const Tone tone : {Tone::warning, Tone::failure})
            for (const auto& [name, surface] : surfaces) {
                const QColor text = toneColor(tone).resolve(appearance);
                EXPECT_GE(contrast(text, surface), 4.5)
                    << (tone == Tone::warning ? "warning" : "failure") << " text "
                    << text.name().toStdString() << " on the " << name << " " << surface.name().toStdString()
                    << ", " << (appearance == Appearance::Dark ? "dark" : "light");
            }
    }
}

// Selected text (fields, notes, lists) is drawn in the highlighted-text colour on the accent: it
// reads on every accent in both appearances.
TEST(PaletteContrastTest, SelectedTextReadsOnEveryAccentInBothAppearances) {
    const AccentChoice before = Palette::accentChoice();
    for (const AccentChoice accent : Accent::allCases()) {
        Palette::setAccentChoice(accent);
        for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
            const QPalette palette = ViewColors::panelPalette(appearance);
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QColor text = palette.color(group, QPalette::HighlightedText);
                const QColor selection = palette.color(group, QPalette::Highlight);
                EXPECT_EQ(selection, Palette::accent().resolve(appearance));
                EXPECT_GE(contrast(text, selection), 4.5)
                    << Accent::rawValue(accent) << ", " << (appearance == Appearance::Dark ? "dark" : "light")
                    << ": " << text.name().toStdString() << " on " << selection.name().toStdString();
            }
        }
    }
    Palette::setAccentChoice(before);
}

// A destructive button's red is resolved in the appearance it is drawn in, also after the
// appearance changes under a page that stays built.
TEST(PaletteContrastTest, AButtonsToneFollowsTheAppearance) {
    QWidget host;
    host.setPalette(ViewColors::panelPalette(Appearance::Light));
    auto* button = new QPushButton(QStringLiteral("Erase…"), &host);
    ViewColors::setButtonTone(button, Palette::failure());
    for (const Appearance appearance : {Appearance::Dark, Appearance::Light, Appearance::Dark}) {
        host.setPalette(ViewColors::panelPalette(appearance));
        QCoreApplication::processEvents();
        const QColor red = Palette::failure().resolve(appearance);
        EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), red);
        EXPECT_EQ(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  ViewColors::withOpacity(red, ViewColors::kDisabledOpacity));
        EXPECT_EQ(button->palette().color(QPalette::Window), Palette::background().resolve(appearance))
            << "the rest of the palette is still inherited";
    }
}

} // namespace
} // namespace quillbrook
