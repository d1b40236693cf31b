// One long line without a break opportunity (a minified bundle, a token, a Base64 blob) pasted
// with Ctrl+V: into the tools' input, within the tools' 1 MB limit, and for comparison into the
// scratchpad's editor, which breaks such runs anywhere as well. Each iteration pastes into an
// empty editor and paints the frame; the tool runs on the pasted text as it does for the user
// (Format JSON, which refuses the text, and Base64 encode, whose result is a longer line).
//
// Arguments: the line's length in bytes; for the tools, 0 is Format JSON and 1 is Base64 encode.
//
// Then the steps a user takes after such a paste, one row each, timed with the paint of the
// frame that follows (the paste first, as the yardstick of its row group). Goal: no step slower
// than the paste of the same text. Arguments: the text's shape (0 one unbroken run, 1 words joined
// by no-break spaces, 2 Base64, 3 prose), its length in bytes (300 KB, and just under the pages'
// 1 MB) and the step.
//
// Last, texts within the tools' input limit whose results are not (JSON nested 511 deep, a token
// with such a payload) or which Swap cannot take back (the pretty layout of a flat array): each
// step after their paste, against the paste.

#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/notes/NotesPresenter.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsView.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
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

void keyInto(QWidget& editor, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&editor, &release);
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

// The texts of the step rows, `bytes` long.
std::string shaped(std::int64_t shape, std::int64_t bytes) {
    const auto size = static_cast<std::size_t>(bytes);
    std::string piece;
    switch (shape) {
    case 0:
        return std::string(size, 'x');
    case 1:
        piece = "word\u00A0";
        break;
    case 2:
        return QByteArray(static_cast<qsizetype>(size / 4 * 3), 'y').toBase64().toStdString();
    default:
        piece = "ship the release then write the notes for it ";
        break;
    }
    std::string text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    // Cut where a character starts.
    std::size_t cut = size;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text;
}

// The tools page as its adapter drives it: the clipboard for Paste and Copy result, and Save as
// note refused as the model refuses a body over 100 KB (the rows' results all are).
struct ToolsLoop {
    ToolsPresenter::State tools;
    std::unique_ptr<ToolsView> view;

    ToolsLoop() {
        ToolsView::Intents intents;
        intents.selectTool = [this](DeveloperTool tool) { step(ToolsPresenter::selectTool(tools, tool)); };
        intents.editInput = [this](const std::string& text) { step(ToolsPresenter::setInput(tools, text)); };
        intents.clear = [this] { step(ToolsPresenter::clear(tools)); };
        intents.swap = [this] { step(ToolsPresenter::swap(tools)); };
        intents.refused = [this] { step(ToolsPresenter::refusePaste(tools)); };
        intents.copy = [this] {
            QApplication::clipboard()->setText(QString::fromStdString(tools.output));
            ToolsPresenter::markCopied(tools);
            render();
        };
        intents.save = [this] {
            ToolsPresenter::markSaved(
                tools, tools.output.size() <= 100'000,
                ShownText::key("Keep up to 200 snippets per project, each up to 100 KB."));
            render();
        };
        view = std::make_unique<ToolsView>(std::move(intents));
        view->resize(700, 300);
        ToolsPresenter::appear(tools);
        ToolsPresenter::selectTool(tools, DeveloperTool::base64Encode);
        render();
        view->show();
        QCoreApplication::processEvents();
    }
    void step(bool changed) {
        if (changed)
            render();
    }
    void render() { view->render(ToolsPresenter::present(tools)); }
};

enum ToolStep : std::int64_t {
    toolPaste,
    otherTool,
    clearInput,
    swapInput,
    typed,
    backspace,
    saveNote,
    copyResult
};

