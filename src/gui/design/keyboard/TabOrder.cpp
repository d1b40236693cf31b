#include "gui/design/keyboard/TabOrder.h"

#include <QWidget>

#include <vector>

namespace quillbrook {

namespace tab_order_detail {

// Qt orders only widgets that take the focus: one that takes none does for the moment.
void order(QWidget* first, QWidget* second) {
    const Qt::FocusPolicy firstPolicy = first->focusPolicy();
    const Qt::FocusPolicy secondPolicy = second->focusPolicy();
    if (firstPolicy == Qt::NoFocus)
        first->setFocusPolicy(Qt::TabFocus);
    if (secondPolicy == Qt::NoFocus)
        second->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(first, second);
    first->setFocusPolicy(firstPolicy);
    second->setFocusPolicy(secondPolicy);
}

// The widgets inside `area` (and `area` first, when `withArea`) in their present order.
std::vector<QWidget*> widgetsOf(QWidget* area, bool withArea) {
    std::vector<QWidget*> inside;
    if (withArea)
        inside.push_back(area);
    for (QWidget* at = area->nextInFocusChain(); at != area; at = at->nextInFocusChain())
        if (area->isAncestorOf(at))
            inside.push_back(at);
    return inside;
}

void place(QWidget* anchor, QWidget* area, bool withArea) {
    if (anchor == nullptr || area == nullptr || anchor == area || area->isAncestorOf(anchor))
        return;
    // Read before any moves.
    const std::vector<QWidget*> inside = widgetsOf(area, withArea);
    // The anchor's last widget inside it: the area goes after the whole anchor.
    QWidget* previous = anchor;
    for (QWidget* at = anchor->nextInFocusChain(); at != anchor && anchor->isAncestorOf(at);
         at = at->nextInFocusChain())
        previous = at;
    for (QWidget* widget : inside) {
        order(previous, widget);
        previous = widget;
    }
}

} // namespace tab_order_detail

void TabOrder::placeInOrder(QWidget* holder, const std::vector<QWidget*>& parts) {
    // Read before any moves.
    std::vector<QWidget*> widgets;
    for (QWidget* part : parts)
        if (part != nullptr && holder->isAncestorOf(part))
            for (QWidget* widget : tab_order_detail::widgetsOf(part, true))
                widgets.push_back(widget);
    QWidget* previous = holder;
    for (QWidget* widget : widgets) {
        tab_order_detail::order(previous, widget);
        previous = widget;
    }
}

void TabOrder::placeAfter(QWidget* anchor, QWidget* area) {
    tab_order_detail::place(anchor, area, false);
}

void TabOrder::placeWithAfter(QWidget* anchor, QWidget* area) {
    tab_order_detail::place(anchor, area, true);
}

} // namespace quillbrook
