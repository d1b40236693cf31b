#include "gui/mascot/BlobView.h"

#include "app/mascot/MascotController.h"
#include "gui/design/AnimationTimeline.h"
#include "gui/mascot/BlobArt.h"
#include "gui/mascot/BlobPacing.h"
#include "gui/mascot/PointerTracker.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace blob_view_detail {

bool sameLook(const std::optional<QPointF>& a, const std::optional<QPointF>& b) {
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->x() == b->x() && a->y() == b->y();
}

// A state that skipped more than this many ticks was stopped, not paced: it resumes with one
// capped step, as it always did.
constexpr long long kMostTicksSkipped = 30;

} // namespace blob_view_detail

BlobView::BlobView(MascotController& mascot, Scheduler& scheduler, WallClock now, QWidget* parent)
    : QWidget(parent), m_mascot(mascot), m_now(std::move(now)), m_state(m_now()),
      m_tracker(new PointerTracker(
          scheduler, m_now,
          [this]() -> std::optional<QRect> {
              const QWidget* panel = window();
              if (panel == nullptr || !panel->isVisible())
                  return std::nullopt;
              return panel->frameGeometry();
          },
          {}, this)),
      m_timeline(new AnimationTimeline(this)), m_nextFrame(m_state.start()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeline->setPaced(true);
    m_timeline->setFrameRequest([this] { requestFrame(); });
    // A view that was hidden or suspended comes back with one capped step.
    connect(m_timeline, &AnimationTimeline::resumed, this, [this] { m_drawn.reset(); });
    connect(&m_mascot, &MascotController::changed, this, &BlobView::changed);
}

BlobView::~BlobView() = default;

QTransform BlobView::frameTransform(QSizeF size, double poseX) {
    const double s = size.height() / 88;
    const double room = size.width() - 64 * s;
    const double xo = std::min(poseX, std::max(room, 0.0));
    QTransform transform;
    transform.translate(xo + 2 - 18 * s, (size.height() - 64 * s) / 2 - 18 * s);
    transform.scale(s, s);
    return transform;
}

double BlobView::hop(Date now, bool waving) {
    return waving ? std::abs(std::sin(12 * referenceSeconds(now))) * 6 : 0.0;
}

QRect BlobView::blobBounds(QSizeF size, double poseX) {
    // The body spans about 17…82 units across; breathing widens it by 2.2 % around the middle and
    // the jitter shifts it by under a unit. Ten units of margin cover both, and the antialiasing.
    const QTransform transform = frameTransform(size, poseX);
    const double left = transform.map(QPointF(7, 0)).x();
    const double right = transform.map(QPointF(93, 0)).x();
    return QRect(static_cast<int>(std::floor(left)), 0, static_cast<int>(std::ceil(right - std::floor(left))),
                 static_cast<int>(std::ceil(size.height())));
}

void BlobView::setBackdrop(std::optional<QColor> color) {
    m_backdrop = color;
    setAttribute(Qt::WA_TranslucentBackground, !color.has_value());
    setAttribute(Qt::WA_OpaquePaintEvent, color.has_value());
    update();
}

void BlobView::drawFrame(QPainter& painter, QSizeF size, Date now) {
    const double clock = std::max((now - m_state.start()).count(), 0.0);
    if (m_drawn) {
        // Step through the ticks skipped since the last frame with what they would have seen.
        const long long from = BlobPacing::tick(m_drawn->clock) + 1;
        const long long to = BlobPacing::tick(clock);
        if (to - from <= blob_view_detail::kMostTicksSkipped)
            for (long long index = from; index < to; ++index)
                m_state.tick(m_state.start() + Seconds(BlobPacing::tickClock(index)), m_drawn->mood,
                             m_drawn->look);
    }
    const MascotMood mood = m_mascot.mood();
    const std::optional<QPointF> look = m_mascot.look();
    const double animationClock = m_state.tick(now, mood, look);
    const MascotPose pose = m_mascot.pose(now);
    painter.save();
    painter.setTransform(frameTransform(size, pose.x), true);
    BlobArt::draw(painter, animationClock, m_state.pose(), m_state.look(), false, hop(now, pose.waving));
    painter.restore();

    m_drawn = Drawn{clock, mood, look};
    BlobPacing::Frame frame;
    frame.clock = clock;
    frame.pose = m_state.pose();
    frame.target = BlobPose::target(mood);
    frame.look = m_state.look();
    frame.pointer = look;
    frame.waving = pose.waving;
    m_nextFrame = m_state.start() + Seconds(BlobPacing::nextFrame(frame));
}

void BlobView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_backdrop)
        painter.fillRect(event->rect(), *m_backdrop);
    const Date now = m_now();
    drawFrame(painter, QSizeF(size()), now);
    m_lastBounds = blobBounds(QSizeF(size()), m_mascot.pose(now).x);
    m_timeline->nextFrameIn((m_nextFrame - m_now()).count());
}

void BlobView::requestFrame() {
    // Only the blob's rectangle, where it was and where it goes.
    const QRect bounds = blobBounds(QSizeF(size()), m_mascot.pose(m_now()).x);
    update(bounds.united(m_lastBounds));
}

void BlobView::changed() {
    // Shown from the next tick on.
    const double clock = std::max((m_now() - m_state.start()).count(), 0.0);
    const Date due = m_state.start() + Seconds(BlobPacing::tickClock(BlobPacing::tick(clock) + 1));
    if (due >= m_nextFrame)
        return;
    m_nextFrame = due;
    m_timeline->nextFrameIn((m_nextFrame - m_now()).count());
}

void BlobView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_tracker->start([this](std::optional<QPointF> point) {
        if (!blob_view_detail::sameLook(point, m_mascot.look()))
            m_mascot.setLook(point);
    });
}

void BlobView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_tracker->stop();
}

} // namespace quillbrook
