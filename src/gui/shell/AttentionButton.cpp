#include "gui/shell/AttentionButton.h"

#include "gui/design/AccessibleName.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include "app/design/Metrics.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QPainter>

#include <cmath>

namespace quillbrook {
namespace attention_button_detail {

constexpr double kGap = 4;
constexpr const char* kSymbol = "exclamationmark.circle.fill";

} // namespace attention_button_detail

AttentionButton::AttentionButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    KeyboardRing::follow();
    retranslate();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AttentionButton::retranslate() {
    setToolTip(
        ViewText::plainToolTip(ViewText::localized(QStringLiteral("Open the section that needs attention"))));
}

void AttentionButton::set(const QString& text, Tone tone) {
    // Set on every render, so the tooltip follows a change of language.
    retranslate();
    m_tone = tone;
    setText(text);
    AccessibleName::set(this, text);
    updateGeometry();
    update();
}

QFont AttentionButton::textFont() const {
    return ViewFonts::system(kFontSize, QFont::Medium);
}

double AttentionButton::symbolSize() const {
    return Metrics::fontSize(kFontSize);
}

QSize AttentionButton::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    // One spare pixel: the text is measured in fractions and must not be shortened by rounding.
    const double width = 2 * kHorizontalPadding + symbolSize() + attention_button_detail::kGap +
                         metrics.horizontalAdvance(text()) + 1;
    const double height = 2 * kVerticalPadding + std::max(metrics.height(), symbolSize());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void AttentionButton::paintEvent(QPaintEvent*) {
    using namespace attention_button_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ViewColors::resolve(this, toneColor(m_tone));
    const QRectF bounds = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(ViewColors::withOpacity(color, kFillOpacity));
    painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    if (KeyboardFocus::shows(this))
        KeyboardFocus::paintRing(painter, this, bounds, bounds.height() / 2);

    const QRectF symbol(kHorizontalPadding, 0, symbolSize(), bounds.height());
    Symbols::paint(painter, symbol, kSymbol, symbolSize(), color);
    painter.setPen(color);
    painter.setFont(textFont());
    const QRectF textRect(symbol.right() + kGap, 0,
                          bounds.width() - symbol.right() - kGap - kHorizontalPadding, bounds.height());
    const QString shown = QFontMetricsF(textFont()).elidedText(text(), Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

} // namespace quillbrook
