/*
 * Lays items out from left to right and starts a new line where the width runs out. Line breaking
 * happens only in arrange: heightForWidth and minimumSize run it to measure, setGeometry runs it
 * to move the items, so the height asked for matches the lines placed. The items in m_items are
 * owned here until takeAt hands one over, and empty ones take neither width nor gap.
 */
#include "gui/design/WrapLayout.h"

#include <QWidget>

#include <algorithm>

namespace quillbrook {

WrapLayout::WrapLayout(int spacing, QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

WrapLayout::~WrapLayout() {
    for (QLayoutItem* item : m_items)
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item) {
    m_items.push_back(item);
}

int WrapLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* WrapLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

// The item leaves the list undeleted, so the caller owns it from here on.
QLayoutItem* WrapLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

Qt::Orientations WrapLayout::expandingDirections() const {
    return {};
}

int WrapLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// Measures all items on a single line, which unwrappedWidth relies on: widths 80 and 60 with a gap
// of 6 give 146 plus the margins.
QSize WrapLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    int width = 0;
    int height = 0;
    bool first = true;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (first ? 0 : spacing());
        height = std::max(height, hint.height());
        first = false;
    }
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize WrapLayout::minimumSize() const {
    const QMargins margins = contentsMargins();
    int width = 0;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    }
    const int inner = width;
    // The height is the one needed at this narrowest width. The margins are added to the width
    // first because arrange takes them off again.
    return {inner + margins.left() + margins.right(),
            arrange(QRect(0, 0, inner + margins.left() + margins.right(), 0), false)};
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::unwrappedWidth(const QLayout& layout) {
    int width = layout.minimumSize().width();
    const QMargins margins = layout.contentsMargins();
    for (int index = 0; index < layout.count(); ++index) {
        const QLayout* inner = layout.itemAt(index)->layout();
        if (inner == nullptr)
            continue;
        // A wrapping row counts with its one-line hint, since its minimum is only its widest item;
        // other layouts are searched in turn. A row hinting 206 inside margins of 10 and 10 asks
        // for 226.
        const int innerWidth = dynamic_cast<const WrapLayout*>(inner) != nullptr ? inner->sizeHint().width()
                                                                                 : unwrappedWidth(*inner);
        width = std::max(width, innerWidth + margins.left() + margins.right());
    }
    return width;
}

int WrapLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    std::vector<QLayoutItem*> line;
    int lineWidth = 0;
    int y = area.y();
    bool any = false;
    // Sets the collected line at `y`, each item centred on the line's height (at its top when the
    // item is aligned to the top); returns that height.
    const auto flush = [&] {
        int lineHeight = 0;
        for (QLayoutItem* item : line)
            lineHeight = std::max(lineHeight, item->sizeHint().height());
        if (apply) {
            int x = area.x();
            for (QLayoutItem* item : line) {
                const QSize hint = item->sizeHint();
                // An item wider than the whole area is cut to it instead of running past the edge.
                const int width = std::min(hint.width(), area.width());
                const bool top = (item->alignment() & Qt::AlignTop) != 0;
                item->setGeometry(
                    QRect(x, top ? y : y + (lineHeight - hint.height()) / 2, width, hint.height()));
                x += width + gap;
            }
        }
        line.clear();
        lineWidth = 0;
        return lineHeight;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = item->sizeHint().width();
        // An item alone on its line stays there however wide it is, so no empty line arises. In an
        // area of 200 with a gap of 6, two items of 80 take 166; a third would need 252 and wraps.
        if (!line.empty() && lineWidth + gap + width > area.width())
            y += flush() + gap;
        lineWidth += (line.empty() ? 0 : gap) + width;
        line.push_back(item);
        any = true;
    }
    if (!line.empty())
        y += flush();
    const QMargins margins = contentsMargins();
    return any ? y - area.y() + margins.top() + margins.bottom() : margins.top() + margins.bottom();
}

} // namespace quillbrook
