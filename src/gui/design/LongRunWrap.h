#pragma once

#include <QObject>

#include <cstddef>
#include <functional>
#include <string_view>

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

namespace quillbrook {

// Qt lays out a paragraph by looking ahead for the end of each word before placing it, so a
// "word" of hundreds of kilobytes (a pasted blob without a space) costs time in the square of
// its length. While an editor's text holds a run of more than kLongRunBytes without a space, its
// lines break anywhere instead of at word boundaries.
//
// The wrap follows every change of the document before the change is laid out (a long run that
// comes in switches at once; one that goes is looked for again on the next turn of the event
// loop). An owner that knows the text about to go in says so first, so that text is laid out
// once, in the right mode.
class LongRunWrap : public QObject {
public:
    static constexpr std::size_t kLongRunBytes = 4000;

    explicit LongRunWrap(QTextEdit* editor);
    explicit LongRunWrap(QPlainTextEdit* editor);

    bool breaksAnywhere() const { return m_breakAnywhere; }
    // `utf8` is about to replace the whole text.
    void beforeReplacing(std::string_view utf8);
    // `utf8` is about to be inserted.
    void beforeInserting(std::string_view utf8);

    // Whether the UTF-8 text holds a run of more than `longest` bytes without a space or a line
    // break.
    static bool hasLongRun(std::string_view utf8, std::size_t longest = kLongRunBytes);
    // The same for a piece of a document: the run around [from, to) within its block, grown to
    // both sides until a space, counted in UTF-16 units (at most as many as the bytes).
    static bool hasLongRun(const QTextDocument& document, int from, int to,
                           std::size_t longest = kLongRunBytes);

private:
    LongRunWrap(QObject* editor, QTextDocument* document, std::function<void(bool)> apply);
    void setBreakAnywhere(bool anywhere);
    void follow(int position, int removed, int added);

    QTextDocument* m_document;
    std::function<void(bool)> m_apply;
    bool m_breakAnywhere = false;
    bool m_checkScheduled = false;
};

} // namespace quillbrook
