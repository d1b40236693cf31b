#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <memory>
#include <set>

class QKeyEvent;
class QWidget;
class QWindow;

namespace quillbrook {

// Keys typed right after the press that opened a dialog window reach the window that had the
// keyboard until the window manager gives it to the dialog, a tenth of a second or more later: a
// button of the panel dropped them ("mi-app" typed after Return on "Create a new folder" named the
// folder "i-app"), a field of the panel would have taken them as its own. From the moment the
// dialog is shown, the keys that reach `typedInto` wait; once the dialog is active they go, in the
// order typed, to the control that holds its keyboard. A dialog that closes first, or takes no
// keyboard within `kWaitMilliseconds` (the desktop's own dialog, drawn by another process), leaves
// them to the window they were typed into. The release of a key pressed before the dialog (the
// Return that opened it) and that key's repeats go where they went before.
//
// It ends by itself (deleted later) once the keys are handed on.
class KeysAheadOfDialog : public QObject {
    Q_OBJECT

public:
    static constexpr int kWaitMilliseconds = 2000;

    // Starts waiting for `dialog`, shown now, with the keys typed into `typedInto`.
    static void start(QWindow* typedInto, QWidget* dialog);

    // The number of keys waiting now, for every dialog (for tests).
    static int waiting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeysAheadOfDialog(QWindow* typedInto, QWidget* dialog);
    ~KeysAheadOfDialog() override;

    // Hands the waiting keys to the dialog's holder of the keyboard, or back to `m_typedInto`.
    void finish(bool toDialog);

    QPointer<QWindow> m_typedInto;
    QPointer<QWidget> m_dialog;
    std::deque<std::unique_ptr<QKeyEvent>> m_keys;
    // The keys pressed since the dialog was shown: only their releases and repeats wait.
    std::set<int> m_pressed;
    QTimer m_giveUp;
    bool m_finished = false;
};

} // namespace quillbrook
