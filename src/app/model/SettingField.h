#pragma once

#include <QMetaType>

namespace quillbrook {

// One case per setting, each the identity of its row in the settings table: every assignment of a
// setting emits the settings facet's `settingChanged` with its case, also when the value did not
// change.
enum class SettingField {
    language,
    appearance,
    accentColor,
    panelSize,
    navigationStyle,
    compactStyle,
    sectionOrder,
    hiddenSections,
    toolTabs,
    showDeployCard,
    showFocusCard,
    showNotesCard,
    openOnHover,
    hoverDelay,
    mascotEnabled,
    showTabLabels,
    soundEnabled,
    soundVolume,
    overlayEnabled,
    preferredDisplay,
    automaticRefresh,
    notificationPreferences,
};

} // namespace quillbrook

Q_DECLARE_METATYPE(quillbrook::SettingField)
