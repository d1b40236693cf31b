#pragma once

#include "gui/pages/PageSources.h"
#include "gui/pages/tools/ToolsPresenter.h"

#include <QWidget>

namespace quillbrook {

class ToolsView;

// The tools page's adapter: it keeps the page's own state (the tool, the input, the result and
// the buttons' feedback), reads and writes the clipboard, and adds a result to the project's
// notes through the notes facet. Nothing else of the model is read or written.
class ToolsPage : public QWidget {
public:
    explicit ToolsPage(PageSources& sources, QWidget* parent = nullptr);

    ToolsView& view() const { return *m_view; }
    const ToolsPresenter::State& state() const { return m_state; }

private:
    void render();
    void saveAsNote();

    PageSources& m_sources;
    ToolsPresenter::State m_state;
    ToolsView* m_view;
};

// The tools page in its page frame.
QWidget* createToolsPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
