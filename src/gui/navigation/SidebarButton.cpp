/*
 * Draws a small fixed-size symbol button and keeps its tooltip and accessible name in the current
 * language. The label is stored as an untranslated key, so a language change only needs a new
 * lookup, not a new label from the owner.
 */
#include "gui/navigation/SidebarButton.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"

#include <QEvent>
#include <QPainter>

namespace quillbrook {

SidebarButton::SidebarButton(std::string symbol, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_symbol(std::move(symbol)), m_label(label) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    applyLabel();
}

void SidebarButton::setState(std::string symbol, const QString& label, bool active) {
    m_symbol = std::move(symbol);
    m_label = label;
    m_active = active;
    applyLabel();
    // The symbol and active state are read only while painting, so a repaint has to be requested
    // here.
    update();
}

void SidebarButton::applyLabel() {
    const QString shown = ViewText::localized(m_label);
    setToolTip(ViewText::plainToolTip(shown));
    setAccessibleName(shown);
}

void SidebarButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        applyLabel();
    QAbstractButton::changeEvent(event);
}

void SidebarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The colour is resolved with 0.6 instead of 1.0 while the button is held down.
    const QColor color = ViewColors::resolve(this, m_active ? Palette::accent() : Palette::secondary(),
                                             isDown() ? 0.6 : 1.0);
    Symbols::paint(painter, QRectF(rect()), m_symbol, Metrics::fontSize(11) + 2, color);
}

} // namespace quillbrook
