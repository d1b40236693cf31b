#include "gui/notes/RichTextEditor.h"

#include "core/base/FreedMemory.h"
#include "core/notes/LineFormatting.h"
#include "core/notes/NoteFormatting.h"
#include "core/notes/RichTextCodec.h"
#include "core/notes/TextColor.h"
#include "core/text/PasteLimit.h"
#include "gui/design/DocumentMarkLimit.h"
#include "gui/design/DropLimit.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/notes/FormattingCommands.h"
#include "gui/notes/NamedColorLayer.h"
#include "gui/notes/RichTextDocument.h"

#include <QAbstractUndoItem>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {
namespace rich_text_editor_detail {

// A document that never loads a resource: pasted HTML naming images or files reads no file and
// no network.
class ResourceFreeDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Pasted HTML past this many characters hands the memory of its parse back once it is read.
constexpr qsizetype kLargeHtml = qsizetype{1} << 20;

bool isKept(char16_t unit) {
    // The object replacement character of images and the frame edges of tables never enter a note
    // from a paste.
    return unit != 0xFFFC && unit != 0xFDD0 && unit != 0xFDD1;
}

QString keptText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isKept(c.unicode()))
            out.append(c);
    }
    return out;
}

// Removes the characters a paste never brings from the document, last first.
void removeUnkept(QTextDocument& document) {
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (!isKept(text.at(i).unicode()) || fragment.charFormat().isImageFormat())
                    positions.push_back(fragment.position() + static_cast<int>(i));
            }
        }
    }
    QTextCursor cursor(&document);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        cursor.setPosition(*it);
        cursor.setPosition(*it + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

// A link comes in the colour of the page it was copied from (pure blue where the page names
// none), fixed for one appearance: it takes the notes' blue instead, which follows the appearance
// as every named colour does.
void colorLinks(QTextDocument& document) {
    std::vector<std::pair<int, int>> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment();
                fragment.isValid() && fragment.charFormat().isAnchor())
                links.emplace_back(fragment.position(), fragment.position() + fragment.length());
    QTextCharFormat blue;
    blue.setProperty(RichTextDocument::foregroundNameProperty, QString::fromUtf8(rawValue(NamedColor::blue)));
    blue.setProperty(RichTextDocument::foregroundAlphaProperty, 1.0);
    QTextCursor cursor(&document);
    for (const auto& [from, to] : links) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(blue);
    }
}

TextKey tooManyLines() {
    return TextKey("This note would have too many lines to show. Keep it under 25,000 lines.");
}

TextKey tooManyStyles() {
    return TextKey("This note has too many different styles to keep. Clear the formatting of part of it.");
}

TextKey pastedPlain() {
    return TextKey("A pasted paragraph had too many styles to keep, so it came in as plain text.");
}

// Lets go of the laid-out lines of the paragraphs [from, to) touches: Qt updates a paragraph's lines
// at every formatting run it inserts or removes there, so an edit of many runs costs their number
// times the lines; without them it costs one layout of the result, after the edit.
void releaseLines(QTextDocument& document, int from, int to) {
    const QTextBlock last = document.findBlock(to);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        block.layout()->clearLayout();
        if (block == last)
            break;
    }
}

// The units of the paragraphs [from, to) touches.
int paragraphsLength(const QTextDocument& document, int from, int to) {
    const QTextBlock first = document.findBlock(from);
    const QTextBlock last = document.findBlock(to);
    return last.position() + last.length() - first.position();
}

// The paragraphs of the long edits in a document's undo history, by the first command of their
// step, for redo to find those of the step it repeats.
using LayoutReleases = std::map<int, std::pair<int, int>>;

