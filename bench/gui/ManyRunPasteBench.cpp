// Rich text of many formatting runs pasted into the scratchpad, and the steps a user takes after
// it, each timed with the frame that follows (the paste first, as the yardstick of its row group).
// Goal: no step slower than the paste that made the text.
//
// Shapes of the pasted HTML (the plain text beside it is the same characters):
//   0 highlighted code as an editor copies it: one <pre>, a coloured <span> a word, <br> between
//     lines;
//   1 prose in one paragraph, a coloured <span> a word, no line break.
// Arguments of the step rows: the shape, the plain text's length in bytes (300 KB and 600 KB) and
// the step.
//
// Then stored notes that a hand-edited or imported workspace file can hold, as the notes page
// opens on them (built, rendered and painted). Argument: 0 a saved note of 100 KB in one
// 1000-point style, 1 a scratchpad of 999,999 blank lines, 2 a scratchpad of 600 KB in one
// paragraph of lines joined by U+2028, a style a word.
//
// And a paste whose formatting is beyond what the scratchpad keeps (4 MB of formatting, within
// the 1 MB of text): from Ctrl+V to the refusal.

#include "core/notes/NoteFormatting.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/notes/NotesPresenter.h"
#include "gui/pages/notes/NotesView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace many_run_paste_bench {

constexpr std::size_t kScratchpadBytes = 1'000'000;
constexpr std::size_t kScratchpadFormattingBytes = 4'000'000;
constexpr std::size_t kNoteBytes = 100'000;
constexpr std::size_t kNoteFormattingBytes = 400'000;

// The HTML of `bytes` of plain text in the shape, and that plain text.
struct Pasted {
    QString html;
    QString plain;
};

Pasted pastedText(std::int64_t shape, std::size_t bytes) {
    static const char* const kColors[] = {"#d73a49", "#6f42c1", "#005cc5", "#22863a", "#24292e"};
    static const char* const kWords[] = {"const", "value", "=", "render(view,", "state);", "return", "next"};
    Pasted out;
    out.html = shape == 0 ? QStringLiteral("<pre>") : QStringLiteral("<p>");
    std::size_t words = 0;
    while (static_cast<std::size_t>(out.plain.size()) < bytes) {
        const QString word = QString::fromLatin1(kWords[words % 7]);
        out.html += QStringLiteral("<span style=\"color:") + QLatin1String(kColors[words % 5]) +
                    QStringLiteral("\">") + word.toHtmlEscaped() + QStringLiteral("</span>");
        out.plain += word;
        ++words;
        if (shape == 0 && words % 8 == 0) {
            out.html += QStringLiteral("<br>");
            out.plain += QLatin1Char('\n');
        } else {
            out.html += QLatin1Char(' ');
            out.plain += QLatin1Char(' ');
        }
    }
    out.html += shape == 0 ? QStringLiteral("</pre>") : QStringLiteral("</p>");
    return out;
}

void putOnClipboard(const Pasted& pasted) {
    auto* data = new QMimeData;
    data->setHtml(pasted.html);
    data->setText(pasted.plain);
    QApplication::clipboard()->setMimeData(data);
}

void key(QWidget& target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QCoreApplication::sendEvent(&target, &release);
}

// The notes page over one project, as its adapter drives it: a write within the model's limits is
// stored and rendered back; one beyond them is refused and the stored pair rendered back.
struct NotesLoop {
    std::string plain;
    std::optional<std::string> formatting;
    std::vector<CodeSnippet> notes;
    std::optional<Uuid> selection;
    std::vector<std::string> refusals;
    std::unique_ptr<NotesView> view;

    void open() {
        view = std::make_unique<NotesView>(intents());
        view->resize(700, 520);
        render();
        view->show();
        QCoreApplication::processEvents();
    }

    NotesView::Intents intents() {
        NotesView::Intents out;
        out.writeContent = [this](const std::optional<Uuid>& note, const std::string& written,
                                  const std::optional<std::string>& blob) {
            const bool fits =
                note ? written.size() <= kNoteBytes && (!blob || blob->size() <= kNoteFormattingBytes)
                     : written.size() <= kScratchpadBytes &&
                           (!blob || blob->size() <= kScratchpadFormattingBytes);
            if (!fits)
                refusals.emplace_back("refused by the model");
            else if (!note) {
                plain = written;
                formatting = blob;
            }
            render();
        };
        out.refused = [this](const TextKey& message) { refusals.push_back(message.key); };
        return out;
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
            detail.formatting = note->formatting;
            detail.limitBytes = kNoteBytes;
            detail.limitMessage =
                TextKey("Snippet titles support 100 characters and content supports 100 KB.");
            detail.formattingLimitBytes = kNoteFormattingBytes;
            detail.formattingLimitMessage = detail.limitMessage;
        } else {
            detail.scratchpad = NotesPresenter::scratchpad({plain, false});
            detail.plain = plain;
            detail.formatting = formatting;
            detail.limitBytes = kScratchpadBytes;
            detail.limitMessage = TextKey("A note can contain up to 1 MB of text.");
            detail.formattingLimitBytes = kScratchpadFormattingBytes;
            detail.formattingLimitMessage =
                TextKey("This note's formatting is too large to keep. Clear the formatting of part of it.");
        }
        view->render(NotesPresenter::list(list), std::string(), detail, std::nullopt);
    }

    RichTextEditor& editor() const { return view->editorFrame()->editor(); }
    void frame() {
        QCoreApplication::processEvents();
        view->repaint();
    }
};

