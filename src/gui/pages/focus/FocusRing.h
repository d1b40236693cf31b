#pragma once

#include "app/design/Tone.h"

#include <QWidget>

#include <functional>

namespace quillbrook {

class AnimationTimeline;

// The focus timer's ring: a track, an arc of the remaining share that starts at the top and runs
// clockwise, and the time and the status word in the middle. A new share moves the arc's end
// linearly over one second (the time between two ticks of the clock), drawn only while the ring
// is visible; the clock is injected so tests can drive it.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTravelSeconds = 1.0;

    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    explicit FocusRing(QWidget* parent = nullptr, Clock clock = {});

    void setArc(double fraction, Tone tone);
    void setTexts(const QString& time, const QString& status, bool completed);

    // The share the arc shows now, between the last one and the new one while it moves.
    double shownFraction() const;
    double targetFraction() const { return m_to; }
    bool isMoving() const;
    const AnimationTimeline& timeline() const { return *m_timeline; }
    QString timeText() const { return m_time; }
    QString statusText() const { return m_status; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Clock m_clock;
    AnimationTimeline* m_timeline;
    double m_from = 1;
    double m_to = 1;
    double m_start = 0;
    bool m_placed = false;
    Tone m_tone = Tone::accent;
    QString m_time;
    QString m_status;
    bool m_completed = false;
};

} // namespace quillbrook
