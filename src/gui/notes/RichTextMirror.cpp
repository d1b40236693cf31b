#include "gui/notes/RichTextMirror.h"

#include "core/text/Utf8.h"
#include "gui/notes/RichTextDocument.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace quillbrook {

void RichTextMirror::follow(int position, int removed, int added) {
    if (!m_change) {
        m_change = Change{position, removed, added};
        return;
    }
    // Two changes in a row as one: the stretch of the text between them that either touched, as the
    // first left it, reaches back to the kept text and on to the document's.
    const Change first = *m_change;
    const int low = std::min(first.from, position);
    const int high = std::max(first.from + first.added, position + removed);
    m_change = Change{low, high - first.added + first.removed - low, high - removed + added - low};
}

void RichTextMirror::reread() {
    m_text.reset();
    m_change.reset();
}

void RichTextMirror::reset(RichText text) {
    m_units = static_cast<std::size_t>(std::max(0, m_document.characterCount() - 1));
    m_change.reset();
    // A text of another length than the document's is not what it holds: it is read instead.
    if (utf16Length(text.text) == m_units)
        m_text = std::move(text);
    else
        m_text.reset();
}

const RichText& RichTextMirror::text() {
    const int units = std::max(0, m_document.characterCount() - 1);
    if (m_text && m_change) {
        Change change = *m_change;
        // Whole characters: a stretch never starts or ends between the two halves of a pair.
        const auto lowHalf = [this](int position) {
            return m_document.characterAt(position).isLowSurrogate();
        };
        if (change.from > 0 && lowHalf(change.from)) {
            --change.from;
            ++change.removed;
            ++change.added;
        }
        if (change.from + change.added < units && lowHalf(change.from + change.added)) {
            ++change.removed;
            ++change.added;
        }
        // The separator that ends the document's last block is no character of its text.
        const auto kept = static_cast<int>(m_units);
        const int from = std::clamp(change.from, 0, kept);
        const int removedEnd = std::clamp(change.from + change.removed, from, kept);
        const int addedEnd = std::clamp(change.from + change.added, from, units);
        if (kept - (removedEnd - from) + (addedEnd - from) == units) {
            m_text = m_text->replaced(static_cast<std::size_t>(from), static_cast<std::size_t>(removedEnd),
                                      RichTextDocument::read(m_document, from, addedEnd));
            m_units = static_cast<std::size_t>(units);
        } else {
            m_text.reset();
        }
    }
    m_change.reset();
    if (m_text && m_units != static_cast<std::size_t>(units))
        m_text.reset();
    if (!m_text) {
        m_text = RichTextDocument::read(m_document);
        m_units = static_cast<std::size_t>(units);
    }
    return *m_text;
}

} // namespace quillbrook
