#include "gui/design/FocusFollower.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace quillbrook {
namespace focus_follower_detail {

constexpr const char* kFollows = "quillbrookFollowsFocus";

// Room kept around the control, so the ring drawn at its edge shows too.
constexpr int kMargin = 8;

// Scrolls each area above `control` so that it shows, the innermost area first, so
// each outer one scrolls to where the inner one now stands. An area where it shows whole stays.
void reveal(QWidget* control) {
    for (QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        // Every area on the way scrolls, the following ones and those nested inside them (a card's
        // list inside a page): the control shows only where each of them shows it.
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(control))
            continue;
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        if (!area->viewport()->rect().contains(shown))
            area->ensureWidgetVisible(control, kMargin, kMargin);
    }
}

// Whether a following area holds `control`.
bool insideAFollowingArea(const QWidget* control) {
    for (const QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget())
        if (const auto* area = qobject_cast<const QScrollArea*>(above);
            area != nullptr && FocusFollower::follows(area))
            return true;
    return false;
}

// Hears every focus change of the application, once.
void listen() {
    static QPointer<QObject> listener;
    if (listener)
        return;
    listener = new QObject(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, listener, [](QWidget*, QWidget* now) {
        if (now == nullptr || QApplication::mouseButtons() != Qt::NoButton || !insideAFollowingArea(now))
            return;
        // Once the layouts of this turn have settled: a control just made or shown has its place then.
        QTimer::singleShot(0, listener, [control = QPointer<QWidget>(now)] {
            if (control && control->hasFocus() && control->isVisible())
                reveal(control);
        });
    });
}

} // namespace focus_follower_detail

void FocusFollower::follow(QScrollArea* area) {
    focus_follower_detail::listen();
    area->setProperty(focus_follower_detail::kFollows, true);
}

bool FocusFollower::follows(const QScrollArea* area) {
    return area->property(focus_follower_detail::kFollows).toBool();
}

} // namespace quillbrook