// The last part of an edit's step in the undo history: undoing the edit lets go of the lines of
// the paragraphs it left (`after`) first, as the edit let go of those it found; redoing it finds
// those it found (`before`) through `LayoutReleases`, since Qt redoes a step from its first part.
class LayoutRelease : public QAbstractUndoItem {
public:
    LayoutRelease(QTextDocument& document, std::shared_ptr<LayoutReleases> releases, int firstStep,
                  std::pair<int, int> before, std::pair<int, int> after)
        : m_document(document), m_releases(std::move(releases)), m_firstStep(firstStep), m_after(after) {
        (*m_releases)[firstStep] = before;
    }
    // Qt drops the step (a new edit after an undo, a note filled anew, the document gone).
    ~LayoutRelease() override { m_releases->erase(m_firstStep); }
    LayoutRelease(const LayoutRelease&) = delete;
    LayoutRelease& operator=(const LayoutRelease&) = delete;

    void undo() override { releaseLines(m_document, m_after.first, m_after.second); }
    void redo() override {}

private:
    QTextDocument& m_document;
    std::shared_ptr<LayoutReleases> m_releases;
    int m_firstStep;
    std::pair<int, int> m_after;
};

// Whether Qt's editor removes or replaces the selection at this key: a deletion, a cut, a line
// break or a typed character.
bool editsSelection(const QKeyEvent& event) {
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Delete, QKeySequence::Cut, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
          QKeySequence::InsertParagraphSeparator, QKeySequence::InsertLineSeparator}) {
        if (event.matches(key))
            return true;
    }
    if (event.key() == Qt::Key_Backspace)
        return true;
    const QString text = event.text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t');
}

// A copy of a note's selection: Qt's plain text and HTML of it, made when asked for, and the
// selection's styles as the note stores them (RichTextEditor::noteMimeType).
class NoteMimeData : public QMimeData {
public:
    NoteMimeData(std::unique_ptr<QMimeData> qt, QByteArray note)
        : m_qt(std::move(qt)), m_note(std::move(note)) {}

    QStringList formats() const override {
        QStringList out = m_qt->formats();
        out.append(RichTextEditor::noteMimeType());
        return out;
    }
    bool hasFormat(const QString& type) const override {
        return type == RichTextEditor::noteMimeType() || m_qt->hasFormat(type);
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        if (type == RichTextEditor::noteMimeType())
            return m_note;
        return m_qt->data(type);
    }

private:
    std::unique_ptr<QMimeData> m_qt;
    QByteArray m_note;
};

// The formatting runs the paragraphs at the ends of [from, to) keep before and after it.
std::pair<std::size_t, std::size_t> runsAround(const QTextDocument& document, int from, int to) {
    std::size_t before = 0;
    for (auto it = document.findBlock(from).begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid() && it.fragment().position() < from)
            ++before;
    }
    std::size_t after = 0;
    for (auto it = document.findBlock(to).begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && fragment.position() + fragment.length() > to)
            ++after;
    }
    return {before, after};
}

// Qt reads a line break inside a pasted paragraph (<br>, as between the lines of copied code) as
// U+2028, which keeps the lines in one paragraph; a paste takes it for a paragraph break, as
// typed with Return. Qt lays a paragraph out whole at every change of it, and changes each
// formatting run of a paragraph at that cost, so the runs of the whole paste in one paragraph
// would make every later edit of it cost their number times its lines.
void breakParagraphs(std::string& text) {
    constexpr std::string_view kLineSeparator = "\u2028";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(kLineSeparator); at != std::string::npos;
         at = text.find(kLineSeparator, from)) {
        out.append(text, from, at - from).push_back('\n');
        from = at + kLineSeparator.size();
    }
    if (from == 0)
        return;
    out.append(text, from);
    text = std::move(out);
}

} // namespace rich_text_editor_detail

