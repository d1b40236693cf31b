#include "gui/design/StatusPill.h"

#include "gui/design/AccessibleName.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quillbrook {
namespace status_pill_detail {

constexpr double kHorizontalPadding = 6;
constexpr double kVerticalPadding = 3;

} // namespace status_pill_detail

StatusPill::StatusPill(const QString& text, Tone tone, QWidget* parent)
    : QWidget(parent), m_text(ViewText::localized(text)), m_tone(tone) {
    setFont(ViewFonts::system(10, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AccessibleName::set(this, m_text);
}

QSize StatusPill::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {static_cast<int>(
                std::ceil(metrics.horizontalAdvance(m_text) + 2 * status_pill_detail::kHorizontalPadding)),
            static_cast<int>(std::ceil(metrics.height() + 2 * status_pill_detail::kVerticalPadding))};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ViewColors::resolve(this, toneColor(m_tone));
    const QRectF box(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, ViewColors::withOpacity(color, 0.13));
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(
        box.adjusted(status_pill_detail::kHorizontalPadding, 0, -status_pill_detail::kHorizontalPadding, 0),
        Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace quillbrook
