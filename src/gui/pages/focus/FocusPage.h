#pragma once

#include "gui/pages/PageSources.h"

#include <QWidget>

class QWidget;

namespace quillbrook {

class ChangeBurst;
class FocusView;

// The focus timer page's adapter: builds the presenter's state from the focus, clock and settings
// facets, renders once per burst of their changes and turns the view's intents into the focus
// facet's operations. The custom length lives here, for as long as the page.
class FocusPage : public QWidget {
public:
    explicit FocusPage(PageSources& sources, QWidget* parent = nullptr);

    FocusView& view() const { return *m_view; }
    // Renders now if a change is waiting (tests).
    void flush();

private:
    void recompute();

    PageSources& m_sources;
    FocusView* m_view;
    ChangeBurst* m_burst;
    int m_customMinutes;
    bool m_customRefused = false;
};

// The focus timer page in its page frame.
QWidget* createFocusPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
