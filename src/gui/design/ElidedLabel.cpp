#include "gui/design/ElidedLabel.h"

#include "gui/design/ViewText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace quillbrook {

ElidedLabel::ElidedLabel(const QString& text, const QFont& font, const ColorPair& color, double opacity,
                         QWidget* parent)
    : ThemedLabel(text, font, color, opacity, parent) {
    setWordWrap(false);
    // Never wider than its text, so what follows it on a line stays close.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString ElidedLabel::shownText() const {
    return ViewText::oneLine(text());
}

QSize ElidedLabel::sizeHint() const {
    // A line break in the text (a provider's title holding U+2028) would make the label two
    // lines high; it shows as a space instead.
    if (!ViewText::hasLineBreak(text()))
        return ThemedLabel::sizeHint();
    // Measured exactly as a label of the same font measures the text on one line; only texts
    // with a line break take this road.
    QLabel probe;
    probe.setTextFormat(Qt::PlainText);
    probe.setFont(font());
    probe.setContentsMargins(contentsMargins());
    probe.setMargin(margin());
    probe.setIndent(indent());
    probe.setAlignment(alignment());
    probe.setText(shownText());
    return probe.sizeHint();
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    // Room for a letter and the ellipsis, or the whole text when it is shorter.
    const int shortest =
        std::min(metrics.horizontalAdvance(shownText()), metrics.horizontalAdvance(QStringLiteral("W…")));
    return {shortest + contentsMargins().left() + contentsMargins().right(), metrics.height()};
}

bool ElidedLabel::isElided() const {
    return QFontMetrics(font()).horizontalAdvance(shownText()) > contentsRect().width();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    m_elideMode = mode;
    update();
}

void ElidedLabel::setSelectable(bool selectable) {
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::NoTextInteraction);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QRect box = contentsRect();
    const QFontMetrics metrics(font());
    const QString whole = shownText();
    const QString shown = metrics.elidedText(whole, m_elideMode, box.width());
    if (hasSelectedText()) {
        // The selection behind the characters it covers; a shortened text is selected whole.
        const QRect line = QStyle::alignedRect(layoutDirection(), alignment(),
                                               QSize(metrics.horizontalAdvance(shown), box.height()), box);
        int from = 0;
        int to = line.width();
        if (shown == whole) {
            const int start = std::clamp(selectionStart(), 0, static_cast<int>(whole.size()));
            const int end =
                std::min(start + static_cast<int>(selectedText().size()), static_cast<int>(whole.size()));
            from = metrics.horizontalAdvance(whole.left(start));
            to = metrics.horizontalAdvance(whole.left(end));
        }
        QColor highlight = palette().color(QPalette::Highlight);
        highlight.setAlphaF(0.35F);
        painter.fillRect(QRect(line.left() + from, line.top(), to - from, line.height()), highlight);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(box, static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

QString ElidedLabel::hoverText() const {
    return isElided() ? ViewText::plainToolTip(shownText()) : QString();
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return ThemedLabel::event(event);
    const QString text = hoverText();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    return true;
}

} // namespace quillbrook
