#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

class LongRunWrap;

// The tools' input and, read only, their result: a plain text editor that keeps every character
// that comes in, typed, pasted, dropped or set, so a tool reads (and a copy takes) the exact text.
// A document would turn a carriage return, CRLF, U+2029, U+FDD0 and U+FDD1 into line breaks; here
// they are held as marked stand-ins and read back as themselves (RichTextDocument::insertExactText).
// A long run without a space breaks anywhere (LongRunWrap), so a pasted blob is laid out at once.
// Every character keeps the marks limit however it comes in (DocumentMarkLimit), and a drop past
// the limit is refused to the drag's source (DropLimit).
class ToolInput : public QPlainTextEdit {
public:
    explicit ToolInput(QWidget* parent = nullptr);

    // The text as it came in.
    std::string exactText() const;
    // Replaces the whole text. Not `undoable`, it is no edit and the undo history is cleared; else
    // it is one edit that undo takes back (the user's Clear or Swap).
    void setExactText(std::string_view text, bool undoable = false);
    bool breaksAnywhere() const;

    // What the input holds at most, in UTF-8 bytes. A paste, a drop or a typed character that would
    // take the text past it is refused before anything is inserted, the text left as it was, and
    // `onRefused` runs; a drop is refused to its source too. (Undo and redo only bring back texts
    // that were within it.) No limit by default.
    void setLimit(std::size_t bytes) { m_limitBytes = bytes; }
    std::function<void()> onRefused;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent* event) override;

private:
    void insertExactly(const QString& text);
    // Whether `incoming` in place of the selection (or, for a drop, at the caret Qt drops at)
    // would take the text past the limit.
    bool exceeds(const QString& incoming, bool replacingSelection) const;
    // The same, with `onRefused` run when it would.
    bool refuses(const QString& incoming);

    LongRunWrap* m_wrap;
    std::optional<std::size_t> m_limitBytes;
    // While Qt inserts a drop, inside an edit block of its own.
    bool m_dropping = false;
};

} // namespace quillbrook
