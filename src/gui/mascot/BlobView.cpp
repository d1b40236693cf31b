#include "gui/mascot/BlobView.h"

#include "app/mascot/MascotController.h"
#include "gui/design/AnimationTimeline.h"
#include "gui/mascot/BlobArt.h"
#include "gui/mascot/PointerTracker.h"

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
      m_timeline(new AnimationTimeline(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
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

void BlobView::drawFrame(QPainter& painter, QSizeF size, Date now) {
    const double clock = m_state.tick(now, m_mascot.mood(), m_mascot.look());
    const MascotPose pose = m_mascot.pose(now);
    painter.save();
    painter.setTransform(frameTransform(size, pose.x), true);
    BlobArt::draw(painter, clock, m_state.pose(), m_state.look(), false, hop(now, pose.waving));
    painter.restore();
}

void BlobView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(painter, QSizeF(size()), m_now());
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
