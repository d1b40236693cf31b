/*
 * Logs when the panel is first painted, starts opening, shows its first opening frame, is fully
 * open and has collapsed. The owner's calls set the flags; the event filter sees the root view's
 * paints and queues painted(), which checks those flags and logs each milestone once per opening,
 * the first paint once per trace.
 */
#include "gui/shell/PanelTrace.h"

#include "app/platform/LogCategories.h"
#include "gui/shell/NotchRootView.h"

#include <QEvent>

#include <chrono>

namespace quillbrook {
namespace panel_trace_detail {

QString nowSinceEpoch() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return QString::number(std::chrono::duration<double, std::milli>(now).count(), 'f', 3);
}

} // namespace panel_trace_detail

PanelTrace* PanelTrace::watch(NotchRootView& root, QObject* parent) {
    // Checked only here, so turning the level on later does not start a trace by itself.
    if (!logShell().isDebugEnabled())
        return nullptr;
    return new PanelTrace(root, parent);
}

PanelTrace::PanelTrace(NotchRootView& root, QObject* parent) : QObject(parent), m_root(root) {
    m_root.installEventFilter(this);
}

void PanelTrace::note(const char* moment, const QString& detail) {
    qCDebug(logShell).noquote().nospace()
        << moment << " at " << panel_trace_detail::nowSinceEpoch() << " ms since the epoch" << detail;
}

void PanelTrace::pointerEntered(int hoverDelayMs) {
    note("pointer entered the bar", QStringLiteral("; hover delay %1 ms").arg(hoverDelayMs));
}

void PanelTrace::openingBegan() {
    m_opening = true;
    m_firstFrame = true;
    note("panel opening began");
}

void PanelTrace::collapsed() {
    m_opening = false;
    note("panel collapsed");
}

bool PanelTrace::eventFilter(QObject* watched, QEvent* event) {
    // Once the first paint is noted, paints outside an opening queue nothing.
    if (watched == &m_root && event->type() == QEvent::Paint && (m_firstPaint || m_opening)) {
        // The filter runs before the view paints: the moment is noted once this paint, its
        // children's and the flush to the window system are done, on the next turn of the loop,
        // with the progress this paint drew.
        QMetaObject::invokeMethod(
            this,
            [this, expansion = m_root.expansion(), content = m_root.contentOpacity()] {
                painted(expansion, content);
            },
            Qt::QueuedConnection);
    }
    // The view must still receive its paint event, so nothing is consumed.
    return false;
}

void PanelTrace::painted(double expansion, double content) {
    if (m_firstPaint) {
        m_firstPaint = false;
        note("panel first painted");
    }
    // A collapse may have run since this call was queued; its late frame is then dropped.
    if (!m_opening)
        return;
    // Paints at progress 0 are passed over: of 0, 0.03 and 0.2, only 0.03 is logged.
    if (m_firstFrame && expansion > 0) {
        m_firstFrame = false;
        note("panel opening frame painted", QStringLiteral("; progress %1").arg(expansion, 0, 'f', 4));
    }
    // Both must be at their ends, as the content may still be fading in when the shape is full
    // size.
    if (expansion >= 1 && content >= 1) {
        m_opening = false;
        note("panel fully open painted",
             m_root.showingSetup() ? QStringLiteral("; guided setup shown") : QString());
    }
}

} // namespace quillbrook
