#pragma once

#include "core/base/Date.h"
#include "gui/mascot/BlobState.h"

#include <QTransform>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillbrook {

class AnimationTimeline;
class MascotController;
class PointerTracker;
class Scheduler;

// The mascot, redrawn up to 30 times a second from its controller while it is on screen. Its
// pointer tracker runs only while it is visible and writes the pointer into the controller's look.
class BlobView : public QWidget {
    Q_OBJECT

public:
    using WallClock = std::function<Date()>;

    BlobView(MascotController& mascot, Scheduler& scheduler, WallClock now, QWidget* parent = nullptr);
    ~BlobView() override;

    const BlobState& state() const { return m_state; }
    const PointerTracker& tracker() const { return *m_tracker; }
    const AnimationTimeline& timeline() const { return *m_timeline; }

    // Where the 100 × 100 drawing box goes in a view of `size` for a resting place `poseX`: scaled
    // by height / 88, the 64-unit body 2 points from the leading edge plus the resting place (kept
    // within the room there is), centred vertically.
    static QTransform frameTransform(QSizeF size, double poseX);
    // The lift while waving: |sin(12 T)| × 6 units, T in seconds since 2001-01-01.
    static double hop(Date now, bool waving);

    // Draws the frame for `now` into `painter` over a view of `size`; advances the state.
    void drawFrame(QPainter& painter, QSizeF size, Date now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MascotController& m_mascot;
    WallClock m_now;
    BlobState m_state;
    PointerTracker* m_tracker;
    AnimationTimeline* m_timeline;
};

} // namespace quillbrook
