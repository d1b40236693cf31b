/*
 * Gives pages the model's sections, tabs, settings panes and links without showing them the model
 * itself. The constructor chooses which fields and settings raise changed; the methods pass calls
 * on to the model, which holds the state, so nothing is cached here and a getter gives the current
 * value. The scratchpad request is the one exchange with steps of its own: it is set by one method
 * and used up by another.
 */
#include "app/model/NavigationFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

// A page can rely on changed only for what is watched here. The last settings pane, the last
// integration and the scratchpad request are not, so they are read when needed. Both watch calls
// fill the same table and share one connection.
NavigationFacet::NavigationFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    // The fields are cast because watch takes plain numbers, which lets the facet headers do
    // without the model's header.
    watch({static_cast<int>(F::section), static_cast<int>(F::toolTab), static_cast<int>(F::requestedProvider),
           static_cast<int>(F::settingsPaneRequest), static_cast<int>(F::isExpanded),
           static_cast<int>(F::dialogOpen), static_cast<int>(F::workspace)});
    // Settings are announced by the settings facet and not as model fields, so they need this
    // second subscription; without it a new tab order would not raise changed.
    watchSettings({SettingField::sectionOrder, SettingField::hiddenSections, SettingField::toolTabs,
                   SettingField::language});
    // The GitHub and Vercel connect forms.
    watch({static_cast<int>(F::isPinned)});
}

Section NavigationFacet::section() const {
    return model().section();
}
std::optional<IntegrationKind> NavigationFacet::toolTab() const {
    return model().toolTab();
}
Tab NavigationFacet::selectedTab() const {
    return model().selectedTab();
}
std::vector<Tab> NavigationFacet::visibleTabs() const {
    return model().visibleTabs();
}
std::vector<Tab> NavigationFacet::availableTabs() const {
    return model().availableTabs();
}
void NavigationFacet::select(const Tab& tab) {
    model().select(tab);
}
void NavigationFacet::navigate(Section section) {
    model().navigate(section);
}
void NavigationFacet::navigate(const ConnectedProvider& provider) {
    model().navigate(provider);
}
std::string NavigationFacet::title(Section section) const {
    return model().title(section);
}
std::string NavigationFacet::title(const Tab& tab) const {
    return model().title(tab);
}
std::string NavigationFacet::icon(Section section) const {
    return model().icon(section);
}
void NavigationFacet::moveTab(const Tab& tab, const Tab& destination) {
    model().moveTab(tab, destination);
}
void NavigationFacet::moveTabToEnd(const Tab& tab) {
    model().moveTabToEnd(tab);
}

std::vector<ConnectedProvider> NavigationFacet::providers(Section categorySection) const {
    return model().providers(categorySection);
}
bool NavigationFacet::hasOwnTab(IntegrationKind kind) const {
    return model().hasOwnTab(kind);
}
void NavigationFacet::setOwnTab(IntegrationKind kind, bool on) {
    model().setOwnTab(kind, on);
}
void NavigationFacet::toggleSection(Section section, bool visible) {
    model().toggleSection(section, visible);
}
// Returned by reference, so a caller that goes on to set a new request should copy the old one
// first.
const std::optional<ConnectedProvider>& NavigationFacet::requestedProvider() const {
    return model().requestedProvider();
}
void NavigationFacet::setRequestedProvider(const std::optional<ConnectedProvider>& value) {
    model().setRequestedProvider(value);
}

std::optional<SettingsPane> NavigationFacet::settingsPaneRequest() const {
    return model().settingsPaneRequest();
}
// An empty value means that no pane is asked for.
void NavigationFacet::setSettingsPaneRequest(std::optional<SettingsPane> value) {
    model().setSettingsPaneRequest(value);
}
SettingsPane NavigationFacet::lastSettingsPane() const {
    return model().lastSettingsPane();
}
void NavigationFacet::setLastSettingsPane(SettingsPane value) {
    model().setLastSettingsPane(value);
}
const std::optional<SettingsConnection>& NavigationFacet::lastIntegration() const {
    return model().lastIntegration();
}
void NavigationFacet::setLastIntegration(const std::optional<SettingsConnection>& value) {
    model().setLastIntegration(value);
}

bool NavigationFacet::isExpanded() const {
    return model().isExpanded();
}
bool NavigationFacet::dialogOpen() const {
    return model().dialogOpen();
}
void NavigationFacet::setDialogOpen(bool value) {
    model().setDialogOpen(value);
}

void NavigationFacet::openURL(const std::string& link) const {
    model().openURL(link);
}

// Names the web schemes explicitly, where openURL above leaves the accepted schemes to the model's
// default.
void NavigationFacet::openSiteLink(const std::string& link) const {
    model().openURL(link, ModelCore::LinkSchemes::web);
}
void NavigationFacet::openDeployment(const Deployment& deployment) const {
    model().openDeployment(deployment);
}

// ---- the GitHub and Vercel connect forms ----
bool NavigationFacet::isPinned() const {
    return model().isPinned();
}

// ---- the settings screen ----
std::optional<ConnectedProvider> NavigationFacet::brandIcon(const Tab& tab) const {
    return model().brandIcon(tab);
}
void NavigationFacet::toggleTab(const Tab& tab, bool visible) {
    model().toggleTab(tab, visible);
}
// ---- the overview page ----
void NavigationFacet::setSection(Section section) {
    model().setSection(section);
}
// The request is set before the section changes, so a listener that answers the change by calling
// takeScratchpadRequest already finds it.
void NavigationFacet::openScratchpad() {
    model().setScratchpadRequest(true);
    model().setSection(Section::notes);
}
// Reading uses the request up: after one openScratchpad the first call gives true and the next
// false, so a later visit to the notes does not open the scratchpad again.
bool NavigationFacet::takeScratchpadRequest() {
    // Kept before the flag is cleared, as the next line would otherwise wipe out the answer.
    const bool requested = model().scratchpadRequest();
    model().setScratchpadRequest(false);
    return requested;
}
void NavigationFacet::setShowOnboarding(bool value) {
    model().setShowOnboarding(value);
}

} // namespace quillbrook
