/*
 * Carries reports from the desktop's services into the model, which keeps all of the state.
 * Suspension is held by reason: releasing "display" while "system" is still held leaves refreshes
 * suspended.
 */
#include "app/model/DesktopFacet.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

DesktopFacet::DesktopFacet(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    // The other setters here cause no `changed` from this facet.
    watch({static_cast<int>(ModelCore::Field::refreshSuspended)});
}

bool DesktopFacet::refreshSuspended() const {
    return model().refreshSuspended();
}
void DesktopFacet::setRefreshSuspended(bool suspended, const std::string& reason) {
    model().setRefreshSuspended(suspended, reason);
}
void DesktopFacet::setDisplays(const std::vector<DisplayChoice>& value) {
    model().setDisplays(value);
}
void DesktopFacet::notificationRequestAnswered() {
    // Only ends the running request; whether notifications are allowed arrives separately, through
    // the permission text and the blocked flag.
    model().setNotificationRequestRunning(false);
}

void DesktopFacet::setNotificationPermissionText(const std::string& value) {
    model().setNotificationPermissionText(value);
}
void DesktopFacet::setNotificationsBlocked(bool value) {
    model().setNotificationsBlocked(value);
}
void DesktopFacet::setTrayAvailable(bool value) {
    model().setTrayAvailable(value);
}
const std::optional<UpdaterHooks>& DesktopFacet::updater() const {
    return model().updater();
}
void DesktopFacet::setUpdater(const std::optional<UpdaterHooks>& value) {
    model().setUpdater(value);
}

} // namespace quillbrook
