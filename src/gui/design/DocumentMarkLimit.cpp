#include "gui/design/DocumentMarkLimit.h"

#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace quillbrook {
namespace document_mark_limit_detail {

// Units read on either side of a change: a character within the limit takes at most half of
// them (its scalars, two units each), so the characters on either side are read whole, and what
// a change joins to them.
constexpr int kAround = static_cast<int>(MarkLimit::maxBytes(1));

// The document's units [from, to) as its layout reads them (a line break as U+2029), and where
// they start.
struct Window {
    int from = 0;
    QString text;
};

// The units around [from, to), never starting or ending inside a surrogate pair.
Window around(const QTextDocument& document, int from, int to) {
    const int last = std::max(0, document.characterCount() - 1);
    int start = std::clamp(from - kAround, 0, last);
    int end = std::clamp(to + kAround, start, last);
    if (start > 0 && document.characterAt(start).isLowSurrogate())
        --start;
    if (end > start && end < last && document.characterAt(end - 1).isHighSurrogate())
        ++end;
    // A cursor only reads here; it takes the document as it takes any.
    QTextCursor reader(const_cast<QTextDocument*>(&document));
    reader.setPosition(start);
    reader.setPosition(end, QTextCursor::KeepAnchor);
    return {start, reader.selectedText()};
}

std::size_t utf8Length(QStringView text) {
    return static_cast<std::size_t>(text.toUtf8().size());
}

// Byte stretches of `utf8` as stretches of its UTF-16 units (a scalar past U+FFFF takes two).
std::vector<std::pair<int, int>>
unitStretches(const std::string& utf8, const std::vector<std::pair<std::size_t, std::size_t>>& bytes) {
    std::vector<std::pair<int, int>> units;
    std::size_t offset = 0;
    int unit = 0;
    const auto walkTo = [&](std::size_t to) {
        while (offset < to) {
            const Utf8Scalar scalar = scalarAt(utf8, offset);
            unit += scalar.value > 0xFFFF ? 2 : 1;
            offset += scalar.length;
        }
    };
    for (const auto& [from, to] : bytes) {
        walkTo(from);
        const int start = unit;
        walkTo(to);
        units.emplace_back(start, unit);
    }
    return units;
}

// How an edit at a caret that leaves `text`, whose bytes [changeFrom, changeTo) are the edit's,
// is made.
DocumentMarkLimit::Edit judge(const std::string& text, std::size_t changeFrom, std::size_t changeTo) {
    const auto cut = MarkLimit::excess(text, changeFrom, changeTo);
    if (cut.empty())
        return DocumentMarkLimit::Edit::asQtDoes;
    std::size_t ofTheChange = 0;
    for (const auto& [from, to] : cut) {
        const std::size_t start = std::max(from, changeFrom);
        const std::size_t end = std::min(to, changeTo);
        if (start < end)
            ofTheChange += end - start;
    }
    return changeTo > changeFrom && ofTheChange == changeTo - changeFrom ? DocumentMarkLimit::Edit::none
                                                                         : DocumentMarkLimit::Edit::asOneStep;
}

} // namespace document_mark_limit_detail

std::vector<std::pair<int, int>> DocumentMarkLimit::keep(QTextDocument& document, int position, int added,
                                                         QWidget* owner) {
    using namespace document_mark_limit_detail;
    // A change while steps are left to redo is an undo or a redo (an edit clears them before it is
    // reported): it brings back a text the history holds, which kept the limit. A cut there would
    // be a new edit, which would drop every step left to redo.
    std::vector<std::pair<int, int>> removed;
    if (document.isRedoAvailable())
        return removed;
    const int last = std::max(0, document.characterCount() - 1);
    const int changeFrom = std::clamp(position, 0, last);
    const int changeTo = std::clamp(position + added, changeFrom, last);
    const Window window = around(document, changeFrom, changeTo);
    const std::string text = window.text.toStdString();
    if (!MarkLimit::exceeded(text))
        return removed;
    const QStringView units(window.text);
    const std::size_t from = utf8Length(units.left(changeFrom - window.from));
    const std::size_t to = from + utf8Length(units.mid(changeFrom - window.from, changeTo - changeFrom));
    const std::vector<std::pair<int, int>> cut = unitStretches(text, MarkLimit::excess(text, from, to));
    if (cut.empty())
        return removed;
    QTextCursor cursor(&document);
    // Part of the edit that made the change: one step to undo.
    cursor.joinPreviousEditBlock();
    for (auto stretch = cut.rbegin(); stretch != cut.rend(); ++stretch) {
        cursor.setPosition(window.from + stretch->first);
        cursor.setPosition(window.from + stretch->second, QTextCursor::KeepAnchor);
        const QString gone = cursor.selectedText();
        cursor.removeSelectedText();
        removed.emplace_back(window.from + stretch->first, window.from + stretch->second);
        if (owner != nullptr && QAccessible::isActive()) {
            QAccessibleTextRemoveEvent event(owner, cursor.position(), gone);
            QAccessible::updateAccessibility(&event);
        }
    }
    cursor.endEditBlock();
    return removed;
}

DocumentMarkLimit::Edit DocumentMarkLimit::typing(const QTextDocument& document, int position,
                                                  const QString& text) {
    using namespace document_mark_limit_detail;
    const Window window = around(document, position, position);
    const QStringView units(window.text);
    const QString before = units.left(position - window.from).toString();
    const std::string joined = (before + text + units.mid(position - window.from).toString()).toStdString();
    const std::size_t from = utf8Length(before);
    return judge(joined, from, from + utf8Length(text));
}

DocumentMarkLimit::Edit DocumentMarkLimit::deleting(const QTextDocument& document, int from, int to) {
    using namespace document_mark_limit_detail;
    // Outside an edit block, Qt records the removal of each piece its text store holds apart (text
    // that came in by different edits, whatever its format) as a step of its own, and undo takes
    // them back one at a time: the first alone can join marks to a character that never had them.
    // A character of more than one unit may span such pieces, so its removal is one step.
    if (to - from > 1)
        return Edit::asOneStep;
    const Window window = around(document, from, to);
    const QStringView units(window.text);
    const QString before = units.left(from - window.from).toString();
    const std::string joined = (before + units.mid(to - window.from).toString()).toStdString();
    const std::size_t at = utf8Length(before);
    return judge(joined, at, at);
}

bool DocumentMarkLimit::typesText(const QKeyEvent& event) {
    const QString text = event.text();
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (text.isEmpty() || held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar first = text.at(0);
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

std::optional<std::pair<int, int>> DocumentMarkLimit::deletedByKey(const QTextCursor& caret,
                                                                   const QKeyEvent& event) {
    if (caret.hasSelection())
        return std::nullopt;
    const int position = caret.position();
    if (event.matches(QKeySequence::Delete)) {
        QTextCursor next = caret;
        if (!next.movePosition(QTextCursor::NextCharacter))
            return std::nullopt;
        return std::pair{position, next.position()};
    }
    // Qt takes Backspace, with Shift or without, before any key binding: one scalar goes.
    if (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier) && position > 0) {
        const QTextDocument& document = *caret.document();
        const bool pair = position > 1 && document.characterAt(position - 1).isLowSurrogate() &&
                          document.characterAt(position - 2).isHighSurrogate();
        return std::pair{position - (pair ? 2 : 1), position};
    }
    return std::nullopt;
}

} // namespace quillbrook
