/*
 * Keeps the settings as a table of rows that register themselves during construction, so `m_table`
 * must be built before them. `readAll` fills the rows from the store, and until it has run they
 * hold their types' own empty values, not the defaults given in the constructor. After a row's
 * value changes, `commit` stores it, runs its effect on the model and announces it. Besides the
 * table, the facet passes on state that belongs to the model, its sounds or its optional media
 * controller.
 */
#include "app/model/SettingsFacet.h"

#include "app/media/MediaController.h"
#include "app/model/ModelCore.h"
#include "app/platform/LogCategories.h"
#include "app/platform/SettingsStore.h"
#include "core/text/AppStrings.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

// The settings table: one row per setting, in the order of the members it builds.
SettingsFacet::SettingsFacet(ModelCore& model, QObject* parent)
    : ModelFacet(model, parent),
      m_language(m_table, "language", SettingField::language, "system", &ModelCore::languageDidChange),
      m_appearance(m_table, "appearance", SettingField::appearance, "system",
                   &ModelCore::appearanceDidChange),
      m_accentColor(m_table, "accentColor", SettingField::accentColor, "mint", &ModelCore::applyThemeStatics),
      m_panelSize(m_table, "panelSize", SettingField::panelSize, PanelSize::regular,
                  &ModelCore::panelSizeDidChange),
      m_navigationStyle(m_table, "navigationStyle", SettingField::navigationStyle, NavigationStyle::tabs),
      m_compactStyle(m_table, "compactStyle", SettingField::compactStyle, CompactStyle::status),
      m_sectionOrder(m_table, "sectionOrder", SettingField::sectionOrder, {}),
      // Stored sorted ascending; a change keeps the page shown valid.
      m_hiddenSections(m_table, "hiddenSections", SettingField::hiddenSections, {},
                       &ModelCore::hiddenSectionsDidChange, SettingRow::Order::publishFirst),
      m_toolTabs(m_table, "toolTabs", SettingField::toolTabs, {}, &ModelCore::toolTabsDidChange,
                 SettingRow::Order::publishFirst),
      m_showDeployCard(m_table, "showDeployCard", SettingField::showDeployCard, true),
      m_showFocusCard(m_table, "showFocusCard", SettingField::showFocusCard, true),
      m_showNotesCard(m_table, "showNotesCard", SettingField::showNotesCard, true),
      m_openOnHover(m_table, "openOnHover", SettingField::openOnHover, true),
      // Stored as given, bounded where used (`effectiveHoverDelay`).
      m_hoverDelay(m_table, "hoverDelay", SettingField::hoverDelay, kDefaultHoverDelay),
      m_mascotEnabled(m_table, "mascotEnabled", SettingField::mascotEnabled, true),
      m_showTabLabels(m_table, "showTabLabels", SettingField::showTabLabels, true),
      m_soundEnabled(m_table, "soundEnabled", SettingField::soundEnabled, true, &ModelCore::soundsDidChange),
      // Stored as given; the player clamps it to 0…1 where a cue plays.
      m_soundVolume(m_table, "soundVolume", SettingField::soundVolume, kDefaultSoundVolume,
                    &ModelCore::soundsDidChange),
      m_overlayEnabled(m_table, "overlayEnabled", SettingField::overlayEnabled, true,
                       &ModelCore::overlayDidChange),
      m_preferredDisplay(m_table, "preferredDisplay", SettingField::preferredDisplay, "primary",
                         &ModelCore::displayDidChange),
      // The lenient Boolean reading: an absent key reads false.
      m_automaticRefresh(m_table, "automaticRefresh", SettingField::automaticRefresh, false,
                         &ModelCore::automaticRefreshDidChange, SettingRow::Order::publishFirst),
      m_notificationPreferences(
          m_table, "notifications.preferences.v1", SettingField::notificationPreferences, {},
          &ModelCore::notificationPreferencesDidChange, SettingRow::Order::publishFirst) {
    // These are values the getters below forward from the model, not rows of the table, so
    // `commit` does not announce them.
    watch({static_cast<int>(ModelField::demoData), static_cast<int>(ModelField::displays),
           static_cast<int>(ModelField::notificationPermissionText),
           static_cast<int>(ModelField::notificationsBlocked),
           static_cast<int>(ModelField::notificationRequestRunning),
           static_cast<int>(ModelField::trayAvailable), static_cast<int>(ModelField::updater)});
    // ---- the settings screen ----
    watch({static_cast<int>(ModelField::settingsWriteFailed)});
    // Media state lives in its own controller, so its signal is passed straight on as this facet's
    // `changed`. The connection is made only here, so the model must already have its controller
    // when the facet is built.
    if (MediaController* media = model.media())
        connect(media, &MediaController::changed, this, &ModelFacet::changed);
}

