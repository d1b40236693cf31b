/*
 * Shows a still code symbol while inactive and a moving waveform while active. Controller changes
 * reach setActive(), which, like the show and hide events, has updateTimer() start or stop the
 * frame timer. A timeout only asks for a repaint; paintEvent() works out the frame from the clock,
 * so late ticks do not slow the wave.
 */
#include "gui/media/NotchGlyph.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/media/MediaController.h"
#include "app/media/NowPlayingPresenter.h"
#include "gui/media/MediaSymbols.h"

#include <QPainter>

#include <cmath>

namespace quillbrook {

NotchGlyph::NotchGlyph(QWidget* parent)
    : QWidget(parent), m_foreground(Palette::onNotch().dark), m_clock(currentDate) {
    m_frames.setInterval(kFrameMilliseconds);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void NotchGlyph::bind(MediaController& media) {
    m_media = &media;
    connect(&media, &MediaController::changed, this, [this] {
        if (m_media)
            setActive(now_playing_view::glyphActive(*m_media));
    });
    // The signal reports later changes only, so the current state is taken here.
    setActive(now_playing_view::glyphActive(media));
}

void NotchGlyph::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    updateTimer();
    update();
}

void NotchGlyph::setForeground(const QColor& color) {
    m_foreground = color;
    update();
}

QSize NotchGlyph::sizeHint() const {
    // The factor leaves room for the waveform, which spans 1.15 * 1.2 = 1.38 font sizes.
    const int side = static_cast<int>(std::ceil(Metrics::fontSize(11) * 1.5));
    return {side, side};
}

void NotchGlyph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateTimer();
}

void NotchGlyph::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateTimer();
}

void NotchGlyph::updateTimer() {
    if (m_active && isVisible())
        m_frames.start();
    else
        m_frames.stop();
}

void NotchGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPointF centre = QRectF(rect()).center();
    const double size = Metrics::fontSize(11);
    if (!m_active) {
        media_symbols::code(painter, centre, size, m_foreground);
        return;
    }
    // The lit position moves across the bars; each bar fades with its distance from it.
    const double phase = std::fmod(unixSeconds(m_clock()) / kCycleSeconds, 1.0) * 5.0;
    double levels[5];
    for (int i = 0; i < 5; ++i) {
        // The distance wraps around, so the light passes from the last bar to the first. At phase
        // 4.5, bars 4 and 0 are both 0.5 away and get 0.675, while the others rest at 0.35.
        const double distance = std::min(std::abs(phase - i), 5.0 - std::abs(phase - i));
        levels[i] = 0.35 + 0.65 * std::max(0.0, 1.0 - distance);
    }
    media_symbols::waveform(painter, centre, size * 1.2, m_foreground, levels);
}

} // namespace quillbrook
