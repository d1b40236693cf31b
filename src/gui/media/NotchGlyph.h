#pragma once

#include "core/base/Date.h"

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quillbrook {

class MediaController;

// The collapsed bar's small symbol: a code symbol normally, a waveform whose bars light up in
// turn while a player is playing. The animation runs only while the glyph is active and visible,
// at most 30 frames a second, each frame computed from the clock; hidden or inactive, it costs no timer.
class NotchGlyph : public QWidget {
    Q_OBJECT

public:
    explicit NotchGlyph(QWidget* parent = nullptr);

    void bind(MediaController& media);
    void setActive(bool active);
    bool isActive() const { return m_active; }
    bool isAnimating() const { return m_frames.isActive(); }

    // The foreground of the place that shows the glyph (white on the notch by default).
    void setForeground(const QColor& color);
    // The animation clock; the system clock when empty. Tests fix it to draw a chosen frame.
    void setClock(std::function<Date()> clock) { m_clock = std::move(clock); }

    QSize sizeHint() const override;

    static constexpr int kFrameMilliseconds = 34;
    // One pass of the lit bar over the five bars.
    static constexpr double kCycleSeconds = 1.2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTimer();

    QPointer<MediaController> m_media;
    bool m_active = false;
    QColor m_foreground;
    QTimer m_frames;
    std::function<Date()> m_clock;
};

} // namespace quillbrook
