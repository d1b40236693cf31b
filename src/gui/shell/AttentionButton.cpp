/*
 * Draws a clickable capsule in its tone's colour, with a symbol and, while the text is shown, a
 * label beside it. set() and setTextShown() change the state, then rebuild the tooltip, announce a
 * new size hint and ask for a repaint. The width methods and paintEvent() count the same paddings,
 * gap, symbol size and font, so a change to the measuring has to be made in the painting too.
 */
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
    // A layout gives the button its sizeHint() and no other size, so a change of text or form has
    // to call updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AttentionButton::retranslate() {
    const QString opens = ViewText::localized(QStringLiteral("Open the section that needs attention"));
    // A capsule without its text shows it on hover.
    setToolTip(ViewText::plainToolTip(
        m_textShown || text().isEmpty() ? opens : text() + QStringLiteral("\n") + opens));
}

void AttentionButton::setTextShown(bool shown) {
    // An unchanged value stops here, so repeated calls cause no new layout.
    if (m_textShown == shown)
        return;
    m_textShown = shown;
    retranslate();
    updateGeometry();
    update();
}

void AttentionButton::set(const QString& text, Tone tone) {
    // Set on every render, so the tooltip follows a change of language.
    m_tone = tone;
    // The text has to be stored first, since retranslate() and the size hint read it back through
    // text().
    setText(text);
    retranslate();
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

int AttentionButton::widthWithText() const {
    // One spare pixel: the text is measured in fractions and must not be shortened by rounding.
    return static_cast<int>(std::ceil(2 * kHorizontalPadding + symbolSize() + attention_button_detail::kGap +
                                      QFontMetricsF(textFont()).horizontalAdvance(text()) + 1));
}

int AttentionButton::widthWithoutText() const {
    return static_cast<int>(std::ceil(2 * kHorizontalPadding + symbolSize()));
}

QSize AttentionButton::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    // The height does not depend on whether the text is shown, so hiding it changes only the
    // width.
    const double height = 2 * kVerticalPadding + std::max(metrics.height(), symbolSize());
    return {m_textShown ? widthWithText() : widthWithoutText(), static_cast<int>(std::ceil(height))};
}

void AttentionButton::paintEvent(QPaintEvent*) {
    using namespace attention_button_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ViewColors::resolve(this, toneColor(m_tone));
    const QRectF bounds = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(ViewColors::withOpacity(color, kFillOpacity));
    // Half the height as radius gives round ends: a button 20 high gets a radius of 10.
    painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    if (KeyboardFocus::shows(this))
        KeyboardFocus::paintRing(painter, this, bounds, bounds.height() / 2);

    const QRectF symbol(kHorizontalPadding, 0, symbolSize(), bounds.height());
    Symbols::paint(painter, symbol, kSymbol, symbolSize(), color);
    if (!m_textShown)
        return;
    painter.setPen(color);
    painter.setFont(textFont());
    // What is left after both paddings, the symbol and the gap. At widthWithText() that is at
    // least the text's advance plus one pixel, so the text is shortened only in a narrower button.
    const QRectF textRect(symbol.right() + kGap, 0,
                          bounds.width() - symbol.right() - kGap - kHorizontalPadding, bounds.height());
    const QString shown = QFontMetricsF(textFont()).elidedText(text(), Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

} // namespace quillbrook
