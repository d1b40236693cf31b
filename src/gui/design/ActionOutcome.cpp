#include "gui/design/ActionOutcome.h"

#include "gui/design/Announcer.h"
#include "gui/design/FocusHandOff.h"

#include <QAbstractButton>

namespace quillbrook {

ActionOutcome::ActionOutcome(QAbstractButton* button, std::function<void()> start)
    : QObject(button), m_button(button), m_start(std::move(start)) {
    connect(button, &QAbstractButton::clicked, this, [this] {
        // Awaited before the work starts: work that ends before the next render is heard too.
        m_awaiting = true;
        if (m_start)
            m_start();
    });
}

void ActionOutcome::show(bool enabled, QWidget* holder, const Result& result) {
    FocusHandOff::setEnabled(m_button, enabled, holder);
    if (!m_awaiting || result.running)
        return;
    m_awaiting = false;
    Announcer::announce(m_button, result.failure.isEmpty() ? result.success : result.failure);
}

} // namespace quillbrook
