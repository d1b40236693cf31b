#pragma once

#include <QObject>
#include <QStringView>

#include <functional>
#include <string_view>

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

namespace quillbrook {

// Qt lays out a paragraph by looking ahead for the end of each word before placing it, so a
// "word" of hundreds of kilobytes (a pasted blob, words joined by no-break spaces) costs time in
// the square of its length. While an editor's text holds a run of more than kLongRun UTF-16 units
// without a place where Qt's line breaking may break the line, its lines break anywhere instead
// of at word boundaries.
//
// The wrap follows every change of the document before the change is laid out: a long run that
// comes in, typed, pasted, or formed by a deletion joining two runs, switches at once; one that
// goes is looked for again on the next turn of the event loop, so the editor never breaks at
// words while a long run is still laid out. An owner that replaces the whole text does it through
// `replace`, so the new text is laid out once in its mode and the old one never in the slow one.
class LongRunWrap : public QObject {
public:
    static constexpr qsizetype kLongRun = 4000;

    explicit LongRunWrap(QTextEdit* editor);
    explicit LongRunWrap(QPlainTextEdit* editor);

    bool breaksAnywhere() const { return m_breakAnywhere; }
    // Replaces the whole text with `utf8` by calling `fill`: anywhere from the start when the new
    // text needs it, and after, the mode of what the document holds.
    void replace(std::string_view utf8, const std::function<void()>& fill);
    // `text` is about to be inserted.
    void beforeInserting(QStringView text);

    // Whether `text` holds a run of more than `longest` UTF-16 units, touching [from, to), where
    // Qt's line breaking finds no break opportunity (a no-break space is none).
    static bool hasLongRun(QStringView text, qsizetype from, qsizetype to, qsizetype longest = kLongRun);
    static bool hasLongRun(std::string_view utf8, qsizetype longest = kLongRun);
    // The same for the blocks of a document that [from, to) touches.
    static bool hasLongRun(const QTextDocument& document, int from, int to, qsizetype longest = kLongRun);

private:
    LongRunWrap(QObject* editor, QTextDocument* document, std::function<void(bool)> apply);
    void setBreakAnywhere(bool anywhere);
    void follow(int position, int removed, int added);

    QTextDocument* m_document;
    std::function<void(bool)> m_apply;
    bool m_breakAnywhere = false;
    bool m_checkScheduled = false;
    bool m_replacing = false;
};

} // namespace quillbrook
