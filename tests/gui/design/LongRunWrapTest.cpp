/*
 * Checks that an editor holding a run longer than `LongRunWrap::kLongRun` wraps anywhere before
 * its text can be laid out, and goes back to wrapping at words once the run is gone. The shapes
 * feed both tests: the first compares the two forms of `hasLongRun`, on a string and on a
 * document, and the second puts the texts through real widgets. `ToolsLoop` and `NoteLoop` own
 * those widgets and send their changes through state and back, while a `LayoutProbe` per editor
 * listens to the document. Probes only collect faults; the test reports them after the last step.
 * An editor has to exist before its probe and outlive it.
 */
#include "gui/design/LongRunWrap.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/tools/ToolInput.h"
#include "gui/pages/tools/ToolsPresenter.h"
#include "gui/pages/tools/ToolsView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

// The 200 spare characters keep a text over the threshold when a step deletes one. Unsigned, as it
// serves as a string's length.
constexpr std::size_t kJustOver = static_cast<std::size_t>(LongRunWrap::kLongRun) + 200;

// `units` counts UTF-16 units, as `QString` does, not bytes: "word" with a no-break space is 6
// bytes but 5 units.
std::string repeated(const std::string& piece, std::size_t units) {
    std::string text;
    // Whole pieces only, so the text may run past `units` by less than one piece. An empty piece
    // would never end the loop.
    while (QString::fromStdString(text).size() < static_cast<qsizetype>(units))
        text += piece;
    return text;
}

// The texts a user pastes into these editors, each just over the threshold.
struct Shape {
    const char* name;
    std::string text;
    // Whether Qt finds no break opportunity in some run longer than the threshold.
    bool longRun;
};

// Apart from Base64, the texts differ in where they can break, not in being long: those marked
// false are over the threshold as a whole, so a check of the total length alone would fail on
// them.
std::vector<Shape> shapes() {
    // Two halves and the space between them exceed the threshold together, while each half stays
    // under it.
    const std::string half(static_cast<std::size_t>(LongRunWrap::kLongRun) / 2 + 100, 'x');
    // The Base64 row has a fixed size: 3200 bytes make 1067 groups of four, 4268 characters. It
    // counts as a long run only while `kLongRun` is below that.
    return {
        {"one unbroken run", std::string(kJustOver, 'x'), true},
        {"words joined by no-break spaces", repeated("word\u00A0", kJustOver), true},
        {"Base64", QByteArray(3200, 'y').toBase64().toStdString(), true},
        {"prose", repeated("ship the release ", kJustOver), false},
        {"many short lines", repeated("a short line\n", kJustOver), false},
        {"CR LF lines", repeated("a short line\r\n", kJustOver), false},
        {"paragraphs split by U+2029", repeated("a paragraph\u2029", kJustOver), false},
        {"two runs a space apart", half + " " + half, false},
    };
}

// One definition of a break, Qt's: a no-break space is none, a space, a line feed or a paragraph
// separator is one.
TEST(LongRunWrapTest, ARunIsWhatQtsLineBreakingCannotBreak) {
    std::vector<Shape> all = shapes();
    // These rows are added here only, so the editors' test does not walk its whole list of steps
    // for them as well.
    all.push_back({"words joined by figure spaces", repeated("word\u2007", kJustOver), true});
    all.push_back({"words joined by narrow no-break spaces", repeated("word\u202F", kJustOver), true});
    all.push_back({"words joined by tabs", repeated("word\t", kJustOver), false});
    for (const Shape& shape : all) {
        SCOPED_TRACE(shape.name);
        EXPECT_EQ(LongRunWrap::hasLongRun(shape.text), shape.longRun);
        QTextDocument document;
        document.setPlainText(QString::fromStdString(shape.text));
        // The document holds line ends as block boundaries instead of characters, so this form has
        // to find the breaks by another way and still agree. `characterCount` includes the
        // separator that ends the last block.
        EXPECT_EQ(LongRunWrap::hasLongRun(document, 0, document.characterCount()), shape.longRun);
    }
    // The bound is strict: a run of exactly `kLongRun` characters is not yet long.
    EXPECT_FALSE(LongRunWrap::hasLongRun(std::string(static_cast<std::size_t>(LongRunWrap::kLongRun), 'x')));
}

