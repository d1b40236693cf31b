/*
 * Draws a localized text centred on a tinted capsule whose size comes from the text's own metrics.
 * The size hints ask for the whole text but allow shrinking to a letter and an ellipsis. textRoom
 * gives the width left between the side paddings, and both the painting and the tooltip measure
 * against it, so the two agree on when the text is shortened.
 */
#include "gui/design/StatusPill.h"

#include "gui/design/AccessibleName.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace status_pill_detail {

constexpr double kHorizontalPadding = 6;
constexpr double kVerticalPadding = 3;

} // namespace status_pill_detail

StatusPill::StatusPill(const QString& text, Tone tone, QWidget* parent)
    : QWidget(parent), m_text(ViewText::localized(text)), m_tone(tone) {
    setFont(ViewFonts::system(10, QFont::DemiBold));
    // Never wider than its text; narrower only where its row has no more room.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    AccessibleName::set(this, m_text);
}

QSize StatusPill::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up so that a fractional text width still fits: 40.2 plus 12 of padding gives 53,
    // which leaves 41 for the text and needs no ellipsis.
    return {static_cast<int>(
                std::ceil(metrics.horizontalAdvance(m_text) + 2 * status_pill_detail::kHorizontalPadding)),
            static_cast<int>(std::ceil(metrics.height() + 2 * status_pill_detail::kVerticalPadding))};
}

QSize StatusPill::minimumSizeHint() const {
    // Room for a letter and the ellipsis, or the whole text when it is shorter.
    const QSize whole = sizeHint();
    // A wide letter stands in for whichever one the text begins with.
    const double shortest = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("W…")) +
                            2 * status_pill_detail::kHorizontalPadding;
    return {std::min(whole.width(), static_cast<int>(std::ceil(shortest))), whole.height()};
}

double StatusPill::textRoom() const {
    return width() - 2 * status_pill_detail::kHorizontalPadding;
}

bool StatusPill::isElided() const {
    return QFontMetricsF(font()).horizontalAdvance(m_text) > textRoom();
}

bool StatusPill::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The whole word while it is shortened; nothing otherwise (the name says it already).
    if (isElided())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ViewText::plainToolTip(m_text),
                           this);
    else
        QToolTip::hideText();
    // Reported as handled in both cases, so that neither QWidget's own tooltip handling nor a
    // parent's runs after it.
    return true;
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ViewColors::resolve(this, toneColor(m_tone));
    const QRectF box(rect());
    QPainterPath capsule;
    // A radius of half the height makes both ends full half circles.
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, ViewColors::withOpacity(color, 0.13));
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(
        box.adjusted(status_pill_detail::kHorizontalPadding, 0, -status_pill_detail::kHorizontalPadding, 0),
        Qt::AlignCenter | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, textRoom()));
}

} // namespace quillbrook
