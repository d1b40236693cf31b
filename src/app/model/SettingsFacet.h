#pragma once

#include "app/model/ModelFacet.h"
#include "app/model/UpdaterHooks.h"
#include "core/sound/SoundCue.h"
#include "core/state/LayoutStyle.h"
#include "core/state/NotificationPreferences.h"
#include "core/state/PanelSize.h"

#include <set>
#include <string>
#include <vector>

namespace quillbrook {

// The user's settings: what each setting holds and its assignment (stored at once, its effect
// run by the model). Also the displays the panel can use and the language's locale. `changed`
// follows every setting, the display list and the notification permission.
class SettingsFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit SettingsFacet(ModelCore& model, QObject* parent = nullptr);

    const std::string& language() const;
    void setLanguage(const std::string& value);
    const std::string& appearance() const;
    void setAppearance(const std::string& value);
    const std::string& accentColor() const;
    void setAccentColor(const std::string& value);
    PanelSize panelSize() const;
    void setPanelSize(PanelSize value);
    NavigationStyle navigationStyle() const;
    void setNavigationStyle(NavigationStyle value);
    CompactStyle compactStyle() const;
    void setCompactStyle(CompactStyle value);
    const std::vector<std::string>& sectionOrder() const;
    void setSectionOrder(const std::vector<std::string>& value);
    const std::set<std::string>& hiddenSections() const;
    void setHiddenSections(const std::set<std::string>& value);
    const std::set<std::string>& toolTabs() const;
    void setToolTabs(const std::set<std::string>& value);
    bool showDeployCard() const;
    void setShowDeployCard(bool value);
    bool showFocusCard() const;
    void setShowFocusCard(bool value);
    bool showNotesCard() const;
    void setShowNotesCard(bool value);
    bool openOnHover() const;
    void setOpenOnHover(bool value);
    double hoverDelay() const;
    void setHoverDelay(double value);
    bool mascotEnabled() const;
    void setMascotEnabled(bool value);
    bool showTabLabels() const;
    void setShowTabLabels(bool value);
    bool soundEnabled() const;
    void setSoundEnabled(bool value);
    double soundVolume() const;
    void setSoundVolume(double value);
    bool overlayEnabled() const;
    void setOverlayEnabled(bool value);
    const std::string& preferredDisplay() const;
    void setPreferredDisplay(const std::string& value);
    bool automaticRefresh() const;
    void setAutomaticRefresh(bool value);
    const NotificationPreferences& notificationPreferences() const;
    void setNotificationPreferences(const NotificationPreferences& value);
    bool demoData() const;
    void setDemoData(bool value);

    // The hover delay in force (none while hovering does not open the panel).
    double effectiveHoverDelay() const;
    const std::vector<DisplayChoice>& displays() const;
    // The locale identifier dates and numbers follow: the language's, or the system's.
    std::string locale() const;
    // The language code texts are shown in ("en" or "es").
    std::string languageCode() const;
    const std::string& notificationPermissionText() const;
    bool notificationsBlocked() const;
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
};

} // namespace quillbrook
