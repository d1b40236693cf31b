#include "gui/design/DropLimit.h"

#include <QDropEvent>
#include <QWidget>

#include <utility>

namespace quillbrook {

DropLimit::DropLimit(QWidget* target, std::function<bool(const QMimeData&)> refuses,
                     std::function<void()> refused)
    : QObject(target), m_refuses(std::move(refuses)), m_refused(std::move(refused)) {
    target->installEventFilter(this);
}

bool DropLimit::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragLeave) {
        m_judged = false;
        return false;
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (type == QEvent::DragEnter || !m_judged) {
        m_judged = true;
        m_told = false;
        m_refusing = drop->mimeData() != nullptr && m_refuses && m_refuses(*drop->mimeData());
    }
    if (type == QEvent::Drop)
        m_judged = false;
    // The field's own text moved within it changes nothing of its size.
    const bool within = drop->source() == watched && drop->dropAction() == Qt::MoveAction;
    if (!m_refusing || within)
        return false;
    // The field never sees the drag: it neither takes it nor draws where it would land. The enter
    // is taken here with no action, so it goes no further up (where a parent could take it); a
    // move and the drop are declined, so the source is told that nothing would land, with no
    // action at all (the X11 source reads an accepted answer's missing action as a copy).
    drop->setDropAction(Qt::IgnoreAction);
    if (type == QEvent::DragEnter)
        drop->accept();
    else
        drop->ignore();
    if (!m_told && m_refused) {
        m_told = true;
        m_refused();
    }
    return true;
}

} // namespace quillbrook
