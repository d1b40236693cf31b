#include "gui/shell/NotchPanel.h"

#include "app/platform/X11Desktop.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace quillbrook {

NotchPanel::NotchPanel(bool translucent, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint),
      m_translucent(translucent) {
    setWindowTitle(QStringLiteral("Quillbrook"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAttribute(Qt::WA_NoSystemBackground, translucent);
    setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (onEscape)
            onEscape();
    });
    for (int index = 0; index < 9; ++index) {
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, index] {
            if (onNavigate)
                onNavigate(index);
        });
    }
}

void NotchPanel::setContent(QWidget* content) {
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout()->addWidget(content);
}

void NotchPanel::orderFront() {
    if (!isVisible())
        show();
    if (!m_dialogLevel)
        raise();
}

void NotchPanel::orderOut() {
    resignKey();
    hide();
}

void NotchPanel::makeKey() {
    if (!isVisible())
        return;
    if (!isActiveWindow()) {
        const std::uint32_t focus = X11Desktop::focusedWindow();
        if (focus != static_cast<std::uint32_t>(winId()))
            m_previousFocus = focus;
    }
    activateWindow();
}

void NotchPanel::resignKey() {
    if (!isActiveWindow())
        return;
    // Hand the keyboard back to where it was; the window manager does not do it for a window
    // it does not manage.
    X11Desktop::setFocus(m_previousFocus);
    m_previousFocus = 0;
}

void NotchPanel::setDialogLevel(bool dialogOpen) {
    m_dialogLevel = dialogOpen;
    // While a dialog is open the panel stays where it is among the windows and is no longer
    // raised, so the dialog, mapped after it, stays above it; sinking it below every window would
    // hide the panel the dialog belongs to. Closing the dialog brings it back to the top.
    if (!dialogOpen && isVisible())
        raise();
}

} // namespace quillbrook
