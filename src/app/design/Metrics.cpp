/*
 * Multiplies nominal sizes by the shared scale: 13 at 1.1 is 14.3, giving font 14.5, length 14.
 */
#include "app/design/Metrics.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

double Metrics::fontSize(double nominal) {
    return std::max(std::round(nominal * s_scale * 2.0) / 2.0, 8.5);
}

double Metrics::scaled(double nominal) {
    return std::max(std::round(nominal * s_scale), 1.0);
}

} // namespace quillbrook
