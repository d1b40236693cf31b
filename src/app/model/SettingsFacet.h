#pragma once

#include "app/model/ModelFacet.h"
#include "app/model/Setting.h"
#include "app/model/UpdaterHooks.h"
#include "core/sound/SoundCue.h"
#include "core/state/LayoutStyle.h"
#include "core/state/NotificationPreferences.h"
#include "core/state/PanelSize.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillbrook {

// The user's settings and the table that holds them: each setting is one row (key, type and
// codec, default, its `SettingField`, and what an assignment does besides storing and announcing),
// read from the settings file at start-up, written through on every assignment. Also the displays
// the panel can use and the language's locale. Every assignment of a setting emits
// `settingChanged` with the row's field; `changed` follows every setting, the display list and the
// notification permission.
//
// The model owns this facet from its construction on and reads its own settings here.
class SettingsFacet : public ModelFacet {
    Q_OBJECT

public:
    static constexpr double kDefaultHoverDelay = 0.25;
    static constexpr double kDefaultSoundVolume = 0.5;

    explicit SettingsFacet(ModelCore& model, QObject* parent = nullptr);

    // ---- the settings (rows of the table in SettingsFacet.cpp) ----
    const std::string& language() const { return m_language.value(); }
    void setLanguage(const std::string& value) { assign(m_language, value); }
    const std::string& appearance() const { return m_appearance.value(); }
    void setAppearance(const std::string& value) { assign(m_appearance, value); }
    const std::string& accentColor() const { return m_accentColor.value(); }
    void setAccentColor(const std::string& value) { assign(m_accentColor, value); }
    PanelSize panelSize() const { return m_panelSize.value(); }
    void setPanelSize(PanelSize value) { assign(m_panelSize, value); }
    NavigationStyle navigationStyle() const { return m_navigationStyle.value(); }
    void setNavigationStyle(NavigationStyle value) { assign(m_navigationStyle, value); }
    CompactStyle compactStyle() const { return m_compactStyle.value(); }
    void setCompactStyle(CompactStyle value) { assign(m_compactStyle, value); }
    const std::vector<std::string>& sectionOrder() const { return m_sectionOrder.value(); }
    void setSectionOrder(const std::vector<std::string>& value) { assign(m_sectionOrder, value); }
    const std::set<std::string>& hiddenSections() const { return m_hiddenSections.value(); }
    void setHiddenSections(const std::set<std::string>& value) { assign(m_hiddenSections, value); }
    const std::set<std::string>& toolTabs() const { return m_toolTabs.value(); }
    void setToolTabs(const std::set<std::string>& value) { assign(m_toolTabs, value); }
    bool showDeployCard() const { return m_showDeployCard.value(); }
    void setShowDeployCard(bool value) { assign(m_showDeployCard, value); }
    bool showFocusCard() const { return m_showFocusCard.value(); }
    void setShowFocusCard(bool value) { assign(m_showFocusCard, value); }
    bool showNotesCard() const { return m_showNotesCard.value(); }
    void setShowNotesCard(bool value) { assign(m_showNotesCard, value); }
    bool openOnHover() const { return m_openOnHover.value(); }
    void setOpenOnHover(bool value) { assign(m_openOnHover, value); }
    // As stored; `effectiveHoverDelay()` is the value to wait.
    double hoverDelay() const { return m_hoverDelay.value(); }
    void setHoverDelay(double value) { assign(m_hoverDelay, value); }
    bool mascotEnabled() const { return m_mascotEnabled.value(); }
    void setMascotEnabled(bool value) { assign(m_mascotEnabled, value); }
    bool showTabLabels() const { return m_showTabLabels.value(); }
    void setShowTabLabels(bool value) { assign(m_showTabLabels, value); }
    bool soundEnabled() const { return m_soundEnabled.value(); }
    void setSoundEnabled(bool value) { assign(m_soundEnabled, value); }
    // As stored; the sound player clamps it to 0…1 where a cue plays.
    double soundVolume() const { return m_soundVolume.value(); }
    void setSoundVolume(double value) { assign(m_soundVolume, value); }
    bool overlayEnabled() const { return m_overlayEnabled.value(); }
    void setOverlayEnabled(bool value) { assign(m_overlayEnabled, value); }
    const std::string& preferredDisplay() const { return m_preferredDisplay.value(); }
    void setPreferredDisplay(const std::string& value) { assign(m_preferredDisplay, value); }
    bool automaticRefresh() const { return m_automaticRefresh.value(); }
    void setAutomaticRefresh(bool value) { assign(m_automaticRefresh, value); }
    const NotificationPreferences& notificationPreferences() const {
        return m_notificationPreferences.value();
    }
    void setNotificationPreferences(const NotificationPreferences& value) {
        assign(m_notificationPreferences, value);
    }
    // Every setting, in the table's order.
    const SettingTable& rows() const { return m_table; }

