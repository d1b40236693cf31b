#include "gui/pages/settings/NotificationsPanePresenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillbrook {

namespace notifications_pane_presenter_detail {

// A volume from 0 to 1, whatever was stored: a value edited by hand may be anything.
double bounded(double volume) {
    if (!std::isfinite(volume))
        return 0;
    return std::clamp(volume, 0.0, 1.0);
}

} // namespace notifications_pane_presenter_detail

std::vector<SettingsChoice> NotificationsPanePresenter::hours(int current) {
    std::vector<SettingsChoice> result;
    for (int hour = 0; hour < 24; ++hour) {
        char label[8];
        std::snprintf(label, sizeof label, "%02d:00", hour);
        result.push_back(SettingsChoice{ShownText::plain(label), std::to_string(hour), hour == current});
    }
    return result;
}

std::string NotificationsPanePresenter::volumeText(double volume) {
    // The product of a stored decimal and 100 may land a hair under the whole number it stands
    // for (0.29 × 100 is 28.999…); a millionth of a percent is given back before the cut.
    const double percent = notifications_pane_presenter_detail::bounded(volume) * 100.0;
    return std::to_string(static_cast<int>(std::floor(percent + 1e-6))) + "%";
}

int NotificationsPanePresenter::sliderPosition(double volume) {
    return static_cast<int>(std::lround(notifications_pane_presenter_detail::bounded(volume) * kSliderSteps));
}

double NotificationsPanePresenter::volumeAt(int position) {
    return static_cast<double>(std::clamp(position, 0, kSliderSteps)) / kSliderSteps;
}

NotificationsPanePresenter::View NotificationsPanePresenter::present(const State& state) {
    View view;
    view.permissionDetail = modelSentence(state.permissionText);
    if (state.enabled)
        view.control = PermissionControl::toggle;
    else if (state.blocked && state.canOpenSettings)
        view.control = PermissionControl::openSettings;
    else
        view.control = PermissionControl::enable;
    view.enableAvailable = state.canRequest;
    view.requestRunning = state.requestRunning;
    view.detailRowsEnabled = state.enabled;
    view.showsQuietHourPickers = state.quietHours;
    view.quietStart = hours(state.quietStart);
    view.quietEnd = hours(state.quietEnd);
    view.soundRowsEnabled = state.soundEnabled;
    view.sliderPosition = sliderPosition(state.soundVolume);
    view.volumeText = volumeText(state.soundVolume);
    return view;
}

} // namespace quillbrook
