#pragma once

#include "gui/pages/settings/SettingsChoice.h"

#include <string>
#include <vector>

namespace quillbrook {

// The Notifications pane: the permission row and its control, the rows that follow the switch,
// quiet hours, and the sound cues' volume. Plain values, no widgets and no model.
class NotificationsPanePresenter {
public:
    struct State {
        bool enabled = false;
        bool focusCompletion = true;
        bool buildFailures = true;
        bool quietHours = true;
        int quietStart = 22;
        int quietEnd = 8;
        // Whether the notification service answers, and its sentence (an English key).
        bool blocked = false;
        std::string permissionText;
        bool canRequest = false;
        // "Enable…" was pressed and the service has not answered yet.
        bool requestRunning = false;
        bool canOpenSettings = false;
        bool soundEnabled = true;
        double soundVolume = 0.5;
    };

    // The first row's control.
    enum class PermissionControl {
        // The "Enable notifications" switch, on.
        toggle,
        // "Open Notification settings…": no service answers, and the desktop has a settings program.
        openSettings,
        // "Enable…": asks the service again; disabled without a notification service.
        enable,
    };

    struct View {
        ShownText permissionDetail;
        PermissionControl control = PermissionControl::enable;
        bool enableAvailable = false;
        bool requestRunning = false;
        // The rows under the first one: inert and at half opacity while notifications are off.
        bool detailRowsEnabled = false;
        bool showsQuietHourPickers = false;
        std::vector<SettingsChoice> quietStart;
        std::vector<SettingsChoice> quietEnd;
        bool soundRowsEnabled = false;
        int sliderPosition = 0;
        std::string volumeText;
    };

    // The slider runs over whole steps; the stored volume runs from 0 to 1.
    static constexpr int kSliderSteps = 1000;

    // Hours 0 to 23 labelled "00:00" to "23:00"; an hour outside them selects none.
    static std::vector<SettingsChoice> hours(int current);
    // The whole percentage of the volume: 0.5 is "50%", 0.999 "99%", 0.29 "29%"; a value below 0
    // or not a number shows "0%", one above 1 "100%".
    static std::string volumeText(double volume);
    static int sliderPosition(double volume);
    static double volumeAt(int sliderPosition);
    static View present(const State& state);
};

} // namespace quillbrook
