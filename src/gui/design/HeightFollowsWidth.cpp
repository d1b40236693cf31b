#include "gui/design/HeightFollowsWidth.h"

#include <QEvent>
#include <QLabel>

namespace quillbrook {

HeightFollowsWidth::HeightFollowsWidth(QLabel* label) : QObject(label) {}

void HeightFollowsWidth::install(QLabel* label) {
    label->installEventFilter(new HeightFollowsWidth(label));
}

bool HeightFollowsWidth::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
        auto* label = static_cast<QLabel*>(watched);
        // The height depends on the width alone, so the layout this starts settles at once.
        const int needed = label->heightForWidth(label->width());
        if (needed > 0 && (needed != label->minimumHeight() || needed != label->maximumHeight()))
            label->setFixedHeight(needed);
    }
    return false;
}

} // namespace quillbrook
