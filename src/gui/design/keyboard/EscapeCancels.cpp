#include "gui/design/keyboard/EscapeCancels.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace quillbrook {
namespace escape_cancels_detail {

class Filter : public QObject {
public:
    Filter(QWidget* area, QAbstractButton* cancel, std::function<bool()> applies)
        : QObject(area), m_cancel(cancel), m_applies(std::move(applies)) {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The override first, so no shortcut of the panel takes the key; then the press itself.
        const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!key || !cancels(*static_cast<QKeyEvent*>(event)))
            return QObject::eventFilter(watched, event);
        event->accept();
        if (event->type() == QEvent::KeyPress)
            m_cancel->click();
        return true;
    }

private:
    bool cancels(const QKeyEvent& key) const {
        return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && !m_cancel->isHidden() &&
               m_cancel->isEnabled() && (!m_applies || m_applies());
    }

    QAbstractButton* m_cancel;
    std::function<bool()> m_applies;
};

} // namespace escape_cancels_detail

void EscapeCancels::install(QWidget* area, QAbstractButton* cancel, std::function<bool()> applies) {
    new escape_cancels_detail::Filter(area, cancel, std::move(applies));
}

} // namespace quillbrook