RichTextEditor::RichTextEditor(QWidget* parent)
    : QTextEdit(parent), m_mirror(*document()), m_colors(new NamedColorLayer(this)),
      m_filledFor(ViewColors::appearance(this)), m_wrap(new LongRunWrap(this)),
      m_releases(std::make_shared<rich_text_editor_detail::LayoutReleases>()) {
    setAcceptRichText(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on, as everywhere in the panel; a note's text never takes a typed tab.
    setTabChangesFocus(true);
    setUndoRedoEnabled(true);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    setViewportMargins(4, 6, 4, 6);
    setCurrentCharFormat(defaultFormat(ViewColors::appearance(this)));
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_filling)
            writeBack();
    });
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        ++m_contentChanges;
        if (m_filling)
            return;
        // What the user changes is read back where it changed (a fill reads the whole text anew),
        // before the marks limit's cut, which changes the document again and is followed in turn.
        m_mirror.follow(position, removed, added);
        // Every way text comes in ends here. The cut is followed as it goes: Qt reports no change
        // made while it reports this one.
        for (const auto& [from, to] : DocumentMarkLimit::keep(*document(), position, added, this))
            m_mirror.follow(from, to - from, 0);
    });
    new DropLimit(
        viewport(),
        [this](const QMimeData& source) {
            m_dropRefusal = dragRefusal(source);
            return m_dropRefusal.has_value();
        },
        [this] {
            if (onRefused && m_dropRefusal)
                onRefused(*m_dropRefusal);
        });
}

const QString& RichTextEditor::noteMimeType() {
    static const QString type = QStringLiteral("application/x-quillbrook-note");
    return type;
}

void RichTextEditor::setLimit(std::size_t bytes, const TextKey& message) {
    m_limitBytes = bytes;
    m_limitMessage = message;
}

void RichTextEditor::setFormattingLimit(std::size_t bytes, const TextKey& message) {
    m_formattingLimitBytes = bytes;
    m_formattingLimitMessage = message;
}

std::optional<TextKey> RichTextEditor::pasteRefusal(const RichText& piece, int from, int to) const {
    // The text the paste would leave, as the write after it reads the document.
    const RichText& before = m_mirror.text();
    const RichText after =
        before.replaced(static_cast<std::size_t>(from), static_cast<std::size_t>(to), piece);
    // A note already past the lines limit (stored before it, or imported) still takes a paste that
    // adds no line.
    if (const std::size_t lines = RichTextDocument::lineCount(after.text);
        lines > kMostPastedLines && lines > RichTextDocument::lineCount(before.text))
        return rich_text_editor_detail::tooManyLines();
    if (after.styles.size() > RichTextCodec::kMaximumStyles)
        return rich_text_editor_detail::tooManyStyles();
    if (m_formattingLimitBytes) {
        if (const auto blob = NoteFormatting::encode(after); blob && blob->size() > *m_formattingLimitBytes)
            return m_formattingLimitMessage;
    }
    return std::nullopt;
}

bool RichTextEditor::exceedsLimit(std::size_t pastedBytes, int from, int to) const {
    if (!m_limitBytes)
        return false;
    const std::size_t current = m_applied ? m_applied->plain.size() : 0;
    const std::size_t replaced =
        static_cast<std::size_t>(RichTextDocument::plainText(*document(), from, to).toUtf8().size());
    return PasteLimit::passes(*m_limitBytes, current, replaced, pastedBytes);
}

QTextCharFormat RichTextEditor::defaultFormat(Appearance appearance) {
    return RichTextDocument::charFormat(TextStyle::fallback(), appearance);
}

QTextCharFormat RichTextEditor::monospacedFormat(Appearance appearance) {
    TextStyle style = TextStyle::fallback();
    style.font = FontRole::monospaced;
    style.pointSize = 12.5;
    return RichTextDocument::charFormat(style, appearance);
}

void RichTextEditor::apply(const std::string& plain, const std::optional<std::string>& formatting) {
    if (m_writing || m_applyScheduled) {
        // Never re-enter the view while it writes: the latest pair goes in on the next turn.
        m_pending = Pair{plain, formatting};
        applyLater();
        return;
    }
    if (m_applied && m_applied->formatting == formatting &&
        NoteFormatting::canonicallyEquivalent(m_applied->plain, plain))
        return;
    fillView(Pair{plain, formatting});
}

void RichTextEditor::applyLater() {
    if (m_applyScheduled)
        return;
    m_applyScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_applyScheduled = false;
        if (auto pending = std::exchange(m_pending, std::nullopt))
            apply(pending->plain, pending->formatting);
    });
}

