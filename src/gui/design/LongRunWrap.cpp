#include "gui/design/LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextBlock>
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

void LongRunWrap::beforeReplacing(std::string_view utf8) {
    setBreakAnywhere(hasLongRun(utf8));
}

void LongRunWrap::beforeInserting(std::string_view utf8) {
    if (hasLongRun(utf8))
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
        if (added > 0 && hasLongRun(*m_document, position, position + added))
            setBreakAnywhere(true);
        return;
    }
    if (removed == 0 || m_checkScheduled)
        return;
    // The long run may be gone: look for one once the edits of this turn are done.
    m_checkScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_checkScheduled = false;
        setBreakAnywhere(hasLongRun(*m_document, 0, m_document->characterCount()));
    });
}

bool LongRunWrap::hasLongRun(std::string_view utf8, std::size_t longest) {
    std::size_t run = 0;
    for (const char c : utf8) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            run = 0;
        } else if (++run > longest) {
            return true;
        }
    }
    return false;
}

bool LongRunWrap::hasLongRun(const QTextDocument& document, int from, int to, std::size_t longest) {
    const auto limit = static_cast<qsizetype>(longest);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const QString text = block.text();
        qsizetype start = std::max<qsizetype>(0, from - block.position());
        qsizetype end = std::min<qsizetype>(text.size(), to - block.position());
        while (start > 0 && !text.at(start - 1).isSpace() && end - start <= limit)
            --start;
        qsizetype run = 0;
        for (qsizetype i = start; i < text.size(); ++i) {
            if (text.at(i).isSpace()) {
                if (i >= end)
                    break;
                run = 0;
            } else if (++run > limit) {
                return true;
            }
        }
    }
    return false;
}

} // namespace quillbrook
