#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

#include <functional>

namespace quillbrook {

// Tells when each key comes up, by the X server's clock, from the server's own key events as the
// application reads them: before any part of Qt handles them, so also while Qt's accessibility
// bridge holds Qt's key events and sends on copies without a time. A key is named by its X key
// code, which Qt gives a key event as its native scan code. Only reads: every event goes on.
class X11KeyReleases : public QAbstractNativeEventFilter {
public:
    using Listener = std::function<void(quint32 code, quint64 time)>;

    // Reports every key release the application reads from now on to `released`.
    explicit X11KeyReleases(Listener released);
    ~X11KeyReleases() override;
    X11KeyReleases(const X11KeyReleases&) = delete;
    X11KeyReleases& operator=(const X11KeyReleases&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Listener m_released;
};

} // namespace quillbrook
