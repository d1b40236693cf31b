#pragma once

#include "app/model/ModelFacet.h"
#include "app/model/UpdaterHooks.h"
#include "core/state/LayoutStyle.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What the desktop's services report to the model: sleep, the screen lock and the session (each a
// reason to hold refreshes), the displays the panel can use, whether notifications can be shown,
// and the update framework's hooks. The settings facet reads most of these back; `changed` here
// follows the refresh suspension.
class DesktopFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit DesktopFacet(ModelCore& model, QObject* parent = nullptr);

    // True exactly while a suspension reason is held.
    bool refreshSuspended() const;
    // Holds or releases one suspension reason ("system", "display", "session").
    void setRefreshSuspended(bool suspended, const std::string& reason);
    void setDisplays(const std::vector<DisplayChoice>& value);
    void setNotificationPermissionText(const std::string& value);
    void setNotificationsBlocked(bool value);
    // The notification service has answered a request for notifications.
    void notificationRequestAnswered();
    void setTrayAvailable(bool value);
    const std::optional<UpdaterHooks>& updater() const;
    // Assigned once at start-up, with hooks only when the build can update.
    void setUpdater(const std::optional<UpdaterHooks>& value);
};

} // namespace quillbrook
