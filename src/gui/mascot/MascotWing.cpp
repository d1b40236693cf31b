#include "gui/mascot/MascotWing.h"

#include "app/mascot/MascotController.h"
#include "gui/mascot/BlobView.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

MascotWing::MascotWing(MascotController& mascot, Scheduler& scheduler, std::function<Date()> now,
                       double width, QWidget* parent)
    : QWidget(parent), m_mascot(mascot), m_width(width),
      m_blob(new BlobView(mascot, scheduler, std::move(now), this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int pixels = static_cast<int>(std::ceil(width));
    setFixedSize(pixels, kHeight);
    m_blob->setGeometry(0, 0, pixels, kHeight);
    // The wing lives on the black bar: the blob paints that black under itself, so a frame
    // repaints the blob's rectangle alone and nothing of the panel behind it.
    m_blob->setBackdrop(QColor(Qt::black));
}

double MascotWing::range(double width) {
    return std::max(width - kHeight, 0.0);
}

void MascotWing::setWingWidth(double width) {
    if (width == m_width)
        return;
    m_width = width;
    const int pixels = static_cast<int>(std::ceil(width));
    setFixedSize(pixels, kHeight);
    m_blob->setGeometry(0, 0, pixels, kHeight);
    if (isVisible())
        applyRange();
}

void MascotWing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyRange();
}

void MascotWing::applyRange() {
    m_mascot.setRange(range(m_width));
    if (m_mascot.restingX() > m_mascot.range())
        m_mascot.setRestingX(m_mascot.range());
}

} // namespace quillbrook
