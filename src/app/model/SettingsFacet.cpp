#include "app/model/SettingsFacet.h"

#include "app/media/MediaController.h"
#include "app/model/ModelCore.h"
#include "core/text/AppStrings.h"

namespace quillbrook {

SettingsFacet::SettingsFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    watch({static_cast<int>(F::language),
           static_cast<int>(F::appearance),
           static_cast<int>(F::accentColor),
           static_cast<int>(F::panelSize),
           static_cast<int>(F::navigationStyle),
           static_cast<int>(F::compactStyle),
           static_cast<int>(F::sectionOrder),
           static_cast<int>(F::hiddenSections),
           static_cast<int>(F::toolTabs),
           static_cast<int>(F::showDeployCard),
           static_cast<int>(F::showFocusCard),
           static_cast<int>(F::showNotesCard),
           static_cast<int>(F::openOnHover),
           static_cast<int>(F::hoverDelay),
           static_cast<int>(F::mascotEnabled),
           static_cast<int>(F::showTabLabels),
           static_cast<int>(F::soundEnabled),
           static_cast<int>(F::soundVolume),
           static_cast<int>(F::overlayEnabled),
           static_cast<int>(F::preferredDisplay),
           static_cast<int>(F::automaticRefresh),
           static_cast<int>(F::notificationPreferences),
           static_cast<int>(F::demoData),
           static_cast<int>(F::displays),
           static_cast<int>(F::notificationPermissionText),
           static_cast<int>(F::notificationsBlocked),
           static_cast<int>(F::trayAvailable),
           static_cast<int>(F::updater)});
    // ---- the settings screen ----
    watch({static_cast<int>(F::settingsWriteFailed)});
    if (MediaController* media = model.media())
        connect(media, &MediaController::changed, this, &ModelFacet::changed);
}

