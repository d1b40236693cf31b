#include "gui/shell/IconButton.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QPainter>

namespace quillbrook {

IconButton::IconButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, never focused by a click (the editor a click came from keeps the caret).
    setFocusPolicy(Qt::TabFocus);
    KeyboardRing::follow();
    // Its tooltip is its name: read as a button without the name said twice.
    AccessibleControl::mark(this, QAccessible::Button, {});
}

void IconButton::set(std::string symbol, const QString& label, bool active) {
    m_symbol = std::move(symbol);
    m_active = active;
    const QString shown = ViewText::localized(label);
    // Only a new label is told: a screen reader hears every assignment as a change, the same text
    // included, and a name its owner set after it stays.
    if (shown != m_label) {
        m_label = shown;
        setAccessibleName(shown);
        setToolTip(ViewText::plainToolTip(shown));
    }
    update();
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ViewColors::resolve(this, m_active ? Palette::accent() : Palette::secondary());
    Symbols::paint(painter, QRectF(rect()), m_symbol, Metrics::fontSize(kSymbolSize), color);
    if (KeyboardFocus::shows(this))
        KeyboardFocus::paintRing(painter, this, QRectF(rect()), 6);
}

} // namespace quillbrook
