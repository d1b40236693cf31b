/*
 * A plain-text label whose colour is resolved from a colour pair and an opacity and written into
 * its own palette. This happens at construction, when a new colour is set, and when the palette
 * changes from outside.
 */
#include "gui/design/ThemedLabel.h"

#include "gui/design/ViewColors.h"

#include <QEvent>

namespace quillbrook {

ThemedLabel::ThemedLabel(const QString& text, const QFont& font, const ColorPair& color, double opacity,
                         QWidget* parent)
    : QLabel(parent), m_color(color), m_opacity(opacity) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    applyColor();
}

void ThemedLabel::setColor(const ColorPair& color, double opacity) {
    m_color = color;
    m_opacity = opacity;
    applyColor();
}

QColor ThemedLabel::resolvedColor() const {
    return ViewColors::resolve(this, m_color, m_opacity);
}

void ThemedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // setPalette in applyColor sends this event itself; without the flag applyColor would be
    // entered again from within its own call.
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyColor();
}

void ThemedLabel::applyColor() {
    m_applying = true;
    QPalette palette = this->palette();
    const QColor color = resolvedColor();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    // A disabled row reads as dimmed: its labels draw at a fraction of their colour.
    const QColor dimmed = ViewColors::withOpacity(color, ViewColors::kDisabledOpacity);
    // Has to follow the two calls above, which set the colour for every group, the disabled one
    // included.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
    palette.setColor(QPalette::Disabled, QPalette::Text, dimmed);
    setPalette(palette);
    m_applying = false;
}

} // namespace quillbrook
