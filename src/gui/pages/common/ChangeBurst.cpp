/*
 * Merges repeated requests into one queued callback, using a single flag to tell whether one is
 * waiting.
 */
#include "gui/pages/common/ChangeBurst.h"

#include <QMetaObject>

namespace quillbrook {

ChangeBurst::ChangeBurst(std::function<void()> recompute, QObject* parent)
    : QObject(parent), m_recompute(std::move(recompute)) {}

void ChangeBurst::schedule() {
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &ChangeBurst::flush, Qt::QueuedConnection);
}

void ChangeBurst::flush() {
    // The queued call finds nothing to do when a direct flush came first.
    if (!m_pending)
        return;
    // Cleared before the callback, so a change raised while it runs schedules another pass.
    m_pending = false;
    if (m_recompute)
        m_recompute();
}

} // namespace quillbrook
