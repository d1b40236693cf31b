#pragma once

#include "app/model/ModelField.h"
#include "app/model/ModelServices.h"
#include "core/state/AttentionEvent.h"
#include "core/state/FocusSession.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace quillbrook {

class ModelCore;
class ModelFacets;
class Scheduler;
class SettingsStore;

// The application's model as the shell, the services and the pages meet it: it builds the model's
// state (`ModelCore`) over the given services, hands out its faces (`facets()`) and passes on the
// signals the shell and the services follow. Everything lives on the GUI thread.
//
// A view reads and writes through one facet or a few, each with its own `changed` signal; the
// shell, which shows a little of everything, also follows `published` for the model's fields and
// the settings facet's `settingChanged` (`facets().settings`) for the settings.
class AppModel : public QObject {
    Q_OBJECT

public:
    using Services = ModelServices;
    using Field = ModelField;

    // Builds the model's state, which starts at once (see `ModelCore`'s constructor), and passes
    // its signals on.
    AppModel(SettingsStore& defaults, Scheduler& scheduler, Services services, QObject* parent = nullptr);
    ~AppModel() override;

    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    // The faces of the model (settings, projects, navigation, the panel, the clock, focus, notes,
    // data, the desktop's reports, the providers and their connection flows).
    ModelFacets& facets();

    // The state behind the facets, for the model's own code and its tests.
    ModelCore& core() { return *m_core; }

Q_SIGNALS:
    // Emitted on every assignment of a published property, also when the value did not change.
    // A setting is announced by the settings facet instead (`SettingsFacet::settingChanged`).
    void published(quillbrook::ModelField field);

    // What the shell and the services follow; any number of listeners may connect. A listener
    // connects with a context object that lives as long as what its slot touches.
    //
    // The panel should open or close (navigation, a notification's click, the collapse button).
    void expansionRequested(bool expanded);
    // The panel size or the preferred display changed: frames and placement are laid out again.
    void displayChanged();
    void appearanceChanged();
    // After the dialog flag was assigned, with its value.
    void dialogChanged(bool open);
    void overlayChanged();
    void languageChanged();
    // The user asked to be notified: the desktop is asked for permission. Whether anything listens
    // decides whether the settings offer to ask.
    void notificationsRequested();
    void notificationPreferencesChanged();
    // After every save of the focus session, also when storing it failed.
    void focusChanged(const quillbrook::FocusSession& session);
    // A new GitHub or Vercel snapshot's attention events, with the ledger scope they belong to
    // (the project's identifier, "." and the provider).
    void eventsReceived(const std::vector<quillbrook::AttentionEvent>& events, const std::string& scope);
    // Local data was erased: the services forget what they recorded.
    void localDataReset();

private:
    std::unique_ptr<ModelCore> m_core;
};

} // namespace quillbrook
