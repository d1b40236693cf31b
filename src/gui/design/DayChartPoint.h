#pragma once

#include "app/design/ColorPair.h"
#include "core/base/Date.h"

#include <QString>
#include <QStringList>

namespace quillbrook {

// One day of a per-day chart, as its caller describes it: the day, the value, its colour and the
// texts of its hover card (shown as given). A selected point is found again by equality.
struct DayChartPoint {
    Date date;
    double value = 0;
    ColorPair tint;
    QString title;
    QStringList lines;

    bool operator==(const DayChartPoint&) const = default;
};

} // namespace quillbrook