void BM_ToolStepAfterLongPaste(benchmark::State& state) {
    const std::string text = shaped(state.range(0), state.range(1));
    const auto stepped = static_cast<ToolStep>(state.range(2));
    QApplication::clipboard()->setText(QString::fromStdString(text));
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<ToolsLoop>();
        ToolInput& input = *loop->view->input();
        input.setFocus();
        if (stepped != toolPaste) {
            pasteInto(input);
            loop->view->repaint();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        switch (stepped) {
        case toolPaste:
            pasteInto(input);
            break;
        case otherTool:
            loop->view->toolEntry(DeveloperTool::sha256)->click();
            break;
        case clearInput:
            loop->view->button("Clear")->click();
            break;
        case swapInput:
            loop->view->button("Swap")->click();
            break;
        case typed:
            keyInto(input, Qt::Key_A, QStringLiteral("a"));
            break;
        case backspace:
            keyInto(input, Qt::Key_Backspace, QString());
            break;
        case saveNote:
            loop->view->button("Save as note")->click();
            break;
        case copyResult:
            loop->view->button("Copy result")->click();
            break;
        }
        QCoreApplication::processEvents();
        loop->view->repaint();
        state.PauseTiming();
        loop.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
void toolStepRows(benchmark::internal::Benchmark* bench) {
    for (const std::int64_t shape : {0, 1, 2, 3})
        for (const std::int64_t bytes : {300'000, 990'000})
            for (std::int64_t step = toolPaste; step <= copyResult; ++step)
                bench->Args({shape, bytes, step});
}
BENCHMARK(BM_ToolStepAfterLongPaste)->Apply(toolStepRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The notes page over a scratchpad, with one short saved note, as its adapter drives it: a write
// is stored and rendered back, another project brings its own scratchpad, and the saved note can
// be chosen and deleted.
struct NotesLoop {
    std::string plain;
    std::vector<CodeSnippet> notes{CodeSnippet("Deploy", "Text", "make release")};
    std::optional<Uuid> selection;
    std::unique_ptr<NotesView> view;

    NotesLoop() {
        NotesView::Intents intents;
        intents.writeContent = [this](const std::optional<Uuid>& note, const std::string& written,
                                      const std::optional<std::string>&) {
            if (!note)
                plain = written;
            render();
        };
        view = std::make_unique<NotesView>(std::move(intents));
        view->resize(700, 300);
        render();
        view->show();
        QCoreApplication::processEvents();
    }
    void render() {
        NotesPresenter::ListState list;
        list.notes = notes;
        list.scratchpad = plain;
        list.selection = selection;
        NotesView::Detail detail;
        if (const CodeSnippet* note = NotesPresenter::selected(notes, selection)) {
            detail.note = note->id();
            detail.editor = NotesPresenter::editor({*note, false});
            detail.plain = note->body;
        } else {
            detail.scratchpad = NotesPresenter::scratchpad({plain, false});
            detail.plain = plain;
        }
        view->render(NotesPresenter::list(list), std::string(), detail, std::nullopt);
    }
};

enum NoteStep : std::int64_t { notePaste, projectSwitch, otherNote, noteDeleted };

void BM_NotesStepAfterLongPaste(benchmark::State& state) {
    const std::string text = shaped(state.range(0), state.range(1));
    const auto stepped = static_cast<NoteStep>(state.range(2));
    QApplication::clipboard()->setText(QString::fromStdString(text));
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<NotesLoop>();
        loop->view->editorFrame()->editor().setFocus();
        if (stepped != notePaste) {
            pasteInto(loop->view->editorFrame()->editor());
            loop->view->repaint();
        }
        if (stepped == noteDeleted) {
            loop->selection = loop->notes.front().id();
            loop->render();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        switch (stepped) {
        case notePaste:
            pasteInto(loop->view->editorFrame()->editor());
            break;
        case projectSwitch:
            // Another project's scratchpad.
            loop->plain = "the other project's scratchpad";
            loop->render();
            break;
        case otherNote:
            loop->selection = loop->notes.front().id();
            loop->render();
            break;
        case noteDeleted:
            // Back to the scratchpad, which holds the pasted text.
            loop->notes.clear();
            loop->selection.reset();
            loop->render();
            break;
        }
        QCoreApplication::processEvents();
        loop->view->repaint();
        state.PauseTiming();
        loop.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
void notesStepRows(benchmark::internal::Benchmark* bench) {
    for (const std::int64_t shape : {0, 1, 2, 3})
        for (const std::int64_t bytes : {300'000, 990'000})
            for (std::int64_t step = notePaste; step <= noteDeleted; ++step)
                bench->Args({shape, bytes, step});
}
BENCHMARK(BM_NotesStepAfterLongPaste)->Apply(notesStepRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The cost of an idle second with the keyboard in the tools' input: the caret blinks, nothing
// else happens. Argument: the input's one line in bytes (0, the empty input, is the yardstick;
// 1,000,000 is the input's limit), with the caret in its middle. Measured as the CPU time of the
// process over one second of the event loop; the goal is close to the empty input's.
void BM_IdleSecondWithTheCaretInToolInput(benchmark::State& state) {
    ToolsPresenter::State tools;
    ToolsView view{ToolsView::Intents{}};
    view.resize(700, 300);
    tools.input = std::string(static_cast<std::size_t>(state.range(0)), 'x');
    ToolsPresenter::appear(tools);
    view.render(ToolsPresenter::present(tools));
    view.show();
    QApplication::setActiveWindow(&view);
    ToolInput& input = *view.input();
    input.setFocus();
    QTextCursor caret = input.textCursor();
    caret.setPosition(static_cast<int>(state.range(0) / 2));
    input.setTextCursor(caret);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The benchmark's own loop, idle between the caret's blinks, so its CPU time is the work.
        QEventLoop second;
        QTimer::singleShot(1000, &second, &QEventLoop::quit);
        second.exec();
    }
}
BENCHMARK(BM_IdleSecondWithTheCaretInToolInput)
    ->Arg(0)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Texts within the input's limit whose results are not: 511 arrays one inside the other around
// ones, for Format JSON (laid out pretty, 510 MB) and as the payload of a token for Decode JWT; and
// a flat array of ones, whose pretty layout (2.5 MB) is a result Swap cannot take back as input.
std::string deeplyNested(std::size_t bytes, std::size_t depth) {
    std::string text(depth, '[');
    text += "1";
    while (text.size() + 2 + depth <= bytes)
        text += ",1";
    return text + std::string(depth, ']');
}

std::string hostile(std::int64_t shape) {
    switch (shape) {
    case 0:
        return deeplyNested(997'000, 511);
    case 1: {
        std::string payload = QByteArray::fromStdString(deeplyNested(740'000, 511))
                                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                                  .toStdString();
        return "eyJhbGciOiJub25lIn0." + payload + ".";
    }
    default:
        return deeplyNested(990'000, 1);
    }
}

enum HostileStep : std::int64_t {
    hostilePaste,
    hostileSwap,
    hostileClear,
    hostileUndo,
    hostileOtherTool,
    hostileTyped
};

// Each step a user takes after pasting such a text with Ctrl+V, timed with the paint of the frame
// that follows; the paste (the tool's run on it included) is the yardstick of its row group.
// Arguments: the text (0 deep JSON, 1 deep token, 2 flat JSON) and the step.
void BM_ToolStepAfterHostilePaste(benchmark::State& state) {
    const std::string text = hostile(state.range(0));
    const DeveloperTool tool = state.range(0) == 1 ? DeveloperTool::jwt : DeveloperTool::json;
    const auto stepped = static_cast<HostileStep>(state.range(1));
    QApplication::clipboard()->setText(QString::fromStdString(text));
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<ToolsLoop>();
        loop->view->toolEntry(tool)->click();
        ToolInput& input = *loop->view->input();
        input.setFocus();
        if (stepped != hostilePaste) {
            pasteInto(input);
            loop->view->repaint();
        }
        if (stepped == hostileUndo) {
            loop->view->button("Clear")->click();
            loop->view->repaint();
            input.setFocus();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        switch (stepped) {
        case hostilePaste:
            pasteInto(input);
            break;
        case hostileSwap:
            loop->view->button("Swap")->click();
            break;
        case hostileClear:
            loop->view->button("Clear")->click();
            break;
        case hostileUndo: {
            QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
            QCoreApplication::sendEvent(&input, &undo);
            break;
        }
        case hostileOtherTool:
            loop->view->toolEntry(DeveloperTool::jsonMinify)->click();
            break;
        case hostileTyped:
            input.moveCursor(QTextCursor::End);
            keyInto(input, Qt::Key_Space, QStringLiteral(" "));
            break;
        }
        QCoreApplication::processEvents();
        loop->view->repaint();
        state.PauseTiming();
        state.counters["input"] = static_cast<double>(loop->tools.input.size());
        state.counters["result"] = static_cast<double>(loop->tools.output.size());
        loop.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
void hostileStepRows(benchmark::internal::Benchmark* bench) {
    for (const std::int64_t shape : {0, 1, 2})
        for (std::int64_t step = hostilePaste; step <= hostileTyped; ++step)
            bench->Args({shape, step});
}
BENCHMARK(BM_ToolStepAfterHostilePaste)->Apply(hostileStepRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace long_line_paste_bench
} // namespace quillbrook
