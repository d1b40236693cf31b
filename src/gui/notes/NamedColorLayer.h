#pragma once

#include "app/design/ColorPair.h"

#include <QSyntaxHighlighter>

#include <unordered_map>

namespace quillbrook {

// Draws the named colours of a note's document (the label colour, the text colours and the
// highlights) for an appearance other than the one they were written in, as a layer over the
// document: the document itself does not change, so recolouring after a light/dark switch is no
// edit and leaves nothing in the undo history. Text typed, pasted or restored by an undo later is
// drawn for the layer's appearance as well.
class NamedColorLayer : public QSyntaxHighlighter {
public:
    explicit NamedColorLayer(QObject* parent);

    // Draws `document`'s named colours for `appearance` from now on, at once.
    void draw(QTextDocument* document, Appearance appearance);
    // Stops drawing over the document (its own colours are right again).
    void clear();
    bool isDrawing() const { return document() != nullptr; }

protected:
    void highlightBlock(const QString& text) override;

private:
    Appearance m_appearance = Appearance::Light;
    // Format index → what the layer draws over it (an empty format for none).
    std::unordered_map<int, QTextCharFormat> m_overlays;
};

} // namespace quillbrook
