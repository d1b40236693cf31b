/*
 * Works out what the settings screen shows as plain values, holding no state between calls. One
 * constant table supplies the title, symbol and tint of a pane, and the sidebar items are put
 * together from those lookups. Pane changes are returned as a description of what to show, clear
 * and remember, which the caller has to carry out.
 */
#include "gui/pages/settings/SettingsScreenPresenter.h"

#include <algorithm>

namespace quillbrook {

namespace settings_screen_presenter_detail {

struct PaneRow {
    SettingsPane pane;
    // Also the text that paneFromRawValue matches, so after a change here a value stored under the
    // old title no longer finds its pane.
    const char* title;
    const char* symbol;
    float red, green, blue;
};

// In declaration order.
constexpr PaneRow kPanes[] = {
    {SettingsPane::projects, "Projects", "folder.fill", 0.25f, 0.55f, 0.95f},
    {SettingsPane::integrations, "Integrations", "puzzlepiece.extension.fill", 0.6f, 0.4f, 0.95f},
    {SettingsPane::appearance, "Appearance", "paintbrush.fill", 0.9f, 0.35f, 0.55f},
    {SettingsPane::layout, "Layout", "rectangle.3.group.fill", 0.45f, 0.4f, 0.9f},
    {SettingsPane::behavior, "Behavior", "cursorarrow.motionlines", 0.2f, 0.65f, 0.7f},
    {SettingsPane::notifications, "Notifications", "bell.fill", 0.9f, 0.3f, 0.3f},
    {SettingsPane::data, "Data", "externaldrive.fill", 0.5f, 0.55f, 0.62f},
    {SettingsPane::sections, "Sections", "square.grid.2x2.fill", 0.25f, 0.7f, 0.45f},
};

// The search result is dereferenced without a check against the end, so each pane passed in must
// have a row in kPanes.
const PaneRow& row(SettingsPane pane) {
    return *std::find_if(std::begin(kPanes), std::end(kPanes),
                         [pane](const PaneRow& r) { return r.pane == pane; });
}

} // namespace settings_screen_presenter_detail

// The view points at a string literal in the table, so it stays valid for the whole run.
std::string_view SettingsScreenPresenter::rawValue(SettingsPane pane) {
    return settings_screen_presenter_detail::row(pane).title;
}

std::optional<SettingsPane> SettingsScreenPresenter::paneFromRawValue(std::string_view text) {
    for (const auto& row : settings_screen_presenter_detail::kPanes)
        if (text == row.title)
            return row.pane;
    return std::nullopt;
}

std::string_view SettingsScreenPresenter::symbol(SettingsPane pane) {
    return settings_screen_presenter_detail::row(pane).symbol;
}

QColor SettingsScreenPresenter::tint(SettingsPane pane) {
    const auto& row = settings_screen_presenter_detail::row(pane);
    return QColor::fromRgbF(row.red, row.green, row.blue);
}

// Follows kSidebarOrder, not the table: Sections is the last row there but the fifth item here.
// The order names each pane once, so at most one item is selected.
std::vector<SettingsScreenPresenter::SidebarItem> SettingsScreenPresenter::sidebar(SettingsPane shown) {
    std::vector<SidebarItem> items;
    for (const SettingsPane pane : kSidebarOrder)
        items.push_back(SidebarItem{pane, TextKey(std::string(rawValue(pane))), std::string(symbol(pane)),
                                    tint(pane), pane == shown});
    return items;
}

SettingsPane SettingsScreenPresenter::initialPane(std::optional<SettingsPane> request, SettingsPane last) {
    return request.value_or(last);
}

SettingsScreenPresenter::PaneChange SettingsScreenPresenter::requested(SettingsPane shown,
                                                                       std::optional<SettingsPane> request) {
    // Clearing a request publishes one more change, to no request, which changes nothing.
    if (!request)
        return PaneChange{shown, false, std::nullopt};
    // The request is treated like a choice in the sidebar, then marked as taken. With projects
    // shown, a request for data gives {data, true, data}, while one for projects gives {projects,
    // true, nothing}.
    PaneChange change = chosen(shown, *request);
    change.clearRequest = true;
    return change;
}

// Choosing the pane already shown leaves lastPane empty, so there is nothing new to remember.
SettingsScreenPresenter::PaneChange SettingsScreenPresenter::chosen(SettingsPane shown, SettingsPane choice) {
    if (choice == shown)
        return PaneChange{shown, false, std::nullopt};
    return PaneChange{choice, false, choice};
}

TextKey SettingsScreenPresenter::integrationsHeader(const std::string& projectName) {
    return TextKey{
        "Connections of %@: pick a tool, paste its key, verify. Connected tools get their own tab.",
        {FormatArgument(projectName)}};
}

// The fields are filled by position, so their order must match the struct. The last text is the
// running title, and busy keeps its default of false.
SettingsScreenPresenter::Confirmation SettingsScreenPresenter::removal(const std::string& projectName) {
    return Confirmation{
        TextKey{"Remove %@?", {FormatArgument(projectName)}},
        TextKey{
            "This removes its saved notes and credentials from this computer. Nothing is deleted on GitHub "
            "or Vercel. This cannot be undone."},
        TextKey{"Remove project and local notes"},
        TextKey{"Cancel"},
        TextKey{"Removing\u2026"},
    };
}

SettingsScreenPresenter::Confirmation SettingsScreenPresenter::erase() {
    return Confirmation{
        TextKey{"Erase all Quillbrook data on this computer?"},
        TextKey{
            "Deletes local projects, notes, snippets, saved tokens and backups. Export first if you want to "
            "keep them. External services are not changed. This cannot be undone."},
        TextKey{"Erase local data"},
        TextKey{"Cancel"},
        TextKey{"Erasing\u2026"},
    };
}

} // namespace quillbrook
