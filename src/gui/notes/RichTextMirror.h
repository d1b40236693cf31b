#pragma once

#include "core/notes/RichText.h"

#include <cstddef>
#include <optional>

class QTextDocument;

namespace quillbrook {

// The rich text a document holds (RichTextDocument::read), kept in step with the document change
// by change, so that reading the text back after an edit costs the edit rather than the note: only
// the characters a change reports are read from the document, and spliced into the text kept.
//
// `follow` takes every change the document reports (QTextDocument::contentsChange); `text` reads
// the characters those changes left. A change the document does not report (made inside another
// handler of that signal) is found by its length, which then no longer agrees with the document's:
// the whole text is read again, as it is after `reread`.
class RichTextMirror {
public:
    explicit RichTextMirror(const QTextDocument& document) : m_document(document) {}

    // The document's characters [position, position + added) took the place of
    // [position, position + removed) of the text it held.
    void follow(int position, int removed, int added);
    // The document's whole content was replaced: it is read whole when next asked for.
    void reread();
    // The document's whole content was replaced by a text that reads back as `text`.
    void reset(RichText text);
    // The document's text and styles, as RichTextDocument::read gives them.
    const RichText& text();

private:
    // A stretch of the text that changed since it was last read: [from, from + removed) of the
    // text kept became [from, from + added) of the document's.
    struct Change {
        int from;
        int removed;
        int added;
    };

    const QTextDocument& m_document;
    std::optional<RichText> m_text;
    // The kept text's length in UTF-16 units, the document's positions.
    std::size_t m_units = 0;
    std::optional<Change> m_change;
};

} // namespace quillbrook
