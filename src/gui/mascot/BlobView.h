#pragma once

#include "core/base/Date.h"
#include "gui/mascot/BlobState.h"

#include <QColor>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillbrook {

class AnimationTimeline;
class MascotController;
class PointerTracker;
class Scheduler;

// The mascot, redrawn from its controller while it is on screen. Frames fall on a 30-a-second
// grid but only those that can look different are drawn: a few a second while the blob only
// breathes, every one while it blinks, darts its eyes, changes mood, hops or follows the pointer
// (`BlobPacing`). A change of the controller wakes it at once. Its pointer tracker runs only
// while it is visible and writes the pointer into the controller's look.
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
    // What a frame can cover in a view of `size` for a resting place `poseX`: the blob with its
    // breathing, hop, jitter and mood shifts, the full height of the view.
    static QRect blobBounds(QSizeF size, double poseX);

    // The colour the view stands on. Set, the view paints it under the blob and counts as opaque,
    // so a frame repaints only the blob's own rectangle and nothing of the window behind it.
    void setBackdrop(std::optional<QColor> color);

    // Draws the frame for `now` into `painter` over a view of `size`; advances the state.
    void drawFrame(QPainter& painter, QSizeF size, Date now);
    // When the frame after the last one drawn is due.
    Date nextFrameDue() const { return m_nextFrame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void changed();
    void requestFrame();

    MascotController& m_mascot;
    WallClock m_now;
    BlobState m_state;
    PointerTracker* m_tracker;
    AnimationTimeline* m_timeline;
    std::optional<QColor> m_backdrop;
    // The inputs of the last frame drawn while the view kept running, to step the state through
    // the ticks it skipped exactly as a view drawing every tick would.
    struct Drawn {
        double clock = 0;
        MascotMood mood = MascotMood::neutral;
        std::optional<QPointF> look;
    };
    std::optional<Drawn> m_drawn;
    Date m_nextFrame;
    QRect m_lastBounds;
};

} // namespace quillbrook