const std::string& SettingsFacet::language() const {
    return model().language();
}
void SettingsFacet::setLanguage(const std::string& value) {
    model().setLanguage(value);
}
const std::string& SettingsFacet::appearance() const {
    return model().appearance();
}
void SettingsFacet::setAppearance(const std::string& value) {
    model().setAppearance(value);
}
const std::string& SettingsFacet::accentColor() const {
    return model().accentColor();
}
void SettingsFacet::setAccentColor(const std::string& value) {
    model().setAccentColor(value);
}
PanelSize SettingsFacet::panelSize() const {
    return model().panelSize();
}
void SettingsFacet::setPanelSize(PanelSize value) {
    model().setPanelSize(value);
}
NavigationStyle SettingsFacet::navigationStyle() const {
    return model().navigationStyle();
}
void SettingsFacet::setNavigationStyle(NavigationStyle value) {
    model().setNavigationStyle(value);
}
CompactStyle SettingsFacet::compactStyle() const {
    return model().compactStyle();
}
void SettingsFacet::setCompactStyle(CompactStyle value) {
    model().setCompactStyle(value);
}
const std::vector<std::string>& SettingsFacet::sectionOrder() const {
    return model().sectionOrder();
}
void SettingsFacet::setSectionOrder(const std::vector<std::string>& value) {
    model().setSectionOrder(value);
}
const std::set<std::string>& SettingsFacet::hiddenSections() const {
    return model().hiddenSections();
}
void SettingsFacet::setHiddenSections(const std::set<std::string>& value) {
    model().setHiddenSections(value);
}
const std::set<std::string>& SettingsFacet::toolTabs() const {
    return model().toolTabs();
}
void SettingsFacet::setToolTabs(const std::set<std::string>& value) {
    model().setToolTabs(value);
}
bool SettingsFacet::showDeployCard() const {
    return model().showDeployCard();
}
void SettingsFacet::setShowDeployCard(bool value) {
    model().setShowDeployCard(value);
}
bool SettingsFacet::showFocusCard() const {
    return model().showFocusCard();
}
void SettingsFacet::setShowFocusCard(bool value) {
    model().setShowFocusCard(value);
}
bool SettingsFacet::showNotesCard() const {
    return model().showNotesCard();
}
void SettingsFacet::setShowNotesCard(bool value) {
    model().setShowNotesCard(value);
}
bool SettingsFacet::openOnHover() const {
    return model().openOnHover();
}
void SettingsFacet::setOpenOnHover(bool value) {
    model().setOpenOnHover(value);
}
double SettingsFacet::hoverDelay() const {
    return model().hoverDelay();
}
void SettingsFacet::setHoverDelay(double value) {
    model().setHoverDelay(value);
}
bool SettingsFacet::mascotEnabled() const {
    return model().mascotEnabled();
}
void SettingsFacet::setMascotEnabled(bool value) {
    model().setMascotEnabled(value);
}
bool SettingsFacet::showTabLabels() const {
    return model().showTabLabels();
}
void SettingsFacet::setShowTabLabels(bool value) {
    model().setShowTabLabels(value);
}
bool SettingsFacet::soundEnabled() const {
    return model().soundEnabled();
}
void SettingsFacet::setSoundEnabled(bool value) {
    model().setSoundEnabled(value);
}
double SettingsFacet::soundVolume() const {
    return model().soundVolume();
}
void SettingsFacet::setSoundVolume(double value) {
    model().setSoundVolume(value);
}
bool SettingsFacet::overlayEnabled() const {
    return model().overlayEnabled();
}
void SettingsFacet::setOverlayEnabled(bool value) {
    model().setOverlayEnabled(value);
}
const std::string& SettingsFacet::preferredDisplay() const {
    return model().preferredDisplay();
}
void SettingsFacet::setPreferredDisplay(const std::string& value) {
    model().setPreferredDisplay(value);
}
bool SettingsFacet::automaticRefresh() const {
    return model().automaticRefresh();
}
void SettingsFacet::setAutomaticRefresh(bool value) {
    model().setAutomaticRefresh(value);
}
const NotificationPreferences& SettingsFacet::notificationPreferences() const {
    return model().notificationPreferences();
}
void SettingsFacet::setNotificationPreferences(const NotificationPreferences& value) {
    model().setNotificationPreferences(value);
}
bool SettingsFacet::demoData() const {
    return model().demoData();
}
void SettingsFacet::setDemoData(bool value) {
    model().setDemoData(value);
}

double SettingsFacet::effectiveHoverDelay() const {
    return model().effectiveHoverDelay();
}
const std::vector<DisplayChoice>& SettingsFacet::displays() const {
    return model().displays();
}
std::string SettingsFacet::locale() const {
    return model().locale();
}
std::string SettingsFacet::languageCode() const {
    return AppStrings::languageCode(model().language());
}
const std::string& SettingsFacet::notificationPermissionText() const {
    return model().notificationPermissionText();
}
bool SettingsFacet::notificationsBlocked() const {
    return model().notificationsBlocked();
}
bool SettingsFacet::trayAvailable() const {
    return model().trayAvailable();
}
bool SettingsFacet::canOpenNotificationSettings() const {
    return model().canOpenNotificationSettings();
}
void SettingsFacet::openNotificationSettings() {
    model().openNotificationSettings();
}

// ---- the settings screen ----
bool SettingsFacet::settingsWriteFailed() const {
    return model().settingsWriteFailed();
}
bool SettingsFacet::canRequestNotifications() const {
    return model().canRequestNotifications();
}
void SettingsFacet::requestNotifications() {
    model().requestNotifications();
}
void SettingsFacet::previewSound(SoundCue cue) {
    model().sounds().preview(cue);
}
bool SettingsFacet::mediaEnabled() const {
    return model().media() && model().media()->enabled();
}
void SettingsFacet::setMediaEnabled(bool value) {
    if (MediaController* media = model().media())
        media->setEnabled(value);
}
std::optional<std::string> SettingsFacet::mediaMessage() const {
    return model().media() ? model().media()->message() : std::nullopt;
}
const std::optional<UpdaterHooks>& SettingsFacet::updater() const {
    return model().updater();
}

} // namespace quillbrook
