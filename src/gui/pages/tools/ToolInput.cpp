#include "gui/pages/tools/ToolInput.h"

#include "core/text/PasteLimit.h"
#include "gui/design/DocumentMarkLimit.h"
#include "gui/design/DropLimit.h"
#include "gui/design/LongRunWrap.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/notes/RichTextDocument.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace quillbrook {
namespace tool_input_detail {

// True when a document would write the text otherwise than it stands.
bool needsStandIns(const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\r' || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1)
            return true;
    }
    return false;
}

// True when the cursor would type in a stand-in's format, so the next character would be read
// back as the character that stand-in holds.
bool typesInStandIn(const QPlainTextEdit& editor) {
    return editor.currentCharFormat().hasProperty(RichTextDocument::standInProperty);
}

} // namespace tool_input_detail

ToolInput::ToolInput(QWidget* parent) : QPlainTextEdit(parent), m_wrap(new LongRunWrap(this)) {
    // Every way text comes in ends here. The read-only result holds what a tool made, cut already.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (!isReadOnly())
            DocumentMarkLimit::keep(*document(), position, added, this);
    });
    new DropLimit(
        viewport(),
        [this](const QMimeData& source) { return source.hasText() && exceeds(source.text(), false); },
        [this] {
            if (onRefused)
                onRefused();
        });
}

bool ToolInput::breaksAnywhere() const {
    return m_wrap->breaksAnywhere();
}

std::string ToolInput::exactText() const {
    const QTextDocument& all = *document();
    return RichTextDocument::plainText(all, 0, all.characterCount()).toStdString();
}

void ToolInput::setExactText(std::string_view text, bool undoable) {
    QTextDocument& all = *document();
    if (undoable) {
        m_wrap->replace(text, [&] {
            QTextCursor cursor(&all);
            cursor.beginEditBlock();
            cursor.select(QTextCursor::Document);
            cursor.removeSelectedText();
            RichTextDocument::insertExactText(cursor, RichTextDocument::fromUtf8(text), QTextCharFormat());
            cursor.endEditBlock();
        });
        setTextCursor(QTextCursor(&all));
        return;
    }
    m_wrap->replace(text, [&] {
        const bool undo = all.isUndoRedoEnabled();
        all.setUndoRedoEnabled(false);
        all.clear();
        QTextCursor cursor(&all);
        // One change, laid out once: each stand-in is a piece of its own.
        cursor.beginEditBlock();
        RichTextDocument::insertExactText(cursor, RichTextDocument::fromUtf8(text), QTextCharFormat());
        cursor.endEditBlock();
        all.setUndoRedoEnabled(undo);
    });
    setTextCursor(QTextCursor(&all));
}

void ToolInput::insertExactly(const QString& text) {
    m_wrap->beforeInserting(text);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    RichTextDocument::insertExactText(cursor, text, QTextCharFormat());
    cursor.endEditBlock();
    // A drop is inserted inside Qt's own edit block, where the lines of the text changed are not
    // laid out yet: scrolling to the caret then reads a line that is not there. Qt's drop moves
    // the caret past what it inserted and scrolls to it once its edit block ends.
    if (m_dropping)
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ToolInput::dropEvent(QDropEvent* event) {
    m_dropping = true;
    QPlainTextEdit::dropEvent(event);
    m_dropping = false;
}

bool ToolInput::exceeds(const QString& incoming, bool replacingSelection) const {
    if (!m_limitBytes)
        return false;
    const QTextDocument& all = *document();
    // A UTF-16 unit is at most three UTF-8 bytes: far enough below the limit, nothing to count.
    if (3 * static_cast<std::size_t>(all.characterCount() + incoming.size()) <= *m_limitBytes)
        return false;
    const QTextCursor cursor = textCursor();
    const auto bytes = [&all](int from, int to) {
        return static_cast<std::size_t>(RichTextDocument::plainText(all, from, to).toUtf8().size());
    };
    return PasteLimit::passes(*m_limitBytes, bytes(0, all.characterCount()),
                              replacingSelection ? bytes(cursor.selectionStart(), cursor.selectionEnd()) : 0,
                              static_cast<std::size_t>(incoming.toUtf8().size()));
}

bool ToolInput::refuses(const QString& incoming) {
    if (!exceeds(incoming, true))
        return false;
    if (onRefused)
        onRefused();
    return true;
}

void ToolInput::keyPressEvent(QKeyEvent* event) {
    using namespace tool_input_detail;
    const QString typed = event->text();
    const bool lineKey = ReturnKey::is(*event);
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Every key Qt would type text for is judged here, a joiner or a prefix as any letter: left to
    // Qt, it would be a step of its own and the cut another, which undo would take back alone.
    const bool writes = !isReadOnly() && ((!command && (lineKey || needsStandIns(typed))) ||
                                          DocumentMarkLimit::typesText(*event));
    if (!writes) {
        // A single Delete or Backspace that would join characters past the marks limit is made in
        // one step with its cut.
        if (const auto deleted =
                isReadOnly() ? std::nullopt : DocumentMarkLimit::deletedByKey(textCursor(), *event);
            deleted && DocumentMarkLimit::deleting(*document(), deleted->first, deleted->second) ==
                           DocumentMarkLimit::Edit::asOneStep) {
            QTextCursor removal = textCursor();
            removal.setPosition(deleted->first);
            removal.setPosition(deleted->second, QTextCursor::KeepAnchor);
            removal.removeSelectedText();
            setTextCursor(removal);
            ensureCursorVisible();
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Return starts a line (Shift+Return with a line separator); any other key writes its text.
    const QString written = !lineKey                                         ? typed
                            : event->modifiers().testFlag(Qt::ShiftModifier) ? QString(QChar::LineSeparator)
                                                                             : QStringLiteral("\n");
    if (refuses(written)) {
        event->accept();
        return;
    }
    // A character the document would rewrite goes in as it is; Return and Enter start a line as
    // ever.
    if (!lineKey && needsStandIns(typed)) {
        insertExactly(typed);
        event->accept();
        return;
    }
    // What is typed never takes the mark of a stand-in before it.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // One step to undo; the editor handles no key while the block is open, since its layout
        // of the document is stale until the block closes.
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.setCharFormat(QTextCharFormat());
        if (lineKey)
            cursor.insertBlock();
        else
            cursor.insertText(typed);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // A character that would leave one past the marks limit is typed in one step with its cut,
    // or not at all.
    if (!lineKey) {
        switch (DocumentMarkLimit::typing(*document(), cursor.position(), typed)) {
        case DocumentMarkLimit::Edit::none:
            event->accept();
            return;
        case DocumentMarkLimit::Edit::asOneStep:
            insertExactly(typed);
            event->accept();
            return;
        case DocumentMarkLimit::Edit::asQtDoes:
            break;
        }
    }
    if (typesInStandIn(*this)) {
        cursor.setCharFormat(QTextCharFormat());
        setTextCursor(cursor);
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool ToolInput::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void ToolInput::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly())
        return;
    const QString pasted = source->text();
    if (refuses(pasted))
        return;
    // Each character keeps the marks limit, counted with those it joins, as the document changes.
    insertExactly(pasted);
}

QMimeData* ToolInput::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    auto* copied = new QMimeData;
    copied->setText(
        RichTextDocument::plainText(*document(), selection.selectionStart(), selection.selectionEnd()));
    return copied;
}

} // namespace quillbrook
