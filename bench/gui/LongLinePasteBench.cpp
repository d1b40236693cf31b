// One long line without a break opportunity (a minified bundle, a token, a Base64 blob) pasted
// with Ctrl+V: into the tools' input, within the tools' 1 MB limit, and for comparison into the
// scratchpad's editor, which breaks such runs anywhere as well. Each iteration pastes into an
// empty editor and paints the frame; the tool runs on the pasted text as it does for the user
// (Format JSON, which refuses the text, and Base64 encode, whose result is a longer line).
//
// Arguments: the line's length in bytes; for the tools, 0 is Format JSON and 1 is Base64 encode.

#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/notes/NotesPresenter.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace quillbrook {
namespace long_line_paste_bench {

void pasteInto(QWidget& editor) {
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(&editor, &paste);
    QCoreApplication::processEvents();
}

void BM_PasteLongLineIntoToolInput(benchmark::State& state) {
    ToolsPresenter::State tools;
    std::unique_ptr<ToolsView> view;
    const auto render = [&] { view->render(ToolsPresenter::present(tools)); };
    ToolsView::Intents intents;
    intents.selectTool = [&](DeveloperTool tool) {
        if (ToolsPresenter::selectTool(tools, tool))
            render();
    };
    intents.editInput = [&](const std::string& text) {
        if (ToolsPresenter::setInput(tools, text))
            render();
    };
    intents.clear = [&] {
        if (ToolsPresenter::clear(tools))
            render();
    };
    view = std::make_unique<ToolsView>(std::move(intents));
    view->resize(700, 300);
    ToolsPresenter::appear(tools);
    render();
    view->show();
    if (state.range(1) == 1)
        ToolsPresenter::selectTool(tools, DeveloperTool::base64Encode);
    render();
    QApplication::clipboard()->setText(QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('x')));
    ToolInput& input = *view->input();
    input.setFocus();
    for (auto _ : state) {
        pasteInto(input);
        view->repaint();
        state.PauseTiming();
        input.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(tools.input.size());
}
BENCHMARK(BM_PasteLongLineIntoToolInput)
    ->Args({300'000, 0})
    ->Args({900'000, 0})
    ->Args({300'000, 1})
    ->Args({900'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_PasteLongLineIntoScratchpad(benchmark::State& state) {
    std::string plain;
    std::unique_ptr<NotesView> view;
    const auto render = [&] {
        NotesPresenter::ListState list;
        list.scratchpad = plain;
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({plain, false});
        detail.plain = plain;
        view->render(NotesPresenter::list(list), std::string(), detail, std::nullopt);
    };
    NotesView::Intents intents;
    intents.writeContent = [&](const std::optional<Uuid>&, const std::string& written,
                               const std::optional<std::string>&) {
        plain = written;
        render();
    };
    view = std::make_unique<NotesView>(std::move(intents));
    view->resize(700, 300);
    render();
    view->show();
    QApplication::clipboard()->setText(QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('x')));
    RichTextEditor& editor = view->editorFrame()->editor();
    editor.setFocus();
    for (auto _ : state) {
        pasteInto(editor);
        view->repaint();
        state.PauseTiming();
        editor.selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&editor, &erase);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_PasteLongLineIntoScratchpad)
    ->Arg(300'000)
    ->Arg(900'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace long_line_paste_bench
} // namespace quillbrook
