#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace quillbrook {

// Redraws one widget at most 30 times a second, and only while the widget is visible and its
// animation wants frames. A hidden widget costs no timer and no repaint.
class AnimationTimeline : public QObject {
    Q_OBJECT

public:
    static constexpr int kFrameMilliseconds = 33;

    explicit AnimationTimeline(QWidget* widget);

    // Whether the animation still has frames to show (a settled animation stops asking).
    void setWanted(bool wanted);
    bool wanted() const { return m_wanted; }
    // True while the timer runs.
    bool isActive() const { return m_timer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();

    QWidget* m_widget;
    QTimer m_timer;
    bool m_wanted = true;
};

} // namespace quillbrook
