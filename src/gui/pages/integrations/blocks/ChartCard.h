#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/blocks/ChartCardContent.h"
#endif
#include "gui/design/DayChart.h"

#include <QWidget>

namespace quillbrook {

class Eyebrow;

// A per-day chart of an integration section in its card: the eyebrow over the kit's DayChart
// (132 high, plotting UTC days), inset 10, the field colour at half opacity, outlined, corner
// radius 9; it stretches to the width offered. The style is fixed when the card is made;
// render() gives new points and keeps the chart's hover selection.
class ChartCard : public QWidget {
    Q_OBJECT

public:
    static constexpr double kChartHeight = 132;

    ChartCard(const ChartCardContent& content, QWidget* parent = nullptr);

    void render(const ChartCardContent& content);
    DayChart* chart() const { return m_chart; }
    Eyebrow* eyebrow() const { return m_eyebrow; }

    // The kit's points of a card's content, in the current language and accent.
    static std::vector<DayChartPoint> points(const ChartCardContent& content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Eyebrow* m_eyebrow;
    DayChart* m_chart;
};

} // namespace quillbrook
