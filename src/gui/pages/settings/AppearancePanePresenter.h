#pragma once

#include "app/design/AccentChoice.h"
#include "core/state/LayoutStyle.h"
#include "core/state/PanelSize.h"
#include "gui/pages/settings/SettingsChoice.h"

#include <string>
#include <vector>

namespace quillbrook {

// The pickers of the Appearance and Layout panes: each option with the exact value it stores and
// whether the stored setting selects it. Plain values, no widgets and no model.
class AppearancePanePresenter {
public:
    struct Swatch {
        AccentChoice choice = AccentChoice::mint;
        std::string value;
        // The swatch's tooltip and accessible name.
        TextKey title;
        // At most one swatch is marked; a stored value naming no choice marks none.
        bool selected = false;

        bool operator==(const Swatch&) const = default;
    };

    static std::vector<SettingsChoice> themes(const std::string& appearance);
    // "English" and "Español" read the same in every language.
    static std::vector<SettingsChoice> languages(const std::string& language);
    static std::vector<Swatch> accents(const std::string& accentColor);

    static std::vector<SettingsChoice> navigationStyles(NavigationStyle current);
    static std::vector<SettingsChoice> panelSizes(PanelSize current);
    static std::vector<SettingsChoice> compactStyles(CompactStyle current);
};

} // namespace quillbrook