// One editor under test: its document, its wrap and the ways a user changes its text.
struct Editor {
    // Belongs to the widget, not to this struct.
    QTextDocument* document = nullptr;
    // What the editor says of itself; `mode` is what Qt will really lay out with. The probe judges
    // a long run by `mode` and the return to words by this.
    std::function<bool()> breaksAnywhere;
    std::function<QTextOption::WrapMode()> mode;
};

// Watches every moment a layout of the document can run: each change of the content (after the
// wrap has seen it, before it is laid out) and each update the layout reports, a change of the
// wrap mode included. At each, a document holding a long run must break anywhere.
class LayoutProbe {
public:
    // Qt calls slots in the order they were connected, so a probe made before the wrap's own
    // connection would see each change too early and report faults that are none.
    LayoutProbe(const char* editor, const Editor& watched) : m_name(editor), m_editor(watched) {
        QObject::connect(m_editor.document, &QTextDocument::contentsChange, &m_context,
                         [this](int, int, int) { check("a change"); });
        // Taken once: a document given another layout later would no longer be watched through
        // these two signals.
        QAbstractTextDocumentLayout* layout = m_editor.document->documentLayout();
        QObject::connect(layout, &QAbstractTextDocumentLayout::update, &m_context,
                         [this](const QRectF&) { check("a layout"); });
        QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock, &m_context,
                         [this](const QTextBlock&) { check("a block's layout"); });
    }

    void setShape(std::string shape) { m_shape = std::move(shape); }
    // Joins the shape's name at this moment, so `setShape` has to come first. Until the next step
    // is set, faults still carry the old label.
    void setStep(std::string step) { m_step = m_shape + ", " + std::move(step); }
    const std::vector<std::string>& faults() const { return m_faults; }

    // Once the turn settles as well; and a text without a long run, `exactly` after a step that
    // took the long run out, breaks at words again.
    void checkSettled(bool exactly) {
        // Runs what the step left queued, so the check below sees the state the user ends up with.
        QCoreApplication::processEvents();
        check("the settled turn");
        // Wrapping anywhere without need is a fault only after a step marked as taking the run
        // out; after other steps it is tolerated. The document is asked as well, in case a long
        // run is still there.
        if (exactly && m_editor.breaksAnywhere() &&
            !LongRunWrap::hasLongRun(*m_editor.document, 0, m_editor.document->characterCount()))
            m_faults.push_back(m_name + ", " + m_step + ": still breaks anywhere without a long run");
    }

private:
    void check(const char* moment) {
        // Asked first because it is cheap: the scan of the whole document below runs at every
        // signal otherwise.
        if (m_editor.mode() == QTextOption::WrapAnywhere)
            return;
        // Scans all of the text and not just the changed part, since an edit can join two short
        // runs on either side of it.
        if (LongRunWrap::hasLongRun(*m_editor.document, 0, m_editor.document->characterCount()))
            m_faults.push_back(m_name + ", " + m_step + ": " + moment + " breaks at words over a long run");
    }

    std::string m_name;
    Editor m_editor;
    // Receiver of the connections, so they end with the probe. Being a `QObject` it also makes the
    // probe uncopyable, which is why the test lists probes by pointer.
    QObject m_context;
    std::string m_shape;
    std::string m_step;
    std::vector<std::string> m_faults;
};

// The tools page as its adapter drives it; URL decode shows the input's text in the result too.
struct ToolsLoop {
    ToolsPresenter::State state;
    // What the Paste button gets. Ctrl+V reads the application's clipboard instead, so the two
    // steps reach the input by different ways.
    std::string clipboard;
    ToolsView view{{
        [this](DeveloperTool tool) {
            ToolsPresenter::selectTool(state, tool);
            render();
        },
        [this](const std::string& text) {
            // Typing renders back only when the presenter asks for it; the other callbacks here
            // render every time.
            if (ToolsPresenter::setInput(state, text))
                render();
        },
        [this] {
            ToolsPresenter::paste(state, clipboard);
            render();
        },
        [this] {
            ToolsPresenter::clear(state);
            render();
        },
        [this] {
            ToolsPresenter::swap(state);
            render();
        },
        {},
        {},
        {},
    }};