    bool demoData() const;
    void setDemoData(bool value);

    // The hover delay to use: 0…5 seconds; a value that is not finite reads as the default.
    double effectiveHoverDelay() const;
    const std::vector<DisplayChoice>& displays() const;
    // The locale identifier dates and numbers follow: the language's, or the system's.
    std::string locale() const;
    // The language code texts are shown in ("en" or "es").
    std::string languageCode() const;
    const std::string& notificationPermissionText() const;
    bool notificationsBlocked() const;
    // A request made with `requestNotifications` waits for the notification service's answer.
    bool notificationRequestRunning() const;
    // Whether the desktop has a tray; without one the compact bar stays on.
    bool trayAvailable() const;
    bool canOpenNotificationSettings() const;
    void openNotificationSettings();

    // ---- the settings screen ----
    // The settings file could not be written the last time it was tried.
    bool settingsWriteFailed() const;
    // A notification service is there to ask; asking sets `notificationPreferences.enabled`.
    bool canRequestNotifications() const;
    void requestNotifications();
    // Plays a cue as the settings preview it: also in quiet hours, silent at volume 0.
    void previewSound(SoundCue cue);
    // Media control (off without a media controller); `changed` follows the controller too.
    bool mediaEnabled() const;
    void setMediaEnabled(bool value);
    std::optional<std::string> mediaMessage() const;
    // The update framework's hooks; none in a build without updates.
    const std::optional<UpdaterHooks>& updater() const;

Q_SIGNALS:
    // Emitted on every assignment of a setting, also when the value did not change, after
    // `changed`; before or after the row's effect as the row says.
    void settingChanged(quillbrook::SettingField field);

private:
    // The model reads the table once, at its place in the start-up.
    friend class ModelCore;
    void readAll();

    template <typename T, typename Codec, typename V> void assign(Setting<T, Codec>& setting, V&& value) {
        setting.hold(std::forward<V>(value));
        commit(setting);
    }
    // Writes the row's value to the settings file, then announces its field (`changed`, then
    // `settingChanged`) and runs its effect in the row's order.
    void commit(const SettingRow& row);
    void announce(const SettingRow& row);

    // Before the rows, which add themselves to it as they are built.
    SettingTable m_table;
    // The rows: their keys, defaults and effects are in the constructor (SettingsFacet.cpp).
    Setting<std::string> m_language;
    Setting<std::string> m_appearance;
    Setting<std::string> m_accentColor;
    Setting<PanelSize> m_panelSize;
    Setting<NavigationStyle> m_navigationStyle;
    Setting<CompactStyle> m_compactStyle;
    Setting<std::vector<std::string>> m_sectionOrder;
    Setting<std::set<std::string>> m_hiddenSections;
    Setting<std::set<std::string>> m_toolTabs;
    Setting<bool> m_showDeployCard;
    Setting<bool> m_showFocusCard;
    Setting<bool> m_showNotesCard;
    Setting<bool> m_openOnHover;
    Setting<double> m_hoverDelay;
    Setting<bool> m_mascotEnabled;
    Setting<bool> m_showTabLabels;
    Setting<bool> m_soundEnabled;
    Setting<double> m_soundVolume;
    Setting<bool> m_overlayEnabled;
    Setting<std::string> m_preferredDisplay;
    Setting<bool, LenientFlagCodec> m_automaticRefresh;
    Setting<NotificationPreferences> m_notificationPreferences;
};

} // namespace quillbrook
