#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QWindow;

namespace quillbrook {

// Reports when the pointer enters or leaves the visible shape inside the panel's window. It
// watches the window's own pointer events, so it hears them whichever child view is under the
// pointer; a pointer in the transparent margin counts as outside.
class TrackingHost : public QObject {
    Q_OBJECT

public:
    explicit TrackingHost(QObject* parent = nullptr);

    // Starts watching `window`'s events.
    void attach(QWindow* window);

    std::function<void()> onEnter;
    std::function<void()> onExit;

    // The shape in window coordinates; an empty rectangle reports nothing.
    QRect trackingRect() const { return m_rect; }
    void setTrackingRect(const QRect& rect);
    bool pointerInside() const { return m_inside; }
    // Counts the pointer outside from now on, without reporting an exit: the shape moved away
    // from it. The next time it is over the shape is an entry.
    void forgetPointer() { m_inside = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update(bool inside);

    QRect m_rect;
    bool m_inside = false;
};

} // namespace quillbrook
