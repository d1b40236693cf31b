/*
 * Lays colours over a document's text without editing it. `draw` sets the appearance and
 * rehighlights; `highlightBlock` then goes through a block's fragments, works out an overlay once
 * per stored format and reuses it from `m_overlays`.
 */
#include "gui/notes/NamedColorLayer.h"

#include "gui/notes/RichTextDocument.h"

#include <QTextBlock>
#include <QTextDocument>

namespace quillbrook {

NamedColorLayer::NamedColorLayer(QObject* parent) : QSyntaxHighlighter(parent) {}

void NamedColorLayer::draw(QTextDocument* target, Appearance appearance) {
    m_appearance = appearance;
    // Overlays are keyed by format index alone, which means something only within one document,
    // and hold colours for one appearance; both may change here.
    m_overlays.clear();
    if (document() != target)
        setDocument(target);
    // At once, rather than on the next turn of the event loop.
    rehighlight();
}

void NamedColorLayer::clear() {
    m_overlays.clear();
    setDocument(nullptr);
}

void NamedColorLayer::highlightBlock(const QString&) {
    const QTextBlock block = currentBlock();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        auto found = m_overlays.find(fragment.charFormatIndex());
        if (found == m_overlays.end()) {
            const QTextCharFormat stored = fragment.charFormat();
            const bool foreground = stored.hasProperty(RichTextDocument::foregroundNameProperty);
            const bool background = stored.hasProperty(RichTextDocument::backgroundNameProperty);
            QTextCharFormat overlay;
            if (foreground || background) {
                // Reading the stored format back into a style and formatting it again yields the
                // brushes for the layer's appearance.
                const QTextCharFormat drawn =
                    RichTextDocument::charFormat(RichTextDocument::style(stored), m_appearance);
                if (foreground)
                    overlay.setForeground(drawn.foreground());
                if (background)
                    overlay.setBackground(drawn.background());
            }
            found = m_overlays.emplace(fragment.charFormatIndex(), overlay).first;
        }
        // `setFormat` counts from the block's start: a fragment at 120 in a block at 100 starts at
        // 20.
        if (found->second.propertyCount() > 0)
            setFormat(fragment.position() - block.position(), fragment.length(), found->second);
    }
}

} // namespace quillbrook