    ToolsLoop() {
        ToolsPresenter::appear(state);
        ToolsPresenter::selectTool(state, DeveloperTool::urlDecode);
        render();
        view.resize(700, 400);
        // Lets `show` make the view visible to Qt, so that it is laid out, without a window on the
        // screen.
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
    }
    void render() { view.render(ToolsPresenter::present(state)); }
};

// A note's editor as the notes page drives it: a write is stored and applied back, and another
// note or project puts its text in from outside.
struct NoteLoop {
    RichTextEditor editor;
    std::string plain;
    std::optional<std::string> formatting;

    explicit NoteLoop(bool code) {
        editor.setMonospaced(code);
        // The text comes back into the editor from within its own write, so each edit by the user
        // also tests `apply` over the text just written.
        editor.onWrite = [this](const std::string& text, const std::optional<std::string>& blob) {
            plain = text;
            formatting = blob;
            editor.apply(plain, formatting);
        };
        editor.resize(500, 300);
        editor.setAttribute(Qt::WA_DontShowOnScreen);
        editor.show();
        store("");
    }
    // Puts text in from outside, without `onWrite`. The old formatting is dropped, as it belonged
    // to the text before.
    void store(const std::string& text) {
        plain = text;
        formatting.reset();
        editor.apply(plain, formatting);
    }
};

// A template because `QTextEdit` and `QPlainTextEdit` each declare `wordWrapMode` themselves, with
// no common base for it. The widget is held by reference and must outlive the result.
template <typename Widget> Editor editorOf(Widget& widget, std::function<bool()> anywhere) {
    return Editor{widget.document(), std::move(anywhere), [&widget] { return widget.wordWrapMode(); }};
}

// A step a user takes; `goes` when it takes the long run out, after which the editor breaks at
// words again.
struct Step {
    const char* name;
    std::function<void()> act;
    bool goes = false;
};

void run(LayoutProbe& probe, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        // Named before the act, since the signals that arrive during it already record faults
        // under this name.
        probe.setStep(step.name);
        step.act();
        probe.checkSettled(step.goes);
    }
}

// `textCursor` returns a copy, so the moved cursor has to be set back. The overload below does the
// same for the plain text editor.
void caretAt(QTextEdit& editor, int position) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

void caretAt(QPlainTextEdit& editor, int position) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

