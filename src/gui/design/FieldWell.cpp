/*
 * Paints a rounded background with an outline behind an editor that sits in its layout. The focus
 * ring is painted here too, so the well filters the editor's focus events and repaints itself on
 * each. A new border colour is stored, then resolved at the next paint.
 */
#include "gui/design/FieldWell.h"

#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/KeyboardFocus.h"

#include <QEvent>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quillbrook {

FieldWell::FieldWell(QWidget* editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_border(Palette::stroke()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(editor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    editor->installEventFilter(this);
}

bool FieldWell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The event is only watched: the base returns false, so the editor still receives it.
    return QWidget::eventFilter(watched, event);
}

void FieldWell::setBorder(const ColorPair& color, double opacity) {
    m_border = color;
    m_borderOpacity = opacity;
    update();
}

QColor FieldWell::borderColor() const {
    return ViewColors::resolve(this, m_border, m_borderOpacity);
}

void FieldWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel in, since the pen is centred on the path: in a well 100 wide the path runs from
    // 0.5 to 99.5 and the outline covers 0 to 100 uncut.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.fillPath(shape, ViewColors::resolve(this, Palette::field()));
    painter.setPen(QPen(borderColor(), 1));
    painter.drawPath(shape);
    KeyboardFocus::paintAroundEditor(painter, this, m_editor, 7);
}

} // namespace quillbrook
