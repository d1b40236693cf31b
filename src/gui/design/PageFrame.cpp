#include "gui/design/PageFrame.h"

#include "app/design/Metrics.h"
#include "gui/design/keyboard/FocusFollower.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace quillbrook {

PageFrame::PageFrame(QWidget* parent)
    : QScrollArea(parent), m_body(new QWidget), m_column(new QVBoxLayout(m_body)) {
    setFrameShape(QFrame::NoFrame);
    // Tab goes to the controls inside; the frame itself is no stop.
    setFocusPolicy(Qt::NoFocus);
    FocusFollower::follow(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // The panel paints the background; the frame and its body stay transparent.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_column->setAlignment(Qt::AlignTop);
    setWidget(m_body);
    // After `setWidget`, which turns the body's background filling on.
    m_body->setAutoFillBackground(false);
    applyScale();
}

void PageFrame::setContent(QWidget* content) {
    if (m_content) {
        m_column->removeWidget(m_content);
        delete m_content;
    }
    m_content = content;
    if (m_content)
        m_column->addWidget(m_content);
}

void PageFrame::applyScale() {
    const int padding = static_cast<int>(std::lround(Metrics::scaled(kPadding)));
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(static_cast<int>(std::lround(Metrics::scaled(kSpacing))));
}

} // namespace quillbrook
