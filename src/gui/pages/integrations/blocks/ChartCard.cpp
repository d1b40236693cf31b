/*
 * Shows a section's daily figures as a chart on a rounded card. The constructor sets what stays
 * fixed and then calls render(), which later updates use too; render() gets its points from
 * points(), and paintEvent() draws only the card behind the child widgets.
 */
#include "gui/pages/integrations/blocks/ChartCard.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillbrook {

ChartCard::ChartCard(const ChartCardContent& content, QWidget* parent)
    : QWidget(parent),
      m_eyebrow(new Eyebrow(QString::fromStdString(content.label.key), content.symbol, this)),
      m_chart(new DayChart(content.style == ChartCardContent::Style::bars ? DayChart::Style::bars
                                                                          : DayChart::Style::line,
                           this)) {
    auto* layout = new QVBoxLayout(this);
    const int inset = static_cast<int>(Metrics::scaled(10));
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(static_cast<int>(Metrics::scaled(2)));
    // Left alignment keeps the eyebrow at its own width instead of stretching it across the card.
    layout->addWidget(m_eyebrow, 0, Qt::AlignLeft);
    layout->addWidget(m_chart);
    m_chart->setFixedHeight(static_cast<int>(Metrics::scaled(kChartHeight)));
    m_chart->setCalendar(Calendar::utc());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    render(content);
}

// Texts are translated and the accent is read while the points are built, so a change of language
// or accent shows only after another render().
std::vector<DayChartPoint> ChartCard::points(const ChartCardContent& content) {
    std::vector<DayChartPoint> points;
    points.reserve(content.points.size());
    const ColorPair accent = Palette::accent();
    for (const ChartPointContent& point : content.points) {
        QStringList lines;
        for (const TextKey& line : point.lines)
            lines.push_back(ViewText::of(line));
        points.push_back({point.day, point.value,
                          point.tint == ChartPointContent::Tint::failure ? Palette::failure() : accent,
                          QString::fromStdString(point.title), lines});
    }
    return points;
}

// Updates the accessible name, locale and points only. The eyebrow's label and symbol stay as
// constructed, so content with another label needs a new card.
void ChartCard::render(const ChartCardContent& content) {
    AccessibleName::set(m_chart, ViewText::of(content.accessibleName));
    m_chart->setLocale(QLocale(QString::fromStdString(content.locale)));
    m_chart->setPoints(points(content));
}

void ChartCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset centres the 1-wide outline inside the widget: at a width of 200 the
    // path runs from 0.5 to 199.5 and the stroke covers 0 to 200, so no edge is clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    painter.fillPath(shape, ViewColors::resolve(this, Palette::field(), 0.5));
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.drawPath(shape);
}

} // namespace quillbrook
