#include "gui/design/ElidedLabel.h"

#include "gui/design/ViewText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace quillbrook {

ElidedLabel::ElidedLabel(const QString& text, const QFont& font, const ColorPair& color, double opacity,
                         QWidget* parent)
    : ThemedLabel(text, font, color, opacity, parent) {
    setWordWrap(false);
    // Never wider than its text, so what follows it on a line stays close.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    // Room for a letter and the ellipsis, or the whole text when it is shorter.
    const int shortest =
        std::min(metrics.horizontalAdvance(text()), metrics.horizontalAdvance(QStringLiteral("W…")));
    return {shortest + contentsMargins().left() + contentsMargins().right(), metrics.height()};
}

bool ElidedLabel::isElided() const {
    return QFontMetrics(font()).horizontalAdvance(text()) > contentsRect().width();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    m_elideMode = mode;
    update();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect box = contentsRect();
    const QString shown = QFontMetrics(font()).elidedText(text(), m_elideMode, box.width());
    painter.drawText(box, static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    ThemedLabel::resizeEvent(event);
    setToolTip(isElided() ? ViewText::plainToolTip(text()) : QString());
}

} // namespace quillbrook
