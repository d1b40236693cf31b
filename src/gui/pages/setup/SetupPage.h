#pragma once

#include "gui/design/ViewLook.h"
#include "gui/pages/PageSources.h"
#include "gui/pages/setup/SetupFlow.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace quillbrook {

class ChangeBurst;
class FocusEventHold;
class IntegrationConnectFormAdapter;
class SetupView;

// The guided setup over the model: it reads the facets into the flow's facts, renders the flow's
// view once per burst of changes, and carries the view's intents to the flow and the facets. The
// typed project name, the chosen integration and its typed key and scope live here only, for as
// long as the setup is shown.
class SetupPage : public QWidget {
public:
    explicit SetupPage(PageSources& sources, QWidget* parent = nullptr);
    ~SetupPage() override;

    SetupView& view() const { return *m_view; }
    const SetupFlow& flow() const { return m_flow; }
    // Recomputes now if a change is waiting (tests).
    void flush();
    // The facts the flow reads now.
    SetupFlow::Facts facts() const;

private:
    void recompute();
    // The view was built for another look (language, panel size, accent): a new one takes its
    // place, drawn from the flow, which keeps everything the user did.
    void rebuildView();
    void stepChanged();
    void forward();
    // Forgets what was typed into `step`'s connection form, as the step is given up.
    void dropTyped(SetupStep step);
    void endSetup();

    PageSources& m_sources;
    SetupFlow m_flow;
    SetupView* m_view;
    ViewLook m_look;
    // Held from a change of look until the view built for it has the keyboard.
    std::shared_ptr<FocusEventHold> m_lookHold;
    ChangeBurst* m_burst;
    std::optional<ConnectionChecks> m_seenChecks;
    QPointer<IntegrationConnectFormAdapter> m_integrationForm;
};

// The guided setup, shown in place of the panel's pages while it is pending.
QWidget* createSetupPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
