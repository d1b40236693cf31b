#pragma once

#include <vector>

class QWidget;

namespace quillbrook {

// Puts widgets back in reading order for Tab where they were made (or moved in) after the widgets
// drawn after them: a part built later joins the end of its window's Tab order.
class TabOrder {
public:
    TabOrder() = delete;

    // Moves every widget inside `area` (its stops and the ones that take the focus only while
    // chosen, such as a picker's other segments), in their order, right after `anchor` and the
    // widgets inside it; what followed `anchor` follows them.
    static void placeAfter(QWidget* anchor, QWidget* area);
    // The same with `area` itself first, for a part that is a Tab stop of its own (a clickable
    // row) or holds some (a row and its button).
    static void placeWithAfter(QWidget* anchor, QWidget* area);
    // Puts `parts`, each with the widgets inside it, in the given order right after `holder`
    // itself, which holds them all: the rows of a list, kept, moved or made anew, follow the order
    // they are drawn in.
    static void placeInOrder(QWidget* holder, const std::vector<QWidget*>& parts);
};

} // namespace quillbrook
