#include "gui/mascot/NotchAlertMotion.h"

#include <algorithm>

namespace quillbrook {

NotchAlertMotion::NotchAlertMotion(double viewWidth, double textWidth)
    : m_available(std::max(viewWidth - 12, 20.0)), m_textWidth(textWidth + 4),
      m_fits(m_textWidth <= m_available - 8) {}

double NotchAlertMotion::offset(double elapsed) const {
    if (m_fits) {
        const double centred = (m_available - m_textWidth) / 2;
        if (elapsed >= kSlideSeconds)
            return centred;
        return m_available - (m_available - centred) * 2 * elapsed;
    }
    const double progress = std::clamp(elapsed / kScrollSeconds, 0.0, 1.0);
    return m_available - (m_textWidth + m_available) * progress;
}

bool NotchAlertMotion::settled(double elapsed) const {
    return elapsed >= (m_fits ? kSlideSeconds : kScrollSeconds);
}

} // namespace quillbrook
