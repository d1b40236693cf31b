#include "core/notes/NoteFormatting.h"
#include "gui/notes/FormattingCommands.h"
#include "gui/notes/RichTextEditor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace {

// A saved note at 100,000 characters whose style changes every 50 (2,000 runs), cycling through
// the styles the formatting bar sets.
RichText formattedNote() {
    RichText value;
    const std::string line = "Ship the release, then write the notes for it. ";
    while (value.text.size() < 100'000)
        value.text += line;
    value.text.resize(100'000);
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    TextStyle marked = TextStyle::fallback();
    marked.background = TextColor::named(NamedColor::yellow, 0.35);
    TextStyle code = TextStyle::fallback();
    code.font = FontRole::monospaced;
    code.pointSize = 12.5;
    value.styles = {TextStyle::fallback(), bold, red, marked, code};
    for (std::uint32_t i = 0; i < 2'000; ++i)
        value.runs.push_back({50, i % 5});
    return value;
}

// From a key press in the middle of the note to the pair written back (read, encode, hand over),
// with the owner's echo applied as the page does.
void BM_NoteTypingToWriteBack(benchmark::State& state) {
    const RichText note = formattedNote();
    RichTextEditor editor;
    editor.resize(600, 400);
    std::string plain;
    std::optional<std::string> blob;
    std::size_t writes = 0;
    editor.onWrite = [&](const std::string& text, const std::optional<std::string>& formatting) {
        plain = text;
        blob = formatting;
        ++writes;
        editor.apply(plain, blob);
    };
    plain = note.text;
    blob = NoteFormatting::encode(note);
    editor.apply(plain, blob);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(50'000);
    editor.setTextCursor(cursor);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&editor, &press);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["runs"] = static_cast<double>(note.runs.size());
    state.counters["blob_bytes"] = static_cast<double>(blob ? blob->size() : 0);
}
BENCHMARK(BM_NoteTypingToWriteBack)->Unit(benchmark::kMillisecond);

// Opening the long note: its blob decoded and the document filled, as when the note is selected
// or another project's pair arrives. Two pairs alternate, so every apply replaces the content.
void BM_NoteLoad(benchmark::State& state) {
    const RichText note = formattedNote();
    RichText other = note;
    other.text[0] = 'T';
    const std::optional<std::string> blob = NoteFormatting::encode(note);
    const std::optional<std::string> otherBlob = NoteFormatting::encode(other);
    RichTextEditor editor;
    editor.resize(600, 400);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        editor.apply(flip ? other.text : note.text, flip ? otherBlob : blob);
    }
    state.counters["chars"] = static_cast<double>(note.text.size());
}
BENCHMARK(BM_NoteLoad)->Unit(benchmark::kMillisecond);

// A formatting command over the whole note: one edit block and one write back.
void BM_NoteFormattingWholeNote(benchmark::State& state) {
    const RichText note = formattedNote();
    RichTextEditor editor;
    editor.resize(600, 400);
    editor.onWrite = [](const std::string&, const std::optional<std::string>&) {};
    editor.apply(note.text, NoteFormatting::encode(note));
    editor.selectAll();
    for (auto _ : state) {
        FormattingCommands::toggle(editor, FormattingCommands::Toggle::strikethrough);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NoteFormattingWholeNote)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
