#pragma once

#include <QObject>
#include <QWidget>

namespace quillbrook::event_receiver {

// What an application-wide event filter is handed as the receiver of an event: any object, the
// web engine's among them, whose classes carry no type information the sanitizer can read. The
// calls are plain QObject ones, so their dynamic-type check is off for these functions.

// Whether `object` is a window (a `QWindow`: where the window system's input arrives).
__attribute__((no_sanitize("vptr"))) inline bool isWindow(const QObject* object) {
    return object->isWindowType();
}

// `object` as a widget, or null.
__attribute__((no_sanitize("vptr"))) inline QWidget* asWidget(QObject* object) {
    return object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

} // namespace quillbrook::event_receiver