void RichTextEditor::fillView(const Pair& pair) {
    const Appearance appearance = ViewColors::appearance(this);
    // A stored body is shown with every character within the marks limit, each kept character
    // in its own style, as a paste is cut: one letter of thousands of marks would be shaped at
    // every layout. The stored pair changes only when the user edits.
    RichText shown = NoteFormatting::decode(pair.formatting, pair.plain).insertedAfter({});
    const bool code = m_monospaced && !pair.formatting;
    if (code) {
        TextStyle style = TextStyle::fallback();
        style.font = FontRole::monospaced;
        style.pointSize = 12.5;
        shown.styles.assign(1, style);
        for (StyleRun& run : shown.runs)
            run.style = 0;
    }
    // Laid out in the right mode from the start, and the old text never in the slow one.
    m_filling = true;
    m_wrap->replace(shown.text, [&] {
        // The new content's colours are the appearance's own.
        m_colors->clear();
        RichTextDocument::fill(*document(), shown, appearance);
    });
    m_filledFor = appearance;
    m_filling = false;
    // Known now, as the view opens, so the first key costs what every later one does: what was put
    // in, when the document reads it back as it is, else read.
    if (std::optional<RichText> filled = RichTextDocument::readAfterFill(shown, appearance)) {
        m_mirror.reset(std::move(*filled));
    } else {
        m_mirror.reread();
        m_mirror.text();
    }
    QTextCursor start(document());
    setTextCursor(start);
    setCurrentCharFormat(code ? monospacedFormat(appearance) : defaultFormat(appearance));
    m_applied = pair;
}

void RichTextEditor::writeBack() {
    const RichText& text = m_mirror.text();
    if (text.styles.size() > RichTextCodec::kMaximumStyles) {
        // A blob of this text could not be read back: keep the stored pair and say why.
        if (onRefused)
            onRefused(rich_text_editor_detail::tooManyStyles());
        if (m_applied) {
            m_pending = m_applied;
            m_applied.reset();
            applyLater();
        }
        return;
    }
    Pair written{text.text, NoteFormatting::encode(text)};
    m_applied = written;
    if (!onWrite)
        return;
    m_writing = true;
    onWrite(written.plain, written.formatting);
    m_writing = false;
}

void RichTextEditor::editReleased(int from, int to, const std::function<void()>& edit) {
    using namespace rich_text_editor_detail;
    QTextDocument& all = *document();
    const int start = all.findBlock(from).position();
    const int end = start + paragraphsLength(all, from, to);
    const bool longBefore = end - start > kLongParagraph;
    releaseLines(all, from, to);
    const int firstStep = all.availableUndoSteps();
    const int length = all.characterCount();
    const std::size_t changes = m_contentChanges;
    edit();
    // An edit lays out again what it changed; one that changed nothing leaves the lines to redo.
    if (m_contentChanges == changes) {
        all.markContentsDirty(start, end - start);
        return;
    }
    // What the edit left of [from, to).
    const int after = std::clamp(to + all.characterCount() - length, from, all.characterCount() - 1);
    const bool longAfter = paragraphsLength(all, from, after) > kLongParagraph;
    const bool fixedLines = all.begin().blockFormat().lineHeightType() == QTextBlockFormat::FixedHeight;
    if (!fixedLines && !longBefore && !longAfter)
        return;
    // In the same step: lines of the fixed height of a note of too many lines take their own again
    // once the edit left few enough; undo and redo of a long paragraph's edit find it released.
    m_filling = true;
    QTextCursor step(&all);
    step.joinPreviousEditBlock();
    if (fixedLines)
        RichTextDocument::fitLineHeight(all, RichTextDocument::lineCount(m_mirror.text().text));
    if (longBefore || longAfter)
        all.appendUndoItem(new LayoutRelease(all, m_releases, firstStep, {from, longBefore ? to : from},
                                             {from, longAfter ? after : from}));
    step.endEditBlock();
    m_filling = false;
}

