#include "gui/design/TabOrder.h"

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

void place(QWidget* anchor, QWidget* area, bool withArea) {
    if (anchor == nullptr || area == nullptr || anchor == area || area->isAncestorOf(anchor))
        return;
    // The area's widgets in their present order, read before any moves.
    std::vector<QWidget*> inside;
    if (withArea)
        inside.push_back(area);
    for (QWidget* at = area->nextInFocusChain(); at != area; at = at->nextInFocusChain())
        if (area->isAncestorOf(at))
            inside.push_back(at);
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

void TabOrder::placeAfter(QWidget* anchor, QWidget* area) {
    tab_order_detail::place(anchor, area, false);
}

void TabOrder::placeWithAfter(QWidget* anchor, QWidget* area) {
    tab_order_detail::place(anchor, area, true);
}

} // namespace quillbrook
