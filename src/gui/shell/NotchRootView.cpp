#include "gui/shell/NotchRootView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/state/PanelGeometry.h"
#include "core/text/AppStrings.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quillbrook {
namespace root_view_detail {

double mix(double from, double to, double progress) {
    return from + (to - from) * progress;
}

} // namespace root_view_detail

using namespace root_view_detail;

NotchRootView::NotchRootView(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&m_model, &AppModel::published, this, &NotchRootView::onPublished);
}

void NotchRootView::onPublished(AppModel::Field field) {
    // Only what this view draws asks for a repaint; the minute clock and everything else does not.
    switch (field) {
    case AppModel::Field::section:
    case AppModel::Field::toolTab:
    case AppModel::Field::language:
        if (m_content > 0)
            update();
        break;
    case AppModel::Field::cameraWidth:
    case AppModel::Field::topHeight:
    case AppModel::Field::panelWidth:
    case AppModel::Field::contentHeight:
        update();
        break;
    default:
        break;
    }
}

void NotchRootView::setExpansion(double progress) {
    if (progress == m_expansion)
        return;
    m_expansion = progress;
    update();
}

void NotchRootView::setContentOpacity(double opacity) {
    if (opacity == m_content)
        return;
    m_content = opacity;
    update();
}

void NotchRootView::setAppearance(Appearance appearance) {
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    update();
}

void NotchRootView::setShadowVisible(bool visible) {
    m_shadow = visible;
    update();
}

QRectF NotchRootView::shapeRect() const {
    const double collapsedWidth = m_model.cameraWidth() + 2 * PanelGeometry::compactWing;
    const double width = mix(collapsedWidth, m_model.panelWidth(), m_expansion);
    const double height = m_model.topHeight() + m_model.contentHeight() * m_expansion;
    return {(this->width() - width) / 2, 0, width, height};
}

QPainterPath NotchRootView::shapePath() const {
    const QRectF rect = shapeRect();
    const double radius =
        std::min({mix(kCollapsedRadius, kExpandedRadius, m_expansion), rect.height() / 2, rect.width() / 2});
    // Square top corners against the screen edge, rounded bottom corners.
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.right(), rect.bottom() - radius);
    path.quadTo(rect.bottomRight(), QPointF(rect.right() - radius, rect.bottom()));
    path.lineTo(rect.left() + radius, rect.bottom());
    path.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - radius));
    path.closeSubpath();
    return path;
}

QRectF NotchRootView::barRect() const {
    const QRectF shape = shapeRect();
    return {shape.left(), 0, shape.width(), m_model.topHeight()};
}

QString NotchRootView::placeholderText() const {
    std::string key;
    if (const auto kind = m_model.toolTab())
        key = std::string(rawValue(*kind));
    else
        key = std::string(rawValue(m_model.section()));
    return QString::fromStdString(AppStrings::text(key, m_model.language()));
}

void NotchRootView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = shapePath();

    if (m_shadow && m_expansion > 0) {
        // A soft shadow below the shape: stacked outlines of falling opacity.
        constexpr int kSteps = 8;
        const double opacity = kShadowOpacity * m_expansion;
        painter.setPen(Qt::NoPen);
        for (int step = kSteps; step >= 1; --step) {
            const double spread = kShadowRadius * step / kSteps;
            QPainterPath layer = shape.translated(0, kShadowOffset);
            QPainterPathStroker stroker;
            stroker.setWidth(2 * spread);
            stroker.setJoinStyle(Qt::RoundJoin);
            layer = layer.united(stroker.createStroke(layer));
            painter.setBrush(QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity / kSteps)));
            painter.drawPath(layer);
        }
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(shape);

    if (m_expansion <= 0)
        return;
    painter.save();
    painter.setClipPath(shape);
    const QRectF shapeBounds = shapeRect();
    const QRectF page(shapeBounds.left(), m_model.topHeight(), shapeBounds.width(),
                      shapeBounds.height() - m_model.topHeight());
    painter.fillRect(page, Palette::background().resolve(m_appearance));
    if (m_content > 0) {
        painter.setOpacity(m_content);
        painter.setPen(Palette::primary().resolve(m_appearance));
        QFont font = painter.font();
        font.setPointSizeF(Metrics::fontSize(13));
        painter.setFont(font);
        const double slide = -kContentSlide * (1 - m_content);
        // Plain text: a tab's title is never read as markup.
        painter.drawText(page.translated(0, slide), Qt::AlignCenter | Qt::TextSingleLine, placeholderText());
    }
    painter.restore();
}

void NotchRootView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && barRect().contains(event->position()) && m_model.setExpanded) {
        m_model.setExpanded(!m_model.isExpanded());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace quillbrook
