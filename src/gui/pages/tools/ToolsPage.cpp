/*
 * Connects the tools view to the presenter's state. User input arrives as an intent, the presenter
 * changes the state, and the view is then drawn again from that state as a whole. Presenter
 * functions that return a bool decide whether the drawing happens; generating, copying and saving
 * draw once they go through. The clipboard and the notes are reached from here, so the presenter
 * works on plain values.
 */
#include "gui/pages/tools/ToolsPage.h"

#include "gui/design/ActionOutcome.h"
#include "gui/design/PageFrame.h"
#include "gui/design/ViewText.h"
#include "gui/pages/tools/ToolsView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVBoxLayout>

namespace quillbrook {
namespace tools_page_detail {

// Gives nothing when the clipboard holds no text, which the presenter treats as no change; text
// that is present but empty comes back as an empty string and would replace the input.
std::optional<std::string> clipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text().toStdString();
}

} // namespace tools_page_detail

ToolsPage::ToolsPage(PageSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources), m_view(nullptr) {
    // Each step that changes the state renders it again; one that changes nothing leaves the view.
    const auto step = [this](bool changed) {
        if (changed)
            render();
    };
    ToolsView::Intents intents;
    intents.selectTool = [this, step](DeveloperTool tool) {
        step(ToolsPresenter::selectTool(m_state, tool));
    };
    intents.editInput = [this, step](const std::string& text) {
        step(ToolsPresenter::setInput(m_state, text));
    };
    // A refusal shows once on the page; a paste refused again while it shows is said again, since
    // it did nothing.
    const auto refusedAgain = [this](bool before) {
        // The notice is certain to hold a value here, because `present` fills it whenever
        // `pasteRefused` is set.
        if (before && m_state.pasteRefused)
            ActionOutcome::tell(m_view, ViewText::of(*ToolsPresenter::present(m_state).notice));
    };
    intents.paste = [this, step, refusedAgain] {
        // Read before the step, which may set or clear the flag; afterwards a first refusal could
        // not be told from a repeated one.
        const bool before = m_state.pasteRefused;
        step(ToolsPresenter::paste(m_state, tools_page_detail::clipboardText()));
        refusedAgain(before);
    };
    intents.refused = [this, step, refusedAgain] {
        const bool before = m_state.pasteRefused;
        step(ToolsPresenter::refusePaste(m_state));
        refusedAgain(before);
    };
    intents.clear = [this, step] { step(ToolsPresenter::clear(m_state)); };
    intents.swap = [this, step, refusedAgain] {
        const bool before = m_state.pasteRefused;
        step(ToolsPresenter::swap(m_state));
        refusedAgain(before);
    };
    intents.generate = [this] {
        ToolsPresenter::generate(m_state);
        render();
    };
    intents.copy = [this] {
        if (m_state.output.empty())
            return;
        QGuiApplication::clipboard()->setText(QString::fromStdString(m_state.output));
        ToolsPresenter::markCopied(m_state);
        render();
    };
    intents.save = [this] { saveAsNote(); };
    // Comes before the first `render`, which draws through `m_view`, null until here.
    m_view = new ToolsView(std::move(intents), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    ToolsPresenter::appear(m_state);
    render();
}

void ToolsPage::saveAsNote() {
    // A result is saved once: `saved` stays set until the tool or the input changes or a new value
    // is generated. A refused save leaves it unset, so the user can try again.
    if (m_state.output.empty() || m_state.saved)
        return;
    const bool added = m_sources.notes.addSnippet(m_state.output).has_value();
    std::optional<ShownText> reason;
    if (!added) {
        // The model says why in its workspace message; a store that cannot write says so in its
        // storage error.
        if (const auto& message = m_sources.data.workspaceError())
            reason = ShownText::key(*message);
        else if (const auto& storage = m_sources.data.storageError())
            reason = ShownText::plain(*storage);
    }
    ToolsPresenter::markSaved(m_state, added, reason);
    render();
    // A refusal is heard with its notice.
    if (added)
        ActionOutcome::tell(m_view, ViewText::localized(QStringLiteral("Saved as a note")));
}

void ToolsPage::render() {
    m_view->render(ToolsPresenter::present(m_state));
}

QWidget* createToolsPage(PageSources& sources, QWidget* parent) {
    auto* frame = new PageFrame(parent);
    frame->setContent(new ToolsPage(sources));
    return frame;
}

} // namespace quillbrook
