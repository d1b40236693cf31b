#include "gui/design/keyboard/KeysAheadOfDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace quillbrook {
namespace keys_ahead_of_dialog_detail {

int& waitingKeys() {
    static int count = 0;
    return count;
}

// The control a key typed into `dialog` goes to now: the one holding the keyboard when it is in
// the dialog, else the one the dialog gives it to.
QWidget* holderIn(QWidget* dialog) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == dialog || dialog->isAncestorOf(focus)))
        return focus;
    return dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
}

} // namespace keys_ahead_of_dialog_detail

void KeysAheadOfDialog::start(QWindow* typedInto, QWidget* dialog) {
    if (typedInto == nullptr || dialog == nullptr || dialog->isActiveWindow())
        return;
    new KeysAheadOfDialog(typedInto, dialog);
}

int KeysAheadOfDialog::waiting() {
    return keys_ahead_of_dialog_detail::waitingKeys();
}

KeysAheadOfDialog::KeysAheadOfDialog(QWindow* typedInto, QWidget* dialog)
    : QObject(typedInto), m_typedInto(typedInto), m_dialog(dialog) {
    typedInto->installEventFilter(this);
    dialog->installEventFilter(this);
    connect(dialog, &QObject::destroyed, this, [this] { finish(false); });
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(kWaitMilliseconds);
    connect(&m_giveUp, &QTimer::timeout, this, [this] { finish(false); });
    m_giveUp.start();
}

KeysAheadOfDialog::~KeysAheadOfDialog() {
    keys_ahead_of_dialog_detail::waitingKeys() -= static_cast<int>(m_keys.size());
}

bool KeysAheadOfDialog::eventFilter(QObject* watched, QEvent* event) {
    if (m_finished)
        return false;
    const QEvent::Type type = event->type();
    if (watched == m_dialog) {
        if (type == QEvent::WindowActivate)
            finish(true);
        else if (type == QEvent::Hide)
            finish(false);
        return false;
    }
    if (watched != m_typedInto || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool pressedHere = m_pressed.count(key->key()) > 0;
    // The key that opened the dialog comes up, or repeats, where it went down.
    if ((type == QEvent::KeyRelease || key->isAutoRepeat()) && !pressedHere)
        return false;
    if (type == QEvent::KeyPress)
        m_pressed.insert(key->key());
    m_keys.emplace_back(key->clone());
    ++keys_ahead_of_dialog_detail::waitingKeys();
    key->accept();
    return true;
}

void KeysAheadOfDialog::finish(bool toDialog) {
    if (m_finished)
        return;
    m_finished = true;
    m_giveUp.stop();
    if (m_typedInto)
        m_typedInto->removeEventFilter(this);
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    while (!m_keys.empty()) {
        std::unique_ptr<QKeyEvent> key = std::move(m_keys.front());
        m_keys.pop_front();
        --keys_ahead_of_dialog_detail::waitingKeys();
        // Each key goes where the keyboard is after the one before: a Return typed ahead may
        // answer the dialog, and what follows it then goes back to where it was typed.
        QObject* to = nullptr;
        if (toDialog && m_dialog && m_dialog->isVisible())
            to = keys_ahead_of_dialog_detail::holderIn(m_dialog);
        else if (m_typedInto)
            to = m_typedInto;
        if (to != nullptr)
            QCoreApplication::sendEvent(to, key.get());
    }
    deleteLater();
}

} // namespace quillbrook