// Each step a user takes, in order, over a text of each shape: at no moment does an editor break
// at words while it holds a run Qt cannot break.
TEST(LongRunWrapTest, EveryEditorBreaksAnywhereWheneverItHoldsALongRun) {
    ToolsLoop tools;
    ToolInput& input = *tools.view.input();
    ToolInput& result = *tools.view.result();
    LayoutProbe inputProbe("tool input", editorOf(input, [&input] { return input.breaksAnywhere(); }));
    LayoutProbe resultProbe("result pane", editorOf(result, [&result] { return result.breaksAnywhere(); }));
    NoteLoop scratchpad(false);
    NoteLoop note(true);
    LayoutProbe scratchpadProbe("scratchpad", editorOf(scratchpad.editor, [&scratchpad] {
                                    return scratchpad.editor.breaksAnywhere();
                                }));
    LayoutProbe noteProbe("note editor",
                          editorOf(note.editor, [&note] { return note.editor.breaksAnywhere(); }));
    for (const Shape& shape : shapes()) {
        const QString text = QString::fromStdString(shape.text);
        // One past the half, for the sake of the two runs: with halves of h characters the space
        // is at h and the caret lands at h + 1, so Backspace deletes the space and joins both into
        // one long run.
        const int middle = static_cast<int>(text.size() / 2 + 1);
        for (LayoutProbe* probe : {&inputProbe, &resultProbe, &scratchpadProbe, &noteProbe})
            probe->setShape(shape.name);

        input.setFocus();
        const auto toolStep = [&](const char* name, std::function<void()> act, bool goes = false) {
            // Wraps the act so that the result pane is named and checked in the same step; `run`
            // does so for the input. The parameters are copied because they are gone when the step
            // runs, while the rest lives in the test.
            return Step{name,
                        [&, act, name, goes] {
                            resultProbe.setStep(name);
                            act();
                            resultProbe.checkSettled(goes);
                        },
                        goes};
        };
        run(inputProbe, {
                            toolStep("Paste",
                                     [&] {
                                         tools.clipboard = shape.text;
                                         tools.view.button("Paste")->click();
                                     }),
                            toolStep(
                                "Clear", [&] { tools.view.button("Clear")->click(); }, true),
                            toolStep("Ctrl+V",
                                     [&] {
                                         QApplication::clipboard()->setText(text);
                                         QTest::keyClick(&input, Qt::Key_V, Qt::ControlModifier);
                                     }),
                            toolStep("a typed character", [&] { QTest::keyClick(&input, Qt::Key_A); }),
                            toolStep("Backspace", [&] { QTest::keyClick(&input, Qt::Key_Backspace); }),
                            toolStep("Backspace in the middle",
                                     [&] {
                                         caretAt(input, middle);
                                         QTest::keyClick(&input, Qt::Key_Backspace);
                                     }),
                            toolStep("undo", [&] { input.undo(); }),
                            toolStep("redo", [&] { input.redo(); }),
                            toolStep("Swap", [&] { tools.view.button("Swap")->click(); }),
                            toolStep(
                                "a short text pasted",
                                [&] {
                                    tools.clipboard = "short";
                                    tools.view.button("Paste")->click();
                                },
                                true),
                            toolStep("Paste again",
                                     [&] {
                                         tools.clipboard = shape.text;
                                         tools.view.button("Paste")->click();
                                     }),
                            toolStep(
                                "all replaced by typing",
                                [&] {
                                    // Typing over the selection takes the long run out by an edit,
                                    // not by a render, and leaves an undo that can bring it back
                                    // without any paste.
                                    input.selectAll();
                                    QTest::keyClick(&input, Qt::Key_B);
                                },
                                true),
                            toolStep("undo of the replacement", [&] { input.undo(); }),
                            toolStep(
                                "Clear at last", [&] { tools.view.button("Clear")->click(); }, true),
                        });

        for (NoteLoop* loop : {&scratchpad, &note}) {
            RichTextEditor& editor = loop->editor;
            editor.setFocus();
            // The steps start from stored texts and empty the editor before Ctrl+V, so the paste
            // is the whole content and `middle` falls where it does in the tool's input. Rows
            // without a third value do not take the run out.
            run(loop == &note ? noteProbe : scratchpadProbe,
                {
                    {"filled", [&] { loop->store(shape.text); }},
                    {"another note or project", [&] { loop->store("a short note"); }, true},
                    {"filled again", [&] { loop->store(shape.text); }},
                    {"emptied", [&] { loop->store(""); }, true},
                    {"Ctrl+V",
                     [&] {
                         QApplication::clipboard()->setText(text);
                         QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
                     }},
                    {"a typed character", [&] { QTest::keyClick(&editor, Qt::Key_A); }},
                    {"Backspace", [&] { QTest::keyClick(&editor, Qt::Key_Backspace); }},
                    {"Backspace in the middle",
                     [&] {
                         caretAt(editor, middle);
                         QTest::keyClick(&editor, Qt::Key_Backspace);
                     }},
                    {"undo", [&] { editor.undo(); }},
                    {"redo", [&] { editor.redo(); }},
                    {"all replaced by typing",
                     [&] {
                         editor.selectAll();
                         QTest::keyClick(&editor, Qt::Key_B);
                     },
                     true},
                    {"undo of the replacement", [&] { editor.undo(); }},
                    {"another note chosen", [&] { loop->store("another note"); }, true},
                });
        }
    }
    // Each fault becomes its own failure and none stops the others, reading for example "tool
    // input, Base64, Ctrl+V: a change breaks at words over a long run".
    for (const LayoutProbe* probe : {&inputProbe, &resultProbe, &scratchpadProbe, &noteProbe}) {
        for (const std::string& fault : probe->faults())
            ADD_FAILURE() << fault;
    }
    // The clipboard is shared by the whole application, so the last shape's text would otherwise
    // be left for later tests.
    QApplication::clipboard()->clear();
}

} // namespace
} // namespace quillbrook
