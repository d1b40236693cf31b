#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace quillbrook {

// Redraws one widget at most 30 times a second, and only while the widget is visible and its
// animation wants frames. A hidden widget costs no timer and no repaint, and while the desktop
// says nobody can see the screen (display off, session locked or not the active one) no timeline
// runs at all.
//
// A paced timeline does not tick on its own: after each frame the widget says how long until its
// next frame can look different (`nextFrameIn`), and the timer sleeps that long.
class AnimationTimeline : public QObject {
    Q_OBJECT

public:
    static constexpr int kFrameMilliseconds = 33;

    explicit AnimationTimeline(QWidget* widget);
    ~AnimationTimeline() override;

    // Whether the animation still has frames to show (a settled animation stops asking).
    void setWanted(bool wanted);
    bool wanted() const { return m_wanted; }
    // True while the timer runs.
    bool isActive() const { return m_timer.isActive(); }

    void setPaced(bool paced);
    bool paced() const { return m_paced; }
    // Paced: the next frame is due in `seconds` (0: as soon as the event loop turns).
    void nextFrameIn(double seconds);
    // What a due frame does; by default the whole widget is repainted.
    void setFrameRequest(std::function<void()> request) { m_request = std::move(request); }
    // The wait the timer runs now, in milliseconds; -1 while it is stopped.
    int pendingMilliseconds() const { return m_timer.isActive() ? m_timer.interval() : -1; }

    // Stops every timeline while set; each picks up again when it is cleared.
    static void setSuspended(bool suspended);
    static bool suspended();

Q_SIGNALS:
    // The timeline starts running after it was stopped (shown, wanted again or resumed).
    void resumed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void start();
    bool running() const;

    QWidget* m_widget;
    QTimer m_timer;
    std::function<void()> m_request;
    bool m_wanted = true;
    bool m_paced = false;
    bool m_shown = false;
};

} // namespace quillbrook
