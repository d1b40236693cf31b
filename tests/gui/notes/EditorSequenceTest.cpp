// Seeded random sequences of every command over the real editors (a note's body and title, the
// scratchpad, the tools' input) on the real pages over the real model, with what every command
// owes checked after each step:
// - it returns within a bound (a watchdog ends the run naming the seed and the steps, never a hang);
// - what the owner stores equals a full read of the editor;
// - no character is past the marks limit (and a title keeps its 100 characters);
// - a formatting command changes nothing outside its selection;
// - undo back to the start gives the first document, redo to the end the last, exactly.
// A failing sequence is shrunk to the shortest that still fails, and printed with its seed.
//
// CI runs a few hundred steps per editor. Longer runs: QB_EDITOR_SEEDS (seeds per editor, 4),
// QB_EDITOR_STEPS (steps per seed, 75), QB_EDITOR_FIRST_SEED (1), QB_EDITOR_STEP_SECONDS (the
// watchdog's bound, 30), e.g. QB_EDITOR_SEEDS=200 QB_EDITOR_STEPS=500 with
// --gtest_filter='EditorSequenceTest.*' under scripts/headless.

#include "core/notes/LineFormatting.h"
#include "core/notes/NoteFormatting.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/tools/DeveloperTool.h"
#include "gui/notes/FormattingCommands.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextDocument.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsPage.h"
#include "gui/pages/tools/ToolsView.h"
#include "support/ModelHarness.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quillbrook {
namespace {

int knob(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// Ends the process, naming what ran, when a step does not return within its bound: a hang fails
// the run instead of holding it until the suite's time runs out.
class Watchdog {
public:
    Watchdog() : m_thread([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    void arm(std::string what, int seconds) {
        std::lock_guard lock(m_mutex);
        m_what = std::move(what);
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        m_armed = true;
        m_changed.notify_all();
    }
    void disarm() {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (!m_armed) {
                m_changed.wait(lock);
                continue;
            }
            if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "\nA step did not return within its bound: %s\n", m_what.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_what;
    bool m_armed = false;
    bool m_stopping = false;
    std::thread m_thread;
};

// One step: a command and the numbers it draws its place and argument from, so a sequence replays
// the same on the same document.
enum class Command {
    select,
    type,
    commit,
    pastePlain,
    pasteHtml,
    drop,
    cut,
    copy,
    backspace,
    del,
    returnKey,
    toggle,
    code,
    textColor,
    highlight,
    size,
    clearFormatting,
    lines,
    undo,
    redo,
    undoAllRedoAll,
};

const char* nameOf(Command command) {
    switch (command) {
    case Command::select:
        return "select";
    case Command::type:
        return "type";
    case Command::commit:
        return "input method commit";
    case Command::pastePlain:
        return "paste plain";
    case Command::pasteHtml:
        return "paste HTML";
    case Command::drop:
        return "drop";
    case Command::cut:
        return "cut";
    case Command::copy:
        return "copy";
    case Command::backspace:
        return "Backspace";
    case Command::del:
        return "Delete";
    case Command::returnKey:
        return "Return";
    case Command::toggle:
        return "bold/italic/underline/strike";
    case Command::code:
        return "code";
    case Command::textColor:
        return "text colour";
    case Command::highlight:
        return "highlight";
    case Command::size:
        return "size";
    case Command::clearFormatting:
        return "clear formatting";
    case Command::lines:
        return "list/number/checklist";
    case Command::undo:
        return "undo";
    case Command::redo:
        return "redo";
    case Command::undoAllRedoAll:
        return "undo to the start, redo to the end";
    }
    return "?";
}

struct Step {
    Command command;
    std::uint32_t a;
    std::uint32_t b;
    std::uint32_t c;
};

std::string describe(const std::vector<Step>& steps) {
    std::ostringstream out;
    for (std::size_t i = 0; i < steps.size(); ++i)
        out << "  " << i + 1 << ". " << nameOf(steps[i].command) << " (" << steps[i].a << ", " << steps[i].b
            << ", " << steps[i].c << ")\n";
    return out.str();
}

// Pieces of text the sequences type, paste and build documents of: words, right-to-left text,
// surrogate pairs, joined emoji, marks and prefixes stacked near the limit, list markers, breaks.
std::string marked(const char* base, const char* mark, int count) {
    std::string text(base);
    for (int i = 0; i < count; ++i)
        text += mark;
    return text;
}

const std::vector<std::string>& pieces() {
    static const std::vector<std::string> all = {
        "alpha ",
        "beta",
        " ",
        "\n",
        "\u2022 item\n",
        "\u2610 task\n",
        "1. first\n",
        "\u05E9\u05DC\u05D5\u05DD ",
        "\u0645\u0631\u062D\u0628\u0627 ",
        "\U0001F600",
        "\U0001F468\u200D\U0001F469\u200D\U0001F467",
        marked("e", "\u0301", 60),
        marked("", "\u0301", 8),
        marked("", "\u0600", 62),
        marked("", "\u0600", 3) + "x",
        "\u1100\u1161\u11A8",
        "caf\u00E9 ",
    };
    return all;
}

const char* const kHtml[] = {
    "<b>bold</b> and <i>italic</i>",
    "<span style=\"background-color:#ffff00\">marked</span> plain <u>under</u>",
    "<a href=\"https://example.com/a\">a link</a> after",
    "<ul><li>one</li><li>two</li></ul><p>para</p>",
    "<span style=\"font-size:28pt; color:#ff0000\">big red</span><s>gone</s>",
    "<code>code()</code><br>next line",
};

// The styles documents are built of: each of the bar's.
std::vector<TextStyle> styles() {
    std::vector<TextStyle> all;
    all.push_back(TextStyle::fallback());
    TextStyle style = TextStyle::fallback();
    style.weight = 700;
    all.push_back(style);
    style = TextStyle::fallback();
    style.italic = true;
    style.underline = true;
    all.push_back(style);
    style = TextStyle::fallback();
    style.strikethrough = true;
    all.push_back(style);
    style = TextStyle::fallback();
    style.font = FontRole::monospaced;
    style.pointSize = 12.5;
    all.push_back(style);
    for (const auto& size : FormattingCommands::kTextSizes) {
        style = TextStyle::fallback();
        style.pointSize = size.points;
        style.weight = size.weight;
        all.push_back(style);
    }
    for (const auto& color : FormattingCommands::kTextColors) {
        style = TextStyle::fallback();
        style.foreground = TextColor::named(*color.color);
        all.push_back(style);
    }
    for (const auto& highlight : FormattingCommands::kHighlights) {
        if (!highlight.color)
            continue;
        style = TextStyle::fallback();
        style.background = TextColor::named(*highlight.color, FormattingCommands::kHighlightAlpha);
        all.push_back(style);
    }
    return all;
}

std::uint32_t unitsOf(const std::string& utf8) {
    return static_cast<std::uint32_t>(QString::fromStdString(utf8).size());
}

// A document of `seed`: runs of every style over the pieces, now and then a long line or empty.
RichText documentOf(std::uint32_t seed) {
    std::mt19937 random(seed);
    const std::vector<TextStyle> table = styles();
    RichText document;
    document.styles = table;
    const std::size_t count = random() % 7 == 0 ? 0 : 1 + random() % 24;
    for (std::size_t i = 0; i < count; ++i) {
        std::string piece =
            random() % 30 == 0 ? std::string(4'200, 'w') : pieces()[random() % pieces().size()];
        document.text += piece;
        document.runs.push_back({unitsOf(piece), static_cast<std::uint32_t>(random() % table.size())});
    }
    if (document.text.empty())
        return RichText::plain("");
    document.text = MarkLimit::cut(document.text);
    // The cut never touches these pieces' own characters, but a piece may join its neighbour.
    std::uint32_t total = unitsOf(document.text);
    std::uint32_t covered = 0;
    std::vector<StyleRun> runs;
    for (StyleRun run : document.runs) {
        run.length = std::min(run.length, total - covered);
        if (run.length == 0)
            break;
        covered += run.length;
        runs.push_back(run);
    }
    if (covered < total)
        runs.push_back({total - covered, 0});
    document.runs = runs;
    if (!document.isWellFormed())
        return RichText::plain(document.text);
    return document.normalized();
}

// The style of every UTF-16 unit.
std::vector<TextStyle> unitStyles(const RichText& text) {
    std::vector<TextStyle> out;
    for (const StyleRun& run : text.runs)
        out.insert(out.end(), run.length, text.styles.at(run.style));
    return out;
}

void sendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&target, &release);
}

// Types a piece scalar by scalar, as keys bring it.
void typePiece(QWidget& target, const std::string& piece) {
    const QString text = QString::fromStdString(piece);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString scalar = text.mid(i, length);
        if (scalar == QStringLiteral("\n"))
            sendKey(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            sendKey(target, 0, Qt::NoModifier, scalar);
        i += length - 1;
    }
}

void dropText(QWidget& target, const QPoint& at, const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&target, &leave);
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// One editor as the driver sees it: a document to start from, the commands it takes, and what
// its owner stores.
class SequenceEditor {
public:
    virtual ~SequenceEditor() = default;
    virtual const char* name() const = 0;
    virtual std::vector<Command> commands() const = 0;
    // Shows the document of `seed`, with no history.
    virtual void reset(std::uint32_t seed) = 0;
    // Runs the step; a failure of what the step owes on its own (a formatting command that
    // changed text outside its selection) is the message.
    virtual std::optional<std::string> run(const Step& step) = 0;
    // What every step owes after it ends.
    virtual std::optional<std::string> check() = 0;
};

// Shared by the three editors of text with a caret: selections, keys, pastes and drops, undo.
template <typename Editor> class TextSequence : public SequenceEditor {
protected:
    virtual Editor& editor() = 0;
    virtual void settleOwner() { settle(); }
    // The text as the owner would read it whole, formatting included where there is any.
    virtual RichText fullRead() = 0;

    int length() { return std::max(0, editor().document()->characterCount() - 1); }

    void select(std::uint32_t a, std::uint32_t b, std::uint32_t kind) {
        Editor& view = editor();
        const int all = length();
        QTextCursor cursor = view.textCursor();
        int from = all == 0 ? 0 : static_cast<int>(a % static_cast<std::uint32_t>(all + 1));
        int to = from;
        switch (kind % 6) {
        case 0: // a caret
            break;
        case 1: // a short stretch, inside a run or across a few
            to = std::min(all, from + 1 + static_cast<int>(b % 12));
            break;
        case 2: // anywhere, across blocks
            to = all == 0 ? 0 : static_cast<int>(b % static_cast<std::uint32_t>(all + 1));
            break;
        case 3: // the whole document
            from = 0;
            to = all;
            break;
        case 4: // at the start
            from = 0;
            to = std::min(all, static_cast<int>(b % 20));
            break;
        case 5: // at the end
            from = all;
            to = std::max(0, all - static_cast<int>(b % 20));
            break;
        }
        cursor.setPosition(caretAt(from));
        cursor.setPosition(caretAt(to), QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
    }

    // The place nearest before `position` where a caret can stand: a click, the arrows and a
    // selection by keys never stop inside a character (between the halves of a pair, before a mark).
    int caretAt(int position) {
        const QTextBlock block = editor().document()->findBlock(position);
        if (!block.isValid() || block.layout() == nullptr)
            return position;
        int within = position - block.position();
        while (within > 0 && !block.layout()->isValidCursorPosition(within))
            --within;
        return block.position() + within;
    }

    // A key with the editor's own handling, as a user presses it.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        sendKey(editor(), code, modifiers, text);
    }

    std::optional<std::string> runText(const Step& step) {
        Editor& view = editor();
        const std::string& piece = pieces()[step.b % pieces().size()];
        switch (step.command) {
        case Command::select:
            select(step.a, step.b, step.c);
            return std::nullopt;
        case Command::type:
            typePiece(view, piece);
            return std::nullopt;
        case Command::commit: {
            QInputMethodEvent commit;
            commit.setCommitString(
                QString::fromStdString(step.c % 5 == 0 ? marked("", "\u0600", 70) : piece));
            QCoreApplication::sendEvent(&view, &commit);
            return std::nullopt;
        }
        case Command::pastePlain:
            QApplication::clipboard()->setText(
                QString::fromStdString(step.c % 5 == 0 ? marked("", "\u0301", 70) : piece + piece));
            key(Qt::Key_V, Qt::ControlModifier);
            return std::nullopt;
        case Command::pasteHtml: {
            auto* data = new QMimeData;
            data->setHtml(QString::fromUtf8(kHtml[step.b % std::size(kHtml)]));
            data->setText(QStringLiteral("fallback"));
            QApplication::clipboard()->setMimeData(data);
            key(Qt::Key_V, Qt::ControlModifier);
            return std::nullopt;
        }
        case Command::drop: {
            QTextCursor at = view.textCursor();
            at.setPosition(
                length() == 0 ? 0 : static_cast<int>(step.a % static_cast<std::uint32_t>(length() + 1)));
            dropText(*view.viewport(), view.cursorRect(at).center(), QString::fromStdString(piece));
            return std::nullopt;
        }
        case Command::cut:
            key(Qt::Key_X, Qt::ControlModifier);
            return std::nullopt;
        case Command::copy:
            key(Qt::Key_C, Qt::ControlModifier);
            return std::nullopt;
        case Command::backspace:
            key(Qt::Key_Backspace);
            return std::nullopt;
        case Command::del:
            key(Qt::Key_Delete);
            return std::nullopt;
        case Command::returnKey:
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            return std::nullopt;
        case Command::undo:
            key(Qt::Key_Z, Qt::ControlModifier);
            return std::nullopt;
        case Command::redo:
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            return std::nullopt;
        case Command::undoAllRedoAll:
            return undoAllRedoAll();
        default:
            return std::nullopt;
        }
    }

    // Undo back to the start gives the first document, and redo forward the last, exactly.
    std::optional<std::string> undoAllRedoAll() {
        const RichText last = m_last;
        QTextDocument& document = *editor().document();
        for (int i = 0; i < 5'000 && document.isUndoAvailable(); ++i) {
            key(Qt::Key_Z, Qt::ControlModifier);
            settleOwner();
        }
        if (document.isUndoAvailable())
            return "undo never reached the start";
        if (fullRead() != m_first)
            return "undo to the start gave another document than the first: \"" + fullRead().text +
                   "\" for \"" + m_first.text + "\"";
        if (auto failed = check())
            return "at the start: " + *failed;
        for (int i = 0; i < 5'000 && document.isRedoAvailable(); ++i) {
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            settleOwner();
        }
        if (fullRead() != last)
            return "redo to the end gave another document than the last: \"" + fullRead().text + "\" for \"" +
                   last.text + "\"";
        return std::nullopt;
    }

    // The first and the last document of the history: whenever there is nothing to undo, or
    // nothing to redo, what is shown.
    void noteFirst() {
        if (!editor().document()->isUndoAvailable())
            m_first = fullRead();
        if (!editor().document()->isRedoAvailable())
            m_last = fullRead();
    }

    RichText m_first;
    RichText m_last;
};

// The note editor of the notes page, over the model: a saved note's body, or the scratchpad.
class RichSequence : public TextSequence<RichTextEditor> {
public:
    explicit RichSequence(bool scratchpad) : m_scratchpad(scratchpad) {
        m_page.resize(760, 560);
        m_page.show();
        if (!m_scratchpad) {
            m_page.view().newNoteButton()->click();
            settleOwner();
            m_note = m_model.workspace().selected().snippets->back().id();
        }
        settleOwner();
    }
    const char* name() const override { return m_scratchpad ? "the scratchpad" : "a note's body"; }
    std::vector<Command> commands() const override {
        return {Command::select,
                Command::select,
                Command::select,
                Command::type,
                Command::type,
                Command::commit,
                Command::pastePlain,
                Command::pasteHtml,
                Command::drop,
                Command::cut,
                Command::copy,
                Command::backspace,
                Command::backspace,
                Command::del,
                Command::del,
                Command::returnKey,
                Command::toggle,
                Command::toggle,
                Command::code,
                Command::textColor,
                Command::highlight,
                Command::highlight,
                Command::highlight,
                Command::size,
                Command::clearFormatting,
                Command::lines,
                Command::undo,
                Command::undo,
                Command::redo,
                Command::undoAllRedoAll};
    }

    void reset(std::uint32_t seed) override {
        const RichText document = documentOf(seed);
        const std::optional<std::string> blob = NoteFormatting::encode(document);
        if (m_scratchpad) {
            m_model.setNotePair(document.text, blob);
        } else {
            CodeSnippet note = stored();
            note.body = document.text;
            note.formatting = blob;
            m_model.updateSnippet(note);
        }
        settleOwner();
        // A document equal to the one shown is not filled anew; its history goes all the same.
        editor().document()->clearUndoRedoStacks();
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        editor().setFocus();
        m_first = fullRead();
        m_last = m_first;
    }

    std::optional<std::string> run(const Step& step) override {
        RichTextEditor& view = editor();
        const RichText before = fullRead();
        const QTextCursor selection = view.textCursor();
        bool formatting = true;
        switch (step.command) {
        case Command::toggle:
            FormattingCommands::toggle(view, static_cast<FormattingCommands::Toggle>(step.c % 4));
            break;
        case Command::code:
            FormattingCommands::toggleCode(view);
            break;
        case Command::textColor:
            FormattingCommands::setTextColor(
                view,
                *FormattingCommands::kTextColors[step.c % std::size(FormattingCommands::kTextColors)].color);
            break;
        case Command::highlight:
            // "None" as often as the colours together.
            FormattingCommands::setHighlight(
                view,
                step.c % 2 == 0 ? std::nullopt : FormattingCommands::kHighlights[1 + step.c / 2 % 4].color);
            break;
        case Command::size: {
            const auto& size =
                FormattingCommands::kTextSizes[step.c % std::size(FormattingCommands::kTextSizes)];
            FormattingCommands::setSize(view, size.points, size.weight);
            break;
        }
        case Command::clearFormatting:
            FormattingCommands::clearFormatting(view);
            break;
        case Command::lines: {
            const std::uint32_t which = step.c % 3;
            FormattingCommands::lines(view, [which](const std::vector<std::string>& lines) {
                if (which == 0)
                    return LineFormatting::prefixLines(lines, LineFormatting::kBullet);
                if (which == 1)
                    return LineFormatting::numberLines(lines);
                return LineFormatting::prefixLines(lines, LineFormatting::kOpenBox);
            });
            formatting = false;
            break;
        }
        default: {
            auto failed = runText(step);
            settleOwner();
            noteFirst();
            return failed;
        }
        }
        settleOwner();
        noteFirst();
        if (!formatting)
            return std::nullopt;
        // A formatting command changes the styles of its selection only, and no text.
        const RichText after = fullRead();
        if (after.text != before.text)
            return std::string("a formatting command changed the text");
        const std::vector<TextStyle> was = unitStyles(before);
        const std::vector<TextStyle> is = unitStyles(after);
        const auto from = static_cast<std::size_t>(selection.selectionStart());
        const auto to = static_cast<std::size_t>(selection.selectionEnd());
        for (std::size_t unit = 0; unit < std::min(was.size(), is.size()); ++unit)
            if ((unit < from || unit >= to) && !(was[unit] == is[unit]))
                return "a formatting command changed the style at " + std::to_string(unit) + ", outside [" +
                       std::to_string(from) + ", " + std::to_string(to) + ")";
        return std::nullopt;
    }

    std::optional<std::string> check() override {
        const RichText read = fullRead();
        if (MarkLimit::exceeded(read.text))
            return std::string("a character is past the marks limit");
        std::string plain;
        std::optional<std::string> blob;
        if (m_scratchpad) {
            plain = m_model.note();
            blob = m_model.noteFormatting();
        } else {
            plain = stored().body;
            blob = stored().formatting;
        }
        if (plain != read.text)
            return "the stored text \"" + plain + "\" is not the editor's \"" + read.text + "\"";
        if (blob != NoteFormatting::encode(read))
            return std::string("the stored formatting is not the editor's");
        return std::nullopt;
    }

protected:
    RichTextEditor& editor() override { return m_page.view().editorFrame()->editor(); }
    void settleOwner() override {
        QCoreApplication::processEvents();
        m_page.flush();
        QCoreApplication::processEvents();
    }
    RichText fullRead() override { return RichTextDocument::read(*editor().document()); }

private:
    CodeSnippet stored() const {
        for (const CodeSnippet& note : *m_model.workspace().selected().snippets)
            if (note.id() == m_note)
                return note;
        return CodeSnippet("", "Text", "");
    }

    bool m_scratchpad;
    test::ModelHarness m_harness;
    ModelCore& m_model = m_harness.build();
    NotesPage m_page{m_model.facets()};
    Uuid m_note;
};

// The tools' input, over the model.
class ToolSequence : public TextSequence<ToolInput> {
public:
    ToolSequence() {
        m_page.resize(760, 560);
        m_page.show();
        m_page.view().toolEntry(DeveloperTool::base64Encode)->click();
        settle();
    }
    const char* name() const override { return "the tools' input"; }
    std::vector<Command> commands() const override {
        return {Command::select, Command::select,     Command::type, Command::type,
                Command::commit, Command::pastePlain, Command::drop, Command::cut,
                Command::copy,   Command::backspace,  Command::del,  Command::returnKey,
                Command::undo,   Command::undo,       Command::redo, Command::undoAllRedoAll};
    }
    void reset(std::uint32_t seed) override {
        editor().setExactText(documentOf(seed).text);
        settle();
        editor().setFocus();
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        m_first = fullRead();
        m_last = m_first;
    }
    std::optional<std::string> run(const Step& step) override {
        auto failed = runText(step);
        settle();
        noteFirst();
        return failed;
    }
    std::optional<std::string> check() override {
        const std::string shown = editor().exactText();
        if (MarkLimit::exceeded(shown))
            return std::string("a character is past the marks limit");
        if (m_page.state().input != shown)
            return "the page holds \"" + m_page.state().input + "\", the input shows \"" + shown + "\"";
        return std::nullopt;
    }

protected:
    ToolInput& editor() override { return *m_page.view().input(); }
    RichText fullRead() override { return RichText::plain(editor().exactText()); }

private:
    test::ModelHarness m_harness;
    ModelCore& m_model = m_harness.build();
    ToolsPage m_page{m_model.facets()};
};

// A note's title: keys, pastes, drops and undo in a line field that keeps 100 characters.
class TitleSequence : public SequenceEditor {
public:
    TitleSequence() {
        m_page.resize(760, 560);
        m_page.show();
        m_page.view().newNoteButton()->click();
        settleOwner();
        m_note = m_model.workspace().selected().snippets->back().id();
        // A line field sets its text anew where the marks limit cuts it, which clears its history,
        // also amid the keys of one step: the first title is what shows whenever there is nothing
        // to undo, seen as it changes.
        QObject::connect(&field(), &QLineEdit::textChanged, &field(), [this] {
            if (!m_walking && !field().isUndoAvailable())
                m_first = field().text().toStdString();
        });
    }
    const char* name() const override { return "a note's title"; }
    std::vector<Command> commands() const override {
        return {Command::select, Command::type, Command::type,          Command::pastePlain,
                Command::drop,   Command::cut,  Command::backspace,     Command::del,
                Command::undo,   Command::redo, Command::undoAllRedoAll};
    }
    void reset(std::uint32_t seed) override {
        std::mt19937 random(seed);
        std::string title;
        for (std::size_t i = random() % 6; i > 0; --i)
            title += pieces()[random() % pieces().size()];
        for (char& c : title)
            if (c == '\n')
                c = ' ';
        CodeSnippet note = stored();
        note.title = MarkLimit::cut(graphemePrefix(title, 100));
        m_model.updateSnippet(note);
        settleOwner();
        // A title equal to the one shown is not set anew; its history goes all the same.
        field().setText(field().text());
        field().setFocus();
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        m_first = field().text().toStdString();
        m_last = m_first;
    }
    std::optional<std::string> run(const Step& step) override {
        QLineEdit& line = field();
        const std::string& piece = pieces()[step.b % pieces().size()];
        const int length = static_cast<int>(line.text().size());
        switch (step.command) {
        case Command::select: {
            const int from = static_cast<int>(step.a % static_cast<std::uint32_t>(length + 1));
            const int to =
                step.c % 3 == 0 ? from : static_cast<int>(step.b % static_cast<std::uint32_t>(length + 1));
            line.setSelection(from, to - from);
            break;
        }
        case Command::type:
            typePiece(line, step.c % 4 == 0 ? std::string(30, 'T') : piece);
            break;
        case Command::pastePlain:
            QApplication::clipboard()->setText(
                QString::fromStdString(step.c % 3 == 0 ? std::string(120, 'P') : piece));
            sendKey(line, Qt::Key_V, Qt::ControlModifier);
            break;
        case Command::drop:
            dropText(line, QPoint(4, 4),
                     QString::fromStdString(step.c % 3 == 0 ? std::string(120, 'D') : piece));
            break;
        case Command::cut:
            sendKey(line, Qt::Key_X, Qt::ControlModifier);
            break;
        case Command::backspace:
            sendKey(line, Qt::Key_Backspace);
            break;
        case Command::del:
            sendKey(line, Qt::Key_Delete);
            break;
        case Command::undo:
            sendKey(line, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Command::redo:
            sendKey(line, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Command::undoAllRedoAll:
            return undoAllRedoAll();
        default:
            break;
        }
        settleOwner();
        noteFirst();
        return std::nullopt;
    }
    std::optional<std::string> check() override {
        const std::string shown = field().text().toStdString();
        const std::string title = stored().title;
        if (MarkLimit::exceeded(title) || MarkLimit::exceeded(shown))
            return std::string("a character of the title is past the marks limit");
        if (graphemeCount(title) > 100)
            return "the stored title has more than 100 characters: \"" + title + "\"";
        if (shown != title)
            return "the stored title \"" + title + "\" is not the field's \"" + shown + "\"";
        return std::nullopt;
    }

private:
    void settleOwner() {
        QCoreApplication::processEvents();
        m_page.flush();
        QCoreApplication::processEvents();
    }
    QLineEdit& field() { return *m_page.view().titleField(); }
    // The first and the last title of the history, as the text editors' are kept.
    void noteFirst() {
        if (!field().isUndoAvailable())
            m_first = field().text().toStdString();
        if (!field().isRedoAvailable())
            m_last = field().text().toStdString();
    }
    // Undo back to the start gives the first title, and redo forward the last, exactly; the
    // model stores each.
    std::optional<std::string> undoAllRedoAll() {
        const std::string last = m_last;
        QLineEdit& line = field();
        m_walking = true;
        const std::shared_ptr<void> walked(nullptr, [this](void*) { m_walking = false; });
        for (int i = 0; i < 5'000 && line.isUndoAvailable(); ++i) {
            sendKey(line, Qt::Key_Z, Qt::ControlModifier);
            settleOwner();
        }
        if (line.isUndoAvailable())
            return std::string("undo never reached the start");
        if (line.text().toStdString() != m_first)
            return "undo to the start gave another title than the first: \"" + line.text().toStdString() +
                   "\" for \"" + m_first + "\"";
        if (auto failed = check())
            return "at the start: " + *failed;
        for (int i = 0; i < 5'000 && line.isRedoAvailable(); ++i) {
            sendKey(line, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            settleOwner();
        }
        if (line.text().toStdString() != last)
            return "redo to the end gave another title than the last: \"" + line.text().toStdString() +
                   "\" for \"" + last + "\"";
        return check();
    }
    CodeSnippet stored() const {
        for (const CodeSnippet& note : *m_model.workspace().selected().snippets)
            if (note.id() == m_note)
                return note;
        return CodeSnippet("", "Text", "");
    }

    test::ModelHarness m_harness;
    ModelCore& m_model = m_harness.build();
    NotesPage m_page{m_model.facets()};
    Uuid m_note;
    std::string m_first;
    std::string m_last;
    bool m_walking = false;
};

// Runs one sequence on the document of `seed`; the first failure, with the step it followed.
struct Failure {
    std::size_t step;
    std::string message;
};

std::optional<Failure> replay(SequenceEditor& editor, Watchdog& watchdog, std::uint32_t seed,
                              const std::vector<Step>& steps, int bound) {
    editor.reset(seed);
    if (auto failed = editor.check())
        return Failure{0, "the document as filled: " + *failed};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        watchdog.arm(std::string(editor.name()) + ", seed " + std::to_string(seed) + ", step " +
                         std::to_string(i + 1) + " of\n" +
                         describe(std::vector<Step>(steps.begin(),
                                                    steps.begin() + static_cast<std::ptrdiff_t>(i) + 1)),
                     bound);
        auto failed = editor.run(steps[i]);
        if (!failed)
            failed = editor.check();
        watchdog.disarm();
        if (failed)
            return Failure{i, *failed};
    }
    return std::nullopt;
}

// The shortest sequence found that still fails: pieces taken out while it does.
std::vector<Step> shrink(SequenceEditor& editor, Watchdog& watchdog, std::uint32_t seed,
                         std::vector<Step> steps, int bound) {
    int replays = 0;
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2); chunk >= 1 && replays < 400;) {
        bool shrunk = false;
        for (std::size_t at = 0; at < steps.size() && replays < 400;) {
            std::vector<Step> candidate = steps;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(at),
                            candidate.begin() +
                                static_cast<std::ptrdiff_t>(std::min(steps.size(), at + chunk)));
            ++replays;
            if (const auto failed = replay(editor, watchdog, seed, candidate, bound)) {
                candidate.resize(failed->step + 1);
                steps = candidate;
                shrunk = true;
            } else {
                at += chunk;
            }
        }
        if (!shrunk) {
            if (chunk == 1)
                break;
            chunk /= 2;
        }
    }
    return steps;
}

// The sequence of `seed`: `length` commands drawn from the editor's.
std::vector<Step> generated(const std::vector<Command>& commands, std::uint32_t seed, int length) {
    std::mt19937 random(seed * 7919u + 13u);
    std::vector<Step> sequence;
    for (int i = 0; i < length; ++i)
        sequence.push_back({commands[random() % commands.size()], static_cast<std::uint32_t>(random()),
                            static_cast<std::uint32_t>(random()), static_cast<std::uint32_t>(random())});
    return sequence;
}

void runSequences(SequenceEditor& editor) {
    const int seeds = knob("QB_EDITOR_SEEDS", 4);
    const int length = knob("QB_EDITOR_STEPS", 75);
    const auto first = static_cast<std::uint32_t>(knob("QB_EDITOR_FIRST_SEED", 1));
    const int bound = knob("QB_EDITOR_STEP_SECONDS", 30);
    Watchdog watchdog;
    const std::vector<Command> commands = editor.commands();
    long steps = 0;
    int failures = 0;
    for (std::uint32_t seed = first; seed < first + static_cast<std::uint32_t>(seeds); ++seed) {
        std::vector<Step> sequence = generated(commands, seed, length);
        // Every sequence ends with the whole history walked.
        if (std::find(commands.begin(), commands.end(), Command::undoAllRedoAll) != commands.end())
            sequence.push_back({Command::undoAllRedoAll, 0, 0, 0});
        const auto failed = replay(editor, watchdog, seed, sequence, bound);
        steps += static_cast<long>(failed ? failed->step + 1 : sequence.size());
        if (!failed)
            continue;
        ++failures;
        sequence.resize(failed->step + 1);
        const std::vector<Step> shortest = shrink(editor, watchdog, seed, sequence, bound);
        const auto again = replay(editor, watchdog, seed, shortest, bound);
        ADD_FAILURE() << editor.name() << ", seed " << seed << ": " << failed->message
                      << "\nshortest failing sequence (" << shortest.size() << " steps):\n"
                      << describe(shortest) << "which ends: " << (again ? again->message : failed->message);
    }
    std::printf("[ sequences ] %s: %d seeds from %u, %ld steps, %d failing\n", editor.name(), seeds, first,
                steps, failures);
}

TEST(EditorSequenceTest, ANotesBody) {
    RichSequence editor(false);
    runSequences(editor);
}

TEST(EditorSequenceTest, TheScratchpad) {
    RichSequence editor(true);
    runSequences(editor);
}

TEST(EditorSequenceTest, TheToolsInput) {
    ToolSequence editor;
    runSequences(editor);
}

// Sequences long runs found failing, replayed in every run: a seed and the steps it took. A drop
// that wrapped the partly shown last line of the scrolled tools' input crashed inside Qt.
TEST(EditorSequenceTest, TheToolsInputsFoundSequences) {
    ToolSequence editor;
    Watchdog watchdog;
    const struct {
        std::uint32_t seed;
        int steps;
    } found[] = {{100227, 107}, {100926, 69}};
    for (const auto& row : found) {
        const auto failed =
            replay(editor, watchdog, row.seed, generated(editor.commands(), row.seed, row.steps),
                   knob("QB_EDITOR_STEP_SECONDS", 30));
        EXPECT_FALSE(failed) << "seed " << row.seed << ", step " << (failed ? failed->step + 1 : 0) << ": "
                             << (failed ? failed->message : std::string());
    }
}

TEST(EditorSequenceTest, ANotesTitle) {
    TitleSequence editor;
    runSequences(editor);
}

} // namespace
} // namespace quillbrook
