#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

#include <functional>

namespace quillbrook {

// Tells each key press and release of the X server, in the server's order and with its time, as
// the application reads them: before any part of Qt handles them, so also while Qt's accessibility
// bridge holds Qt's key events and sends on copies without a time. Of a batch of events read
// together, every one is told before Qt hands on the first. A key is named by its X key code,
// which Qt gives a key event as its native scan code, and comes with the X window it was sent to.
// Only reads: every event goes on.
class X11KeyEvents : public QAbstractNativeEventFilter {
public:
    using Listener = std::function<void(bool pressed, quint32 code, quint64 time, quint32 window)>;

    // Tells `listener` every key event the application reads from now on.
    explicit X11KeyEvents(Listener listener);
    ~X11KeyEvents() override;
    X11KeyEvents(const X11KeyEvents&) = delete;
    X11KeyEvents& operator=(const X11KeyEvents&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Listener m_listener;
};

} // namespace quillbrook
