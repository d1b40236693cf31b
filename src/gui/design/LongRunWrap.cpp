#include "gui/design/LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace quillbrook {
namespace long_run_wrap_detail {

QTextOption::WrapMode modeFor(bool anywhere) {
    return anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace long_run_wrap_detail

LongRunWrap::LongRunWrap(QTextEdit* editor)
    : LongRunWrap(editor, editor->document(), [editor](bool anywhere) {
          editor->setWordWrapMode(long_run_wrap_detail::modeFor(anywhere));
      }) {}

LongRunWrap::LongRunWrap(QPlainTextEdit* editor)
    : LongRunWrap(editor, editor->document(), [editor](bool anywhere) {
          editor->setWordWrapMode(long_run_wrap_detail::modeFor(anywhere));
      }) {}

LongRunWrap::LongRunWrap(QObject* editor, QTextDocument* document, std::function<void(bool)> apply)
    : QObject(editor), m_document(document), m_apply(std::move(apply)) {
    // Emitted before the change is laid out.
    connect(m_document, &QTextDocument::contentsChange, this, &LongRunWrap::follow);
}

void LongRunWrap::replace(std::string_view utf8, const std::function<void()>& fill) {
    // Never back to word breaking while the old text is still laid out: that is the slow path
    // over all of it.
    if (hasLongRun(utf8))
        setBreakAnywhere(true);
    m_replacing = true;
    fill();
    m_replacing = false;
    setBreakAnywhere(hasLongRun(*m_document, 0, m_document->characterCount()));
}

void LongRunWrap::beforeInserting(QStringView text) {
    if (hasLongRun(text, 0, text.size()))
        setBreakAnywhere(true);
}

void LongRunWrap::setBreakAnywhere(bool anywhere) {
    if (anywhere == m_breakAnywhere)
        return;
    m_breakAnywhere = anywhere;
    m_apply(anywhere);
}

void LongRunWrap::follow(int position, int removed, int added) {
    if (!m_breakAnywhere) {
        // What came in may be a long run, and so may two runs that a deletion joined.
        if (hasLongRun(*m_document, position, position + added))
            setBreakAnywhere(true);
        return;
    }
    if (removed == 0 || m_checkScheduled || m_replacing)
        return;
    // The long run may be gone: look for one once the edits of this turn are done.
    m_checkScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_checkScheduled = false;
        setBreakAnywhere(hasLongRun(*m_document, 0, m_document->characterCount()));
    });
}

bool LongRunWrap::hasLongRun(QStringView text, qsizetype from, qsizetype to, qsizetype longest) {
    // Every run touching [from, to) lies within `longest` units on either side, or is longer.
    const qsizetype start = std::clamp<qsizetype>(from - longest - 1, 0, text.size());
    const qsizetype end = std::clamp<qsizetype>(std::max(from, to) + longest + 1, start, text.size());
    // A line feed always ends a run (with it): lines all that short hold no long run.
    bool longLine = false;
    for (qsizetype lineStart = start; !longLine;) {
        const qsizetype lineEnd = text.sliced(0, end).indexOf(u'\n', lineStart);
        longLine = (lineEnd < 0 ? end : lineEnd) - lineStart >= longest;
        if (lineEnd < 0)
            break;
        lineStart = lineEnd + 1;
    }
    if (!longLine)
        return false;
    // Qt's own line breaking: a run is what lies between two of its break opportunities. It is
    // looked for in overlapping pieces, so a text with a long run near its start is not analysed
    // whole: every stretch of `longest + 1` units lies within one piece, whose ends only add
    // breaks.
    const qsizetype piece = 8 * (longest + 1);
    for (qsizetype at = start; end - at > longest; at += piece - (longest + 1)) {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.sliced(at, std::min(piece, end - at)));
        qsizetype last = 0;
        for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
            if (next - last > longest)
                return true;
            last = next;
        }
        if (at + piece >= end)
            break;
    }
    return false;
}

bool LongRunWrap::hasLongRun(std::string_view utf8, qsizetype longest) {
    // Never more units than bytes, and a line feed always ends a run (with it): a text whose lines
    // are all that short has no long run, and needs no analysis.
    const auto most = static_cast<std::size_t>(longest);
    bool longLine = false;
    for (std::size_t lineStart = 0; !longLine;) {
        const std::size_t end = utf8.find('\n', lineStart);
        longLine = (end == std::string_view::npos ? utf8.size() : end) - lineStart >= most;
        if (end == std::string_view::npos)
            break;
        lineStart = end + 1;
    }
    if (!longLine)
        return false;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return hasLongRun(text, 0, text.size(), longest);
}

bool LongRunWrap::hasLongRun(const QTextDocument& document, int from, int to, qsizetype longest) {
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.length() <= longest)
            continue;
        const QString text = block.text();
        const qsizetype start = std::clamp<qsizetype>(from - block.position(), 0, text.size());
        const qsizetype end = std::clamp<qsizetype>(to - block.position(), start, text.size());
        if (hasLongRun(text, start, end, longest))
            return true;
    }
    return false;
}

} // namespace quillbrook
