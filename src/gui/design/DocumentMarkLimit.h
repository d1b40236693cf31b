#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QTextCursor;
class QTextDocument;
class QWidget;

namespace quillbrook {

// An editor's document keeps every character within the marks limit (`MarkLimit`) whichever way
// text reaches it: typed, pasted, dropped, committed by an input method, or joined by a deletion.
// The rule stands where every way ends, the document's change: the characters the change touches
// are cut as it ends, before it is laid out, inside the change's own undo step, so one undo takes
// back the change and its cut together and redo brings both. Only the characters around the
// change are read, so a key costs the same in a long text as in a short one. Undo and redo are
// never cut: each brings back a text that kept the limit, exactly, and the steps left stay.
//
// Qt records a typed character or a single Delete or Backspace outside any edit block (merged
// with the ones before), and a cut can join no such step. An editor asks `typing` and `deleting`
// before letting Qt make those edits, and makes one that would leave a character past the limit
// inside an edit block instead, which the cut joins.
class DocumentMarkLimit {
public:
    DocumentMarkLimit() = delete;

    // To be called from the document's contentsChange: cuts the characters around the `added`
    // units at `position`, joined to the edit that just ended. `owner`, the editor, tells
    // accessibility what went, as Qt told it what came. The stretches removed, [from, to) in the
    // order they went: Qt reports no change made inside its report of one, so whoever follows the
    // document's changes follows these too (a cut can leave the text as long as it was).
    static std::vector<std::pair<int, int>> keep(QTextDocument& document, int position, int added,
                                                 QWidget* owner);

    // How an editor makes an edit at a caret without a selection.
    enum class Edit {
        // Qt's own way: nothing passes the limit.
        asQtDoes,
        // Inside an edit block, which the cut joins.
        asOneStep,
        // Not at all: the cut would take all of it.
        none,
    };
    // Typing `text` at `position`.
    static Edit typing(const QTextDocument& document, int position, const QString& text);
    // Deleting [from, to), which joins what stands on either side. One step when it takes more
    // than one unit: Qt would record the removal of each piece of its text store apart, and undo
    // would bring them back one at a time, through texts that never were.
    static Edit deleting(const QTextDocument& document, int from, int to);
    // Whether Qt types the key's text, as its editors judge input: a printable character, and a
    // format character (a joiner, a prefix), a private-use one or a surrogate pair, none of which
    // is printable. An editor asks `typing` for each such key.
    static bool typesText(const QKeyEvent& event);
    // What Delete or Backspace (as Qt reads them) removes at a caret without a selection: the
    // character after it, or the scalar before it (a line break at either end of a line).
    static std::optional<std::pair<int, int>> deletedByKey(const QTextCursor& caret, const QKeyEvent& event);
};

} // namespace quillbrook
