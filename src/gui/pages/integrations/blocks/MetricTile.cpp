#include "gui/pages/integrations/blocks/MetricTile.h"

#include "app/design/Palette.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <cmath>

namespace quillbrook {
namespace metric_tile_detail {

// The value as it fits `available` at the smallest size: whole on one line; else broken before
// its last word (an amount's currency) onto a second line; else shortened in the middle, so a
// figure never loses its unit.
QString fitted(const QString& text, const QFontMetricsF& metrics, double available) {
    if (metrics.horizontalAdvance(text) <= available)
        return text;
    qsizetype gap = -1;
    for (const QChar space : {QChar(u' '), QChar(0x00A0), QChar(0x202F)})
        gap = std::max(gap, text.lastIndexOf(space));
    if (gap > 0) {
        const QString head = text.left(gap);
        const QString tail = text.mid(gap + 1);
        if (metrics.horizontalAdvance(head) <= available && metrics.horizontalAdvance(tail) <= available)
            return head + QLatin1Char('\n') + tail;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, available);
}

} // namespace metric_tile_detail

MetricTile::MetricTile(QWidget* parent)
    : TileSurface(0.7, parent), m_title(new ElidedLabel(QString(), ViewFonts::system(11, QFont::Medium),
                                                        Palette::secondary(), 1.0, this)),
      m_value(new ThemedLabel(QString(), QGuiApplication::font(), Palette::primary(), 1.0, this)),
      m_detail(new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary(), 1.0, this)) {
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_detail->setWordWrap(true);
    m_detail->hide();
    contentLayout()->addWidget(m_title);
    contentLayout()->addWidget(m_value);
    contentLayout()->addWidget(m_detail);
}

void MetricTile::render(const MetricTileContent& content) {
    if (content == m_content && !m_title->text().isEmpty())
        return;
    m_content = content;
    m_title->setText(ViewText::of(content.title));
    m_value->setColor(content.emphasized ? Palette::accent() : Palette::primary());
    m_detail->setVisible(content.detail.has_value());
    m_detail->setText(content.detail ? ViewText::of(*content.detail) : QString());
    fitValue();
}

void MetricTile::resizeEvent(QResizeEvent* event) {
    TileSurface::resizeEvent(event);
    fitValue();
}

void MetricTile::fitValue() {
    const double nominal = m_content.emphasized ? kEmphasizedValueSize : kValueSize;
    const QString text = QString::fromStdString(m_content.value);
    QFont font = QGuiApplication::font();
    font.setWeight(QFont::DemiBold);
    ViewFonts::setPixelSize(font, nominal);
    const QMargins margins = contentLayout()->contentsMargins();
    const double available = std::max(1, width() - margins.left() - margins.right());
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    m_valuePixels = nominal;
    if (natural > available && natural > 0) {
        // Widths do not scale exactly with the size (hinting), so the size that should just fit
        // is checked and taken down by half pixels until the text fits or the floor is reached.
        const double smallest = nominal * kSmallestValueScale;
        m_valuePixels = std::max(smallest, std::floor(nominal * available / natural * 2) / 2);
        ViewFonts::setPixelSize(font, m_valuePixels);
        while (m_valuePixels > smallest && QFontMetricsF(font).horizontalAdvance(text) > available) {
            m_valuePixels = std::max(smallest, m_valuePixels - 0.5);
            ViewFonts::setPixelSize(font, m_valuePixels);
        }
    }
    m_value->setFont(font);
    const QString shown = metric_tile_detail::fitted(text, QFontMetricsF(font), available);
    m_value->setText(shown);
    m_value->setToolTip(shown == text ? QString() : ViewText::plainToolTip(text));
    const double lines = static_cast<double>(shown.count(QLatin1Char('\n')) + 1);
    m_value->setMinimumHeight(static_cast<int>(std::ceil(QFontMetricsF(font).height() * lines)));
}

} // namespace quillbrook
