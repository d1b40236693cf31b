#include "gui/design/keyboard/EscapeCancels.h"

#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/KeyboardHandOff.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <utility>

namespace quillbrook {
namespace escape_cancels_detail {

class Filter : public QObject {
public:
    Filter(QWidget* area, QAbstractButton* cancel, std::function<bool()> applies,
           std::function<bool()> throughButton)
        : QObject(area), m_cancel(cancel), m_applies(std::move(applies)),
          m_throughButton(std::move(throughButton)) {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The override first, so no shortcut of the panel takes the key; then the press itself.
        const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!key || !cancels(*static_cast<QKeyEvent*>(event)))
            return QObject::eventFilter(watched, event);
        event->accept();
        if (event->type() == QEvent::KeyPress && m_throughButton && !m_throughButton()) {
            m_cancel->click();
        } else if (event->type() == QEvent::KeyPress) {
            // As the button pressed from the keyboard: it takes the keyboard first, so what closes
            // with the form (the field the key came from) does not take the keyboard with it, and
            // the view gives it on from the button as it does after that press. Heard once, where
            // it lands once the view has rendered.
            auto hold = std::make_shared<FocusEventHold>();
            KeyboardHandOff::give(m_cancel, KeyboardHandOff::Brought::byKey);
            m_cancel->click();
            FocusEventHold::endAfterQueued(std::move(hold));
        }
        return true;
    }

private:
    bool cancels(const QKeyEvent& key) const {
        return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && !m_cancel->isHidden() &&
               m_cancel->isEnabled() && (!m_applies || m_applies());
    }

    QAbstractButton* m_cancel;
    std::function<bool()> m_applies;
    std::function<bool()> m_throughButton;
};

} // namespace escape_cancels_detail

void EscapeCancels::install(QWidget* area, QAbstractButton* cancel, std::function<bool()> applies,
                            std::function<bool()> throughButton) {
    new escape_cancels_detail::Filter(area, cancel, std::move(applies), std::move(throughButton));
}

} // namespace quillbrook