void RichTextEditor::redoReleased() {
    const auto found = m_releases->find(document()->availableUndoSteps());
    if (found != m_releases->end())
        rich_text_editor_detail::releaseLines(*document(), found->second.first, found->second.second);
    redo();
}

QMenu* RichTextEditor::contextMenu(const QPoint& position) {
    QMenu* menu = createStandardContextMenu(position);
    // Cut and Delete remove the selection through editReleased, as the keys that do the same.
    for (const bool cuts : {true, false}) {
        auto* action =
            menu->findChild<QAction*>(cuts ? QStringLiteral("edit-cut") : QStringLiteral("edit-delete"));
        if (action == nullptr)
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, cuts] {
            const QTextCursor cursor = textCursor();
            if (isReadOnly() || !cursor.hasSelection())
                return;
            editReleased(cursor.selectionStart(), cursor.selectionEnd(), [this, cuts] {
                if (cuts) {
                    cut();
                    return;
                }
                QTextCursor removal = textCursor();
                removal.removeSelectedText();
                setTextCursor(removal);
            });
        });
    }
    if (auto* redoes = menu->findChild<QAction*>(QStringLiteral("edit-redo"))) {
        QObject::disconnect(redoes, &QAction::triggered, nullptr, nullptr);
        connect(redoes, &QAction::triggered, this, [this] {
            if (!isReadOnly())
                redoReleased();
        });
    }
    return menu;
}

