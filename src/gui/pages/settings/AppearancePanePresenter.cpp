/*
 * Turns stored settings into the options the two panes offer, with the stored one selected. Theme,
 * language and accent are matched as the strings they are stored as; the layout enums are first
 * turned into their raw strings, so a view handles strings in both cases. Nothing is kept between
 * calls: each list is built anew from the argument.
 */
#include "gui/pages/settings/AppearancePanePresenter.h"

namespace quillbrook {

std::vector<SettingsChoice> AppearancePanePresenter::themes(const std::string& appearance) {
    return choices({{ShownText::key("System"), "system"},
                    {ShownText::key("Light"), "light"},
                    {ShownText::key("Dark"), "dark"}},
                   appearance);
}

std::vector<SettingsChoice> AppearancePanePresenter::languages(const std::string& language) {
    return choices({{ShownText::key("System"), "system"},
                    {ShownText::plain("English"), "en"},
                    {ShownText::plain("Español"), "es"}},
                   language);
}

std::vector<AppearancePanePresenter::Swatch>
AppearancePanePresenter::accents(const std::string& accentColor) {
    std::vector<Swatch> swatches;
    // Swatches come out in the order of Accent::allCases(), and AppearancePaneView pairs them with
    // its buttons by index, so neither side may reorder or filter alone.
    for (const AccentChoice choice : Accent::allCases()) {
        const std::string value = Accent::rawValue(choice);
        // The match is exact, letter case included.
        swatches.push_back(Swatch{choice, value, TextKey(Accent::title(choice)), value == accentColor});
    }
    return swatches;
}

std::vector<SettingsChoice> AppearancePanePresenter::navigationStyles(NavigationStyle current) {
    // Options and current value go through the same rawValue, so they match whatever the strings
    // are; createLayoutPane parses the chosen string back into the enum.
    return choices({{ShownText::key("Tabs below"), std::string(rawValue(NavigationStyle::tabs))},
                    {ShownText::key("Sidebar"), std::string(rawValue(NavigationStyle::sidebar))}},
                   std::string(rawValue(current)));
}

std::vector<SettingsChoice> AppearancePanePresenter::panelSizes(PanelSize current) {
    return choices({{ShownText::key("Compact"), std::string(rawValue(PanelSize::compact))},
                    {ShownText::key("Regular"), std::string(rawValue(PanelSize::regular))},
                    {ShownText::key("Large"), std::string(rawValue(PanelSize::large))}},
                   std::string(rawValue(current)));
}

std::vector<SettingsChoice> AppearancePanePresenter::compactStyles(CompactStyle current) {
    return choices({{ShownText::key("Status"), std::string(rawValue(CompactStyle::status))},
                    {ShownText::key("Project name"), std::string(rawValue(CompactStyle::project))},
                    {ShownText::key("Dot only"), std::string(rawValue(CompactStyle::minimal))}},
                   std::string(rawValue(current)));
}

} // namespace quillbrook
