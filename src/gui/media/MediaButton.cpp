/*
 * Paints a symbol-only push button on top of QAbstractButton, which supplies the press, click and
 * key handling. The owner calls set(), which stores what to draw and schedules a repaint;
 * paintEvent() then draws the keyboard ring, if due, and the symbol over it.
 */
#include "gui/media/MediaButton.h"

#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/media/MediaSymbols.h"

#include <QFocusEvent>
#include <QPainter>

namespace quillbrook {

MediaButton::MediaButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    KeyboardRing::follow();
}

void MediaButton::set(Symbol symbol, double symbolSize, const QString& label) {
    // The accessible name doubles as the stored label, so an owner may call set() on every refresh
    // and unchanged values cost no repaint.
    if (m_symbol == symbol && m_symbolSize == symbolSize && accessibleName() == label)
        return;
    m_symbol = symbol;
    m_symbolSize = symbolSize;
    setAccessibleName(label);
    setToolTip(ViewText::plainToolTip(label));
    update();
}

void MediaButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    if (KeyboardFocus::shows(this))
        KeyboardFocus::paintRing(painter, this, QRectF(rect()), 6);
    // Resolved at each paint, so nothing is cached when the appearance changes; a held button
    // differs only by 0.6 in place of 1.0.
    const QColor color = ViewColors::resolve(this, Palette::primary(), isDown() ? 0.6 : 1.0);
    switch (m_symbol) {
    case Symbol::previous:
        media_symbols::previous(painter, centre, m_symbolSize, color);
        break;
    case Symbol::play:
        media_symbols::play(painter, centre, m_symbolSize, color);
        break;
    case Symbol::pause:
        media_symbols::pause(painter, centre, m_symbolSize, color);
        break;
    case Symbol::next:
        media_symbols::next(painter, centre, m_symbolSize, color);
        break;
    }
}

} // namespace quillbrook
