#include "gui/shell/PanelAppearance.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(PanelAppearanceTest, UnknownSettingsFollowTheDesktopLikeSystem) {
    using Scheme = DesktopSettings::ColorScheme;
    struct Case {
        std::string setting;
        Scheme desktop;
        bool paletteIsDark;
        Appearance expected;
    };
    const Case cases[] = {
        {"dark", Scheme::light, false, Appearance::Dark},
        {"light", Scheme::dark, true, Appearance::Light},
        {"system", Scheme::dark, false, Appearance::Dark},
        {"system", Scheme::light, true, Appearance::Light},
        // No preference from the desktop: the palette decides.
        {"system", Scheme::noPreference, true, Appearance::Dark},
        {"system", Scheme::noPreference, false, Appearance::Light},
        // A value the application does not know is "system", never plain light.
        {"Dark", Scheme::dark, false, Appearance::Dark},
        {"sepia", Scheme::dark, false, Appearance::Dark},
        {"", Scheme::noPreference, true, Appearance::Dark},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelAppearance::resolve(c.setting, c.desktop, c.paletteIsDark), c.expected) << c.setting;
}

} // namespace
} // namespace quillbrook