void RichTextEditor::contextMenuEvent(QContextMenuEvent* event) {
    // Shown without a loop of its own, as every menu of the panel; it goes when it closes.
    QMenu* menu = contextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void RichTextEditor::insertPlainPiece(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    RichTextDocument::insertText(cursor, text, currentCharFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

bool RichTextEditor::continueList() {
    QTextCursor cursor = textCursor();
    if (isReadOnly() || cursor.hasSelection())
        return false;
    const QTextBlock block = cursor.block();
    const int start = block.position();
    const int end = start + block.length() - 1;
    // A marker or a number is short: the head of the line is enough to know the item.
    constexpr int kHead = 48;
    const QString head = RichTextDocument::plainText(*document(), start, std::min(end, start + kHead));
    const std::string headText = head.toStdString();
    const auto item = LineFormatting::listItem(headText);
    if (!item)
        return false;
    const auto prefix =
        static_cast<int>(RichTextDocument::fromUtf8(headText.substr(0, item->prefixBytes)).size());
    if (cursor.position() - start < prefix)
        return false;
    cursor.beginEditBlock();
    if (end - start == prefix) {
        // Return on an empty item ends the list: the marker goes, the line stays.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        const QTextCharFormat format = currentCharFormat();
        cursor.insertBlock(cursor.blockFormat(), format);
        RichTextDocument::insertText(cursor, RichTextDocument::fromUtf8(item->next), format);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void RichTextEditor::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && ReturnKey::is(*event) && continueList())
        return;
    // Ctrl+Tab and Ctrl+Shift+Tab move on too, as in Qt's editors, and type nothing.
    if (event->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
        QWidget::focusNextPrevChild(true);
        return;
    }
    if (event->key() == Qt::Key_Backtab && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        QWidget::focusNextPrevChild(false);
        return;
    }
    if (event->key() == Qt::Key_F10 && modifiers == Qt::AltModifier && onFormattingBar) {
        onFormattingBar();
        return;
    }
    if (modifiers == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_B:
            FormattingCommands::toggle(*this, FormattingCommands::Toggle::bold);
            return;
        case Qt::Key_I:
            FormattingCommands::toggle(*this, FormattingCommands::Toggle::italic);
            return;
        case Qt::Key_U:
            FormattingCommands::toggle(*this, FormattingCommands::Toggle::underline);
            return;
        case Qt::Key_F:
            if (onFind)
                onFind();
            return;
        default:
            break;
        }
    }
    if (!isReadOnly() && event->matches(QKeySequence::Redo)) {
        redoReleased();
        return;
    }
    const QTextCursor cursor = textCursor();
    if (!isReadOnly() && cursor.hasSelection() && rich_text_editor_detail::editsSelection(*event)) {
        editReleased(cursor.selectionStart(), cursor.selectionEnd(), [&] { keyPressEdit(event); });
        return;
    }
    keyPressEdit(event);
}

void RichTextEditor::keyPressEdit(QKeyEvent* event) {
    const QString text = event->text();
    if (!isReadOnly() && (text.contains(QChar(0xFDD0)) || text.contains(QChar(0xFDD1)))) {
        // A document reads these as the edges of a frame; they are inserted as marked stand-ins.
        insertPlainPiece(text);
        return;
    }
    // A character typed, or a single Delete or Backspace, that would leave a character past the
    // marks limit is made in one step with its cut, or not at all.
    const QTextCursor caret = textCursor();
    if (!isReadOnly() && !caret.hasSelection()) {
        if (const auto deleted = DocumentMarkLimit::deletedByKey(caret, *event)) {
            if (DocumentMarkLimit::deleting(*document(), deleted->first, deleted->second) ==
                DocumentMarkLimit::Edit::asOneStep) {
                QTextCursor removal = caret;
                removal.setPosition(deleted->first);
                removal.setPosition(deleted->second, QTextCursor::KeepAnchor);
                removal.removeSelectedText();
                setTextCursor(removal);
                return;
            }
        } else if (DocumentMarkLimit::typesText(*event)) {
            switch (DocumentMarkLimit::typing(*document(), caret.position(), text)) {
            case DocumentMarkLimit::Edit::none:
                event->accept();
                return;
            case DocumentMarkLimit::Edit::asOneStep:
                insertPlainPiece(text);
                ensureCursorVisible();
                return;
            case DocumentMarkLimit::Edit::asQtDoes:
                break;
            }
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QTextCursor cursor = textCursor();
    const auto commitEdit = [&] {
        if (!isReadOnly() && event->preeditString().isEmpty() &&
            (commit.contains(QChar(0xFDD0)) || commit.contains(QChar(0xFDD1)))) {
            insertPlainPiece(commit);
            event->accept();
            return;
        }
        QTextEdit::inputMethodEvent(event);
    };
    if (!isReadOnly() && cursor.hasSelection() && !commit.isEmpty())
        editReleased(cursor.selectionStart(), cursor.selectionEnd(), commitEdit);
    else
        commitEdit();
}

RichText RichTextEditor::pastedText(const QMimeData& source) {
    using namespace rich_text_editor_detail;
    if (source.hasHtml()) {
        const QString html = source.html();
        RichText pasted;
        {
            ResourceFreeDocument document;
            document.setHtml(html);
            removeUnkept(document);
            colorLinks(document);
            pasted = RichTextDocument::read(document);
        }
        // Qt's parsed document takes some twenty times the HTML's size, all freed by now: without
        // this, one large paste (kept or refused) leaves the process that much larger until it ends.
        if (html.size() > kLargeHtml)
            returnFreedMemory();
        // One unit each, so the runs stay as they are.
        breakParagraphs(pasted.text);
        return pasted;
    }
    if (source.hasText())
        return RichText::plain(keptText(source.text()).toStdString());
    return RichText::plain("");
}

bool RichTextEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source && (source->hasHtml() || source->hasText());
}

RichTextEditor::Insertion RichTextEditor::insertion(const QMimeData& source, int from, int to) const {
    Insertion out;
    // The plain text first, before any work: a paste beyond the owner's limit is refused as it
    // stands (rich text brings its plain text beside it).
    out.plain = source.hasText() ? rich_text_editor_detail::keptText(source.text()) : QString();
    const std::string plainText = out.plain.toStdString();
    if (exceedsLimit(plainText.size(), from, to)) {
        out.refusal = m_limitMessage;
        return out;
    }
    std::optional<RichText> copied;
    if (source.hasFormat(noteMimeType()))
        copied = NoteFormatting::read(source.data(noteMimeType()).toStdString());
    if (copied) {
        // Copied from a note: the styles as the note stores them, which HTML would give as drawn.
        out.rich = std::move(copied);
        if (exceedsLimit(out.rich->text.size(), from, to)) {
            out.refusal = m_limitMessage;
            return out;
        }
    } else if (source.hasHtml()) {
        out.rich = pastedText(source);
        if (exceedsLimit(out.rich->text.size(), from, to)) {
            out.refusal = m_limitMessage;
            return out;
        }
    }
    if (out.rich) {
        // A paragraph of more runs than a paragraph keeps comes in as plain text does.
        const auto [before, after] = rich_text_editor_detail::runsAround(*document(), from, to);
        RichText kept = out.rich->withParagraphRunsAtMost(kMostParagraphRuns, before, after,
                                                          RichTextDocument::style(currentCharFormat()));
        if (kept.runs.size() < out.rich->runs.size())
            out.notice = rich_text_editor_detail::pastedPlain();
        out.rich = std::move(kept);
    }
    // Refused as well, before anything is inserted: a paste whose formatting the owner would refuse
    // (its runs are the work of inserting it), or that would leave more lines than the editor lays
    // out.
    RichText piece;
    if (!out.rich) {
        // Plain text takes the typing attributes.
        piece = RichText::plain(plainText);
        piece.styles.assign(1, RichTextDocument::style(currentCharFormat()));
    }
    out.refusal = pasteRefusal(out.rich ? *out.rich : piece, from, to);
    return out;
}

std::optional<TextKey> RichTextEditor::dragRefusal(const QMimeData& source) const {
    const int at = document()->characterCount() - 1;
    // Plain text, or styles copied from a note: judged whole, as their paste is.
    if (!source.hasHtml() || source.hasFormat(noteMimeType()))
        return insertion(source, at, at).refusal;
    // Qt's parse of HTML costs far more than its bytes, and a drag is judged anew each time it
    // enters: as it passes, only its sizes are judged (its plain text, and its HTML against all
    // the owner keeps, text and formatting together); what it brings is read once, at the drop,
    // where anything else refuses it.
    const QString plain = source.hasText() ? rich_text_editor_detail::keptText(source.text()) : QString();
    if (exceedsLimit(static_cast<std::size_t>(plain.toUtf8().size()), at, at))
        return m_limitMessage;
    if (m_limitBytes) {
        const std::size_t most = *m_limitBytes + m_formattingLimitBytes.value_or(0);
        if (static_cast<std::size_t>(source.data(QStringLiteral("text/html")).size()) > most)
            return m_limitMessage;
    }
    return std::nullopt;
}

void RichTextEditor::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && !isReadOnly())
        insert(*source);
}

bool RichTextEditor::insert(const QMimeData& source) {
    QTextCursor cursor = textCursor();
    const Insertion inserted = insertion(source, cursor.selectionStart(), cursor.selectionEnd());
    if (inserted.refusal) {
        if (onRefused)
            onRefused(*inserted.refusal);
        return false;
    }
    // The wrap mode is set before the lines are let go of: setting it lays the note out again.
    m_wrap->beforeInserting(inserted.rich ? RichTextDocument::fromUtf8(inserted.rich->text) : inserted.plain);
    editReleased(cursor.selectionStart(), cursor.selectionEnd(), [&] {
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        insertPieces(cursor, inserted);
        cursor.endEditBlock();
    });
    setTextCursor(cursor);
    ensureCursorVisible();
    // Said after the write, which takes back what the page said of the edit before.
    if (inserted.notice && onRefused)
        onRefused(*inserted.notice);
    return true;
}

void RichTextEditor::insertPieces(QTextCursor& cursor, const Insertion& inserted) {
    // Each character that goes in keeps the marks limit, counted with those it joins, as the
    // document changes (DocumentMarkLimit).
    if (!inserted.rich) {
        // Plain text takes the typing attributes.
        RichTextDocument::insertText(cursor, inserted.plain, currentCharFormat());
        return;
    }
    const Appearance appearance = ViewColors::appearance(this);
    const RichText& pasted = *inserted.rich;
    const QString all = RichTextDocument::fromUtf8(pasted.text);
    std::vector<QTextCharFormat> formats;
    formats.reserve(pasted.styles.size());
    for (const TextStyle& style : pasted.styles)
        formats.push_back(RichTextDocument::charFormat(style, appearance));
    qsizetype position = 0;
    bool pendingCarriageReturn = false;
    cursor.beginEditBlock();
    for (const StyleRun& run : pasted.runs) {
        RichTextDocument::insertText(cursor, all.mid(position, run.length), formats[run.style],
                                     &pendingCarriageReturn);
        position += run.length;
    }
    cursor.endEditBlock();
}

bool RichTextEditor::moveSelection(const QMimeData& source, int to) {
    QTextCursor selection = textCursor();
    const int from = selection.selectionStart();
    const int end = selection.selectionEnd();
    // Text moved within the note adds nothing: it is judged as if it landed where it was.
    const Insertion moved = insertion(source, from, end);
    if (moved.refusal) {
        if (onRefused)
            onRefused(*moved.refusal);
        return false;
    }
    // Dropped onto itself, it stays.
    if (to >= from && to <= end)
        return true;
    QTextCursor target(document());
    target.setPosition(to);
    m_wrap->beforeInserting(moved.rich ? RichTextDocument::fromUtf8(moved.rich->text) : moved.plain);
    editReleased(std::min(from, to), std::max(end, to), [&] {
        selection.beginEditBlock();
        selection.removeSelectedText();
        insertPieces(target, moved);
        selection.endEditBlock();
    });
    setTextCursor(target);
    ensureCursorVisible();
    return true;
}

QMimeData* RichTextEditor::createMimeDataFromSelection() const {
    std::unique_ptr<QMimeData> qt(QTextEdit::createMimeDataFromSelection());
    const QTextCursor selection = textCursor();
    if (qt == nullptr || !selection.hasSelection())
        return qt.release();
    // The selection's styles as the note stores them: pasted into a note, a size kept beyond the
    // sizes drawn comes back as it was.
    const auto from = static_cast<std::size_t>(selection.selectionStart());
    const auto to = static_cast<std::size_t>(selection.selectionEnd());
    const RichText selected = RichTextDocument::read(*document())
                                  .replaced(to, std::numeric_limits<std::size_t>::max(), {})
                                  .replaced(0, from, {});
    const std::optional<std::string> blob = NoteFormatting::encode(selected);
    if (!blob)
        return qt.release();
    return new rich_text_editor_detail::NoteMimeData(
        std::move(qt), QByteArray(blob->data(), static_cast<qsizetype>(blob->size())));
}

void RichTextEditor::dropEvent(QDropEvent* event) {
    // The drag ends in the editor (its drop caret, its scrolling at the edges) as Qt's drop ends
    // it; the drop lands as a paste there does, moved text in one step, and is answered as it went.
    QDragLeaveEvent leave;
    QTextEdit::dragLeaveEvent(&leave);
    const QMimeData* source = event->mimeData();
    if (source == nullptr || isReadOnly() || !canInsertFromMimeData(source)) {
        event->ignore();
        return;
    }
    const int at = cursorForPosition(event->position().toPoint()).position();
    const bool within = event->source() == viewport() || event->source() == this;
    bool landed = false;
    if (within && event->dropAction() == Qt::MoveAction && textCursor().hasSelection()) {
        landed = moveSelection(*source, at);
    } else {
        QTextCursor cursor = textCursor();
        cursor.setPosition(at);
        setTextCursor(cursor);
        landed = insert(*source);
    }
    if (!landed) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

QVariant RichTextEditor::loadResource(int, const QUrl&) {
    return {};
}

void RichTextEditor::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // Drawn over the document, never written into it: no undo step, no write.
        const Appearance appearance = ViewColors::appearance(this);
        if (appearance != m_filledFor || m_colors->isDrawing()) {
            m_filling = true;
            m_colors->draw(document(), appearance);
            m_filling = false;
        }
    }
}

} // namespace quillbrook