enum Step : std::int64_t { paste, toEnd, typed, selectAll, erase, undoPaste, pasteOver };

void BM_StepAfterManyRunPaste(benchmark::State& state) {
    const Pasted pasted = pastedText(state.range(0), static_cast<std::size_t>(state.range(1)));
    const auto step = static_cast<Step>(state.range(2));
    putOnClipboard(pasted);
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<NotesLoop>();
        loop->open();
        RichTextEditor& editor = loop->editor();
        editor.setFocus();
        if (step != paste) {
            key(editor, Qt::Key_V, Qt::ControlModifier);
            loop->frame();
        }
        if (step == erase || step == pasteOver) {
            key(editor, Qt::Key_A, Qt::ControlModifier);
            loop->frame();
        }
        state.ResumeTiming();
        switch (step) {
        case paste:
        case pasteOver:
            key(editor, Qt::Key_V, Qt::ControlModifier);
            break;
        case toEnd:
            key(editor, Qt::Key_End, Qt::ControlModifier);
            break;
        case typed:
            key(editor, Qt::Key_End, Qt::ControlModifier);
            key(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            break;
        case selectAll:
            key(editor, Qt::Key_A, Qt::ControlModifier);
            break;
        case erase:
            key(editor, Qt::Key_Delete);
            break;
        case undoPaste:
            key(editor, Qt::Key_Z, Qt::ControlModifier);
            break;
        }
        loop->frame();
        state.PauseTiming();
        state.counters["bytes"] = static_cast<double>(loop->plain.size());
        state.counters["blocks"] = static_cast<double>(editor.document()->blockCount());
        loop.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
void stepRows(benchmark::internal::Benchmark* bench) {
    for (const std::int64_t shape : {0, 1})
        for (const std::int64_t bytes : {300'000, 600'000})
            for (std::int64_t step = paste; step <= pasteOver; ++step)
                bench->Args({shape, bytes, step});
}
BENCHMARK(BM_StepAfterManyRunPaste)->Apply(stepRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The stored pair of each case of BM_OpenNotesOnStoredNote: a saved note of 100 KB in one
// 1000-point style; scratchpads of 999,999 blank lines, of 600 KB in one paragraph of a style a
// word, of one letter with 300,000 marks, and of 600 KB in one paragraph of a style a character
// (600,000 runs of one unit).
struct StoredPair {
    std::string plain;
    std::optional<std::string> formatting;
};

StoredPair storedPair(std::int64_t which) {
    RichText value;
    switch (which) {
    case 0: {
        while (value.text.size() < kNoteBytes)
            value.text += "ship the release then write the notes for it ";
        value.text.resize(kNoteBytes);
        TextStyle huge = TextStyle::fallback();
        huge.pointSize = 1000;
        value.styles = {huge};
        value.runs = {{static_cast<std::uint32_t>(value.text.size()), 0}};
        break;
    }
    case 1:
        return {std::string(999'999, '\n'), std::nullopt};
    case 3: {
        // One letter of 300,000 marks (600 KB), shown within the marks limit.
        std::string marked = "e";
        for (int i = 0; i < 300'000; ++i)
            marked += "\u0301";
        return {marked, std::nullopt};
    }
    case 4: {
        TextStyle red = TextStyle::fallback();
        red.foreground = TextColor::named(NamedColor::red);
        value.styles = {TextStyle::fallback(), red};
        for (std::uint32_t unit = 0; unit < 600'000; ++unit) {
            value.text += unit % 48 == 47 ? "\u2028" : unit % 6 == 5 ? " " : "v";
            value.runs.push_back({1, unit % 2});
        }
        break;
    }
    default: {
        TextStyle red = TextStyle::fallback();
        red.foreground = TextColor::named(NamedColor::red);
        value.styles = {TextStyle::fallback(), red};
        std::uint32_t words = 0;
        while (value.text.size() < 600'000) {
            const std::string word = words % 8 == 7 ? "value\u2028" : "value ";
            value.text += word;
            value.runs.push_back({6, words % 2});
            ++words;
        }
        break;
    }
    }
    return {value.text, NoteFormatting::encode(value)};
}

void BM_OpenNotesOnStoredNote(benchmark::State& state) {
    const StoredPair stored = storedPair(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<NotesLoop>();
        if (state.range(0) == 0) {
            CodeSnippet note("Huge", "Text", stored.plain);
            note.formatting = stored.formatting;
            loop->notes.push_back(note);
            loop->selection = note.id();
        } else {
            loop->plain = stored.plain;
            loop->formatting = stored.formatting;
        }
        state.ResumeTiming();
        loop->open();
        loop->frame();
        state.PauseTiming();
        loop.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNotesOnStoredNote)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

// The steps after opening the notes page on a stored scratchpad (1, 2 and 4 of
// BM_OpenNotesOnStoredNote), against that opening. Arguments: the stored note and the step (0
// Ctrl+End, 1 a key there, 2 Ctrl+A, 3 Delete after it, 4 undo of that Delete, 5 redo of it after
// the undo, 6 undo of the Delete of the paragraph's middle half, 7 redo of that).
void BM_StepOnStoredNote(benchmark::State& state) {
    const StoredPair stored = storedPair(state.range(0));
    const std::int64_t step = state.range(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<NotesLoop>();
        loop->plain = stored.plain;
        loop->formatting = stored.formatting;
        loop->open();
        loop->frame();
        RichTextEditor& editor = loop->editor();
        editor.setFocus();
        if (step >= 3 && step <= 5) {
            key(editor, Qt::Key_A, Qt::ControlModifier);
            loop->frame();
        }
        if (step >= 6) {
            // The middle half of the paragraph, so what the undo and redo change stays long.
            QTextCursor middle = editor.textCursor();
            const int length = editor.document()->characterCount() - 1;
            middle.setPosition(length / 4);
            middle.setPosition(3 * length / 4, QTextCursor::KeepAnchor);
            editor.setTextCursor(middle);
        }
        if (step >= 4) {
            key(editor, Qt::Key_Delete);
            loop->frame();
        }
        if (step == 5 || step == 7) {
            key(editor, Qt::Key_Z, Qt::ControlModifier);
            loop->frame();
        }
        state.ResumeTiming();
        switch (step) {
        case 0:
            key(editor, Qt::Key_End, Qt::ControlModifier);
            break;
        case 1:
            key(editor, Qt::Key_End, Qt::ControlModifier);
            key(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            break;
        case 2:
            key(editor, Qt::Key_A, Qt::ControlModifier);
            break;
        case 3:
            key(editor, Qt::Key_Delete);
            break;
        case 4:
        case 6:
            key(editor, Qt::Key_Z, Qt::ControlModifier);
            break;
        default:
            key(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        loop->frame();
        state.PauseTiming();
        loop.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StepOnStoredNote)
    ->ArgsProduct({{1, 2, 4}, {0, 1, 2, 3, 4, 5, 6, 7}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Resident memory of this process in MB.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double total = 0;
    double resident = 0;
    statm >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// 900 KB of code in lines of 40 characters, with a style a character: about 4.5 MB of formatting.
void BM_PasteBeyondTheFormattingLimit(benchmark::State& state) {
    static const char* const kColors[] = {"#d73a49", "#6f42c1", "#005cc5"};
    Pasted pasted;
    pasted.html = QStringLiteral("<pre>");
    for (std::size_t i = 0; static_cast<std::size_t>(pasted.plain.size()) < 900'000; ++i) {
        const QChar character = i % 2 == 0 ? QLatin1Char('a') : QLatin1Char(' ');
        pasted.html += QStringLiteral("<span style=\"color:") + QLatin1String(kColors[i % 3]) +
                       QStringLiteral("\">") + character + QStringLiteral("</span>");
        pasted.plain += character;
        if (i % 40 == 39) {
            pasted.html += QStringLiteral("<br>");
            pasted.plain += QLatin1Char('\n');
        }
    }
    pasted.html += QStringLiteral("</pre>");
    putOnClipboard(pasted);
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<NotesLoop>();
        loop->open();
        loop->editor().setFocus();
        state.ResumeTiming();
        key(loop->editor(), Qt::Key_V, Qt::ControlModifier);
        loop->frame();
        state.PauseTiming();
        state.counters["refusals"] = static_cast<double>(loop->refusals.size());
        state.counters["bytes"] = static_cast<double>(loop->plain.size());
        // What the process still holds once the refused paste is over.
        state.counters["resident_MB"] = residentMegabytes();
        loop.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteBeyondTheFormattingLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace many_run_paste_bench
} // namespace quillbrook