// Emits no signal and runs no effect: listeners and the model do not learn of the loaded values
// from this call.
void SettingsFacet::readAll() {
    for (SettingRow* row : m_table)
        row->read(model().defaults());
}

// Expects the row to hold the new value already (`Setting::hold`) and does not compare it with the
// old one. For example, `language` is written, `languageDidChange` runs, then the change is
// announced; `hiddenSections` is written, announced, and only then does `hiddenSectionsDidChange`
// run.
void SettingsFacet::commit(const SettingRow& row) {
    ModelCore& core = model();
    // A failed write does not stop the commit: the new value stays in memory, takes effect and is
    // announced, until another `readAll` brings the stored one back.
    if (!row.write(core.defaults()))
        qCWarning(logModel) << "The setting" << row.key() << "could not be encoded; the stored value stays.";
    if (row.order() == SettingRow::Order::publishFirst)
        announce(row);
    // Null for rows such as `openOnHover`, which need nothing beyond storing and announcing.
    if (row.effect())
        (core.*row.effect())();
    // Exactly one of the two order checks holds, so a commit announces once, whether or not the
    // row has an effect.
    if (row.order() == SettingRow::Order::effectFirst)
        announce(row);
}

// Listeners to the whole facet hear of the change before those that follow single fields.
void SettingsFacet::announce(const SettingRow& row) {
    Q_EMIT changed();
    Q_EMIT settingChanged(row.field());
}

bool SettingsFacet::demoData() const {
    return model().demoData();
}
// Goes straight to the model, with no row to commit.
void SettingsFacet::setDemoData(bool value) {
    model().setDemoData(value);
}

double SettingsFacet::effectiveHoverDelay() const {
    // The stored value is kept as given; a wait that is negative, endless or not a number makes
    // no sense for the panel, so it is bounded here.
    constexpr double kLongestHoverDelay = 5.0;
    // Must come before the clamp, which is not defined for NaN and would turn positive infinity
    // into 5 instead of the default.
    if (!std::isfinite(hoverDelay()))
        return kDefaultHoverDelay;
    // For example, -1 gives 0, 0.3 stays as it is and 12 gives 5.
    return std::clamp(hoverDelay(), 0.0, kLongestHoverDelay);
}
const std::vector<DisplayChoice>& SettingsFacet::displays() const {
    return model().displays();
}
std::string SettingsFacet::locale() const {
    return model().locale();
}
// The setting can hold "system", its default, so the code is worked out by `AppStrings` on each
// call.
std::string SettingsFacet::languageCode() const {
    return AppStrings::languageCode(language());
}
const std::string& SettingsFacet::notificationPermissionText() const {
    return model().notificationPermissionText();
}
bool SettingsFacet::notificationsBlocked() const {
    return model().notificationsBlocked();
}
bool SettingsFacet::notificationRequestRunning() const {
    return model().notificationRequestRunning();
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
// Without a media controller this reads as off.
bool SettingsFacet::mediaEnabled() const {
    return model().media() && model().media()->enabled();
}
// The controller takes the choice, not the settings table, so no `commit` follows; without a
// controller the call does nothing.
void SettingsFacet::setMediaEnabled(bool value) {
    if (MediaController* media = model().media())
        media->setEnabled(value);
}
// A missing controller and a controller with no message look the same to the caller.
std::optional<std::string> SettingsFacet::mediaMessage() const {
    return model().media() ? model().media()->message() : std::nullopt;
}
const std::optional<UpdaterHooks>& SettingsFacet::updater() const {
    return model().updater();
}

} // namespace quillbrook
