#pragma once

#include "app/design/ColorPair.h"
#include "core/notes/RichText.h"
#include "core/text/TextKey.h"
#include "gui/design/LongRunWrap.h"
#include "gui/notes/RichTextMirror.h"

#include <QTextEdit>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QMenu;
class QMimeData;

namespace quillbrook {

class NamedColorLayer;

// The rich-text editor of notes: a QTextEdit showing a stored pair (the plain text and its
// formatting blob) that writes the pair back after every change the user makes, and takes pairs
// that change from outside without echoing its own writes.
//
// - `apply` puts a pair into the view unless the view already shows it (the pair it was last
//   filled from or last wrote), so after a write the caret, the selection and the undo history
//   stay. Replacing the whole content clears the undo history.
// - Every user change (typing, paste, undo, a formatting command, which is one edit block) reaches
//   `onWrite` once, with the text and its blob together. Pairs applied while `onWrite` runs (the
//   owner's synchronous publication, or a refusal) are put into the view on the next turn of the
//   event loop, never inside the write.
// - A text with more distinct styles than a blob can hold is not written: `onRefused` gets the
//   message and the stored pair comes back.
// - Return at the end of a list item (a bullet, a box, a number) starts the next item; Return on
//   an empty item ends the list. Either is one edit.
// - Paste keeps text and character formats only: no images, tables, links, block formats or
//   resources; the document loads no outside resource. Text copied from a note comes back with
//   the styles it is stored in (its sizes too, which Qt's HTML gives as drawn).
// - Every character keeps the marks limit, however text comes in (DocumentMarkLimit).
// - A drop from elsewhere lands as a paste there does; one the owner would refuse is refused to
//   the drag's source (DropLimit) and `onRefused` says why. A drag's HTML is judged by its size
//   as it passes and read only at the drop.
class RichTextEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget* parent = nullptr);

    std::function<void(const std::string& plain, const std::optional<std::string>& formatting)> onWrite;
    std::function<void(const TextKey& message)> onRefused;
    // Ctrl+F.
    std::function<void()> onFind;
    // Alt+F10: the keyboard's way into the formatting bar.
    std::function<void()> onFormattingBar;

    void apply(const std::string& plain, const std::optional<std::string>& formatting);

    // Unformatted text in the monospaced face. Takes effect at the next apply that changes the
    // view, as switching it changes no text.
    void setMonospaced(bool monospaced) { m_monospaced = monospaced; }
    bool isMonospaced() const { return m_monospaced; }

    // The system font at 13 points in the label colour, and the monospaced font at 12.5 points.
    static QTextCharFormat defaultFormat(Appearance appearance);
    static QTextCharFormat monospacedFormat(Appearance appearance);

    // What a paste inserts: the text and character formats of the source, in the styles notes can
    // hold, as rich text (tested on its own).
    static RichText pastedText(const QMimeData& source);

    // True while a change is being written back.
    bool isWriting() const { return m_writing; }

    // What the owner keeps at most, in UTF-8 bytes, and the message it refuses more with. A paste
    // that would take the text beyond it is refused before anything is inserted (`onRefused`
    // gets the message), so a paste of megabytes costs nothing. No limit by default.
    void setLimit(std::size_t bytes, const TextKey& message);
    // What the owner keeps at most of formatting, in bytes of the blob, and the message it refuses
    // more with. A paste whose text would be written with a larger blob, or with more styles than
    // a blob holds, is refused the same way, judged on the blob before anything is inserted; so is
    // one that would leave more lines than kMostPastedLines.
    void setFormattingLimit(std::size_t bytes, const TextKey& message);

    // While the text holds a run of more than this many UTF-16 units where Qt may not break a
    // line, lines break anywhere instead of at word boundaries (LongRunWrap).
    static constexpr qsizetype kLongRun = LongRunWrap::kLongRun;

    // The most formatting runs a paste leaves in one paragraph. Qt updates a paragraph's laid-out
    // lines at every run it changes there, so every later edit of a long paragraph of many runs
    // would cost their number times its lines; a pasted paragraph that would hold more (with
    // those of the line it joins) comes in as plain text does, in the typing attributes, and
    // `onRefused` says so.
    static constexpr std::size_t kMostParagraphRuns = 1000;
    // A paragraph longer than this many UTF-16 units has its laid-out lines let go of before an
    // edit of it, and before the undo and the redo of that edit (editReleased).
    static constexpr int kLongParagraph = 2048;
    // The clipboard format of text copied from a note: its plain text's styles as a note stores
    // them (NoteFormatting), beside the HTML and the plain text.
    static const QString& noteMimeType();
    // The most lines a paste may leave in a note. After every edit Qt moves each line below it to
    // its new place, so a key typed above many thousands of lines costs each of them; up to this
    // many a key at the top costs a frame or two, and twice as many three or four
    // (LargeNoteStepsBench's rows of 25,000 to 140,000 lines). A note with more already (stored
    // before this limit, or imported) still takes a paste that adds no line.
    static constexpr std::size_t kMostPastedLines = 25'000;
    bool breaksAnywhere() const { return m_wrap->breaksAnywhere(); }

    // The context menu at `position`, the caller's to show and delete: the standard one, whose Cut
    // and Delete remove the selection as the keys do (editReleased), and whose Redo redoes as
    // the keys do.
    QMenu* contextMenu(const QPoint& position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent* event) override;
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Pair {
        std::string plain;
        std::optional<std::string> formatting;
    };
    // What a paste or a drop in place of [from, to) inserts: rich text, or the plain text in the
    // typing attributes; or why it is refused. `notice` says what it lost on the way.
    struct Insertion {
        std::optional<RichText> rich;
        QString plain;
        std::optional<TextKey> refusal;
        std::optional<TextKey> notice;
    };

    void fillView(const Pair& pair);
    void writeBack();
    void applyLater();
    void insertPlainPiece(const QString& text);
    // What a key does once RichTextEditor's own keys are handled.
    void keyPressEdit(QKeyEvent* event);
    // Runs `edit`, which changes the document within [from, to), with the paragraphs there holding
    // no laid-out lines meanwhile. Qt updates the lines of a paragraph at every formatting run it
    // inserts or removes there, so replacing the many runs of a long paragraph would cost their
    // number times its lines; without them it costs one layout of the result, after the edit.
    void editReleased(int from, int to, const std::function<void()>& edit);
    // Return in a list item: the next line starts with the item's marker (the next number), or
    // an empty item loses its marker. False when the caret is in no item.
    bool continueList();
    // Redo, with the paragraphs it changes let go of as the edit it repeats did.
    void redoReleased();
    bool exceedsLimit(std::size_t pastedBytes, int from, int to) const;
    // Why pasting `piece` over [from, to) is refused for the formatting or the lines it would
    // leave, or nothing.
    std::optional<TextKey> pasteRefusal(const RichText& piece, int from, int to) const;
    Insertion insertion(const QMimeData& source, int from, int to) const;
    // Why a drag passing over the editor is refused, judged without reading its HTML.
    std::optional<TextKey> dragRefusal(const QMimeData& source) const;
    // Pastes `source` over the selection; false, with `onRefused` told why, when it is refused.
    bool insert(const QMimeData& source);
    void insertPieces(QTextCursor& cursor, const Insertion& inserted);
    // Moves the selection, which `source` holds, to `to`, as one step; false, with `onRefused`
    // told why, when it is refused.
    bool moveSelection(const QMimeData& source, int to);

    std::optional<Pair> m_applied;
    std::optional<Pair> m_pending;
    // The document's rich text, read back change by change: what is written after an edit, and
    // what a paste is judged against.
    mutable RichTextMirror m_mirror;
    bool m_monospaced = false;
    bool m_filling = false;
    bool m_writing = false;
    bool m_applyScheduled = false;
    std::size_t m_contentChanges = 0;
    // Why the drag over the editor is refused.
    std::optional<TextKey> m_dropRefusal;
    // Draws the named colours for the appearance after a switch; the document keeps those of
    // the appearance it was filled in.
    NamedColorLayer* m_colors;
    Appearance m_filledFor;
    LongRunWrap* m_wrap;
    std::optional<std::size_t> m_limitBytes;
    TextKey m_limitMessage;
    std::optional<std::size_t> m_formattingLimitBytes;
    TextKey m_formattingLimitMessage;
    // The paragraphs each long edit in the undo history found, by the first command of its step,
    // for the redo of that step (see editReleased).
    std::shared_ptr<std::map<int, std::pair<int, int>>> m_releases;
};

} // namespace quillbrook
