/*
 * Paints a capsule-shaped button around a child icon and sizes it from the same scaled metrics.
 * The constructor and the two setters change the title, the current flag and the font; sizeHint,
 * resizeEvent and paintEvent then read them. Insets, mark size and spacing appear in all three of
 * those, so a change to one has to be matched in the others or text and icon drift apart.
 */
#include "gui/pages/category/ProviderTab.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quillbrook {

ProviderTab::ProviderTab(Brand brand, const QString& title, QWidget* parent)
    : QAbstractButton(parent), m_mark(new BrandIcon(brand, kMarkSize, false, this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    KeyboardRing::follow();
    // One of the set of providers, the one in view chosen: a radio button, not a check box.
    AccessibleControl::mark(this, QAccessible::RadioButton, {});
    // Fixed in both directions: the tab keeps the size of sizeHint, and the row's spare width goes
    // elsewhere.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Presses on the icon go to the button beneath it.
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTitle(title);
    applyFont();
}

void ProviderTab::setTitle(const QString& title) {
    // Titles are set again on every redraw of the row, so an unchanged one costs no new layout or
    // paint.
    if (m_title == title)
        return;
    m_title = title;
    setAccessibleName(title);
    setToolTip(ViewText::plainToolTip(title));
    updateGeometry();
    update();
}

void ProviderTab::setCurrent(bool current) {
    if (m_current == current)
        return;
    // Set before applyFont, which reads it to choose the weight.
    m_current = current;
    // Screen readers hear the tab of the provider in view as the chosen one of the set.
    AccessibleControl::setChosen(this, current);
    applyFont();
    update();
}

void ProviderTab::applyFont() {
    setFont(ViewFonts::system(kFontSize, m_current ? QFont::DemiBold : QFont::Medium));
    // The heavier weight makes the title wider, so the layout has to ask for the size again.
    updateGeometry();
}

QSize ProviderTab::sizeHint() const {
    const QFontMetricsF metrics(font());
    const double inset = Metrics::scaled(kHorizontalInset);
    // At a scale of 1 this is 10 + 16 + 6 + text + 10, so a title 50.3 wide gives 92.3. Rounding
    // up to 93 keeps the last letter from being clipped.
    const double width = inset + Metrics::scaled(kMarkSize) + Metrics::scaled(kSpacing) +
                         metrics.horizontalAdvance(m_title) + inset;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::lround(Metrics::scaled(kHeight)))};
}

void ProviderTab::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    const double inset = Metrics::scaled(kHorizontalInset);
    const double mark = Metrics::scaled(kMarkSize);
    // Centred vertically: at a scale of 1 and a height of 26 the mark sits at x 10, y 5.
    m_mark->setGeometry(static_cast<int>(std::lround(inset)),
                        static_cast<int>(std::lround((height() - mark) / 2)),
                        static_cast<int>(std::lround(mark)), static_cast<int>(std::lround(mark)));
}

void ProviderTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the one-pixel outline falls on whole pixels and stays
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor accent = ViewColors::resolve(this, Palette::accent());
    const QColor fill =
        m_current ? ViewColors::withOpacity(accent, 0.14) : ViewColors::resolve(this, Palette::card());
    const QColor outline =
        m_current ? ViewColors::withOpacity(accent, 0.45) : ViewColors::resolve(this, Palette::stroke());
    painter.fillPath(capsule, fill);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(capsule);
    // Inside the outline, which is the accent's too on the tab in view.
    if (KeyboardFocus::shows(this)) {
        const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
        KeyboardFocus::paintRing(painter, this, inner, inner.height() / 2 - 1);
    }

    const double inset = Metrics::scaled(kHorizontalInset);
    const double mark = Metrics::scaled(kMarkSize);
    // The text starts where the mark and its spacing end, 32 at a scale of 1, matching the
    // geometry set in resizeEvent.
    const double textLeft = inset + mark + Metrics::scaled(kSpacing);
    painter.setPen(ViewColors::resolve(this, m_current ? Palette::primary() : Palette::secondary()));
    painter.setFont(font());
    painter.drawText(QRectF(textLeft, 0, width() - textLeft - inset, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_title);
}

} // namespace quillbrook
