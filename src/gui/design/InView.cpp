#include "gui/design/InView.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace quillbrook {

void InView::reveal(QWidget* widget) {
    if (widget == nullptr)
        return;
    QTimer::singleShot(0, widget, [shown = QPointer<QWidget>(widget)] {
        if (!shown || shown->isHidden())
            return;
        // The innermost area first, so each outer one scrolls to where the inner one now stands.
        for (QWidget* above = shown->parentWidget(); above != nullptr; above = above->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(above);
                area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(shown))
                area->ensureWidgetVisible(shown, 0, 0);
        }
    });
}

} // namespace quillbrook
