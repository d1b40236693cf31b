/*
 * Creates the model's core and re-emits its signals from this object, so a listener needs one
 * QObject to connect to and not the core's definition. Signals are chained to signals, with no
 * slot in between. The connections are made once the core exists, so whatever it emits during its
 * own construction is not passed on. The facets are handed out straight from the core.
 */
#include "app/model/AppModel.h"

#include "app/model/ModelCore.h"
#include "app/model/ModelFacets.h"

#include <QMetaMethod>

namespace quillbrook {

AppModel::AppModel(SettingsStore& defaults, Scheduler& scheduler, Services services, QObject* parent)
    : QObject(parent), m_core(std::make_unique<ModelCore>(defaults, scheduler, std::move(services))) {
    ModelCore* core = m_core.get();
    connect(core, &ModelCore::published, this, &AppModel::published);
    connect(core, &ModelCore::expansionRequested, this, &AppModel::expansionRequested);
    connect(core, &ModelCore::displayChanged, this, &AppModel::displayChanged);
    connect(core, &ModelCore::appearanceChanged, this, &AppModel::appearanceChanged);
    connect(core, &ModelCore::dialogChanged, this, &AppModel::dialogChanged);
    connect(core, &ModelCore::overlayChanged, this, &AppModel::overlayChanged);
    connect(core, &ModelCore::languageChanged, this, &AppModel::languageChanged);
    connect(core, &ModelCore::notificationsRequested, this, &AppModel::notificationsRequested);
    connect(core, &ModelCore::notificationPreferencesChanged, this,
            &AppModel::notificationPreferencesChanged);
    connect(core, &ModelCore::focusChanged, this, &AppModel::focusChanged);
    connect(core, &ModelCore::eventsReceived, this, &AppModel::eventsReceived);
    connect(core, &ModelCore::localDataReset, this, &AppModel::localDataReset);
    // The core's own signal is always taken (above): who listens is asked here.
    core->setNotificationListeners(
        [this] { return isSignalConnected(QMetaMethod::fromSignal(&AppModel::notificationsRequested)); });
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// ModelCore, which the header only forward-declares.
AppModel::~AppModel() = default;

ModelFacets& AppModel::facets() {
    return m_core->facets();
}

} // namespace quillbrook
