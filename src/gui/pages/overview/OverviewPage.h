#pragma once

#include "gui/pages/PageSources.h"
#include "gui/pages/overview/OverviewPresenter.h"
#include "gui/pages/overview/OverviewState.h"

#include <QWidget>

#include <optional>

namespace quillbrook {

class ChangeBurst;
class OverviewView;

// The overview page's adapter: builds `OverviewState` from the projects, settings, clock, focus,
// notes and integrations facets and the GitHub and Vercel provider views, renders it once per
// burst of changes when the view differs, and turns the page's intents into facet calls. The
// now-playing strip at the foot of the left column follows the model's media controller.
// (No Q_OBJECT: the presenter's text keys are beyond moc.)
class OverviewPage : public QWidget {
public:
    explicit OverviewPage(PageSources& sources, QWidget* parent = nullptr);

    OverviewView* view() const { return m_view; }
    const std::optional<OverviewPresenter::View>& shown() const { return m_shown; }
    // The state the page would show now (tests).
    OverviewState state() const;
    // Recomputes now (tests; the page otherwise waits for the end of the burst).
    void flush();

private:
    void recompute();

    PageSources& m_sources;
    ChangeBurst* m_burst;
    OverviewView* m_view = nullptr;
    std::optional<OverviewPresenter::View> m_shown;
};

// The overview of the selected project: its status card, pulse and cards, in the page frame.
QWidget* createOverviewPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
