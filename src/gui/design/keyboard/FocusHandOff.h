#pragma once

class QWidget;

namespace quillbrook {

// A control that is disabled while what it started runs (a verification, a refresh). Qt hands
// the keyboard of a control it disables to the next one in the Tab order, which has nothing to
// do with what the user pressed ("Create a token" after "Verify and connect"). These hand it to
// `holder` instead, where the outcome shows (the checklist, the refresh status), before the
// control is disabled. A holder Tab reaches (a checklist, a field) keeps the keyboard when the
// control is enabled again, so a screen reader's announcement of the outcome is not cut short by
// a focus change; one it does not reach (a status line, a title) draws no ring and cannot act, so
// the keyboard only waits there and comes back to the control when it is enabled again.
namespace FocusHandOff {

// Enables or disables `control`; when it is disabled while it (or a child of it) has the keyboard,
// `holder` takes the keyboard first, as the keyboard or the pointer brought it to `control` (its
// ring shows after a key), provided it is shown and enabled (else Qt's own choice stands). When it
// is enabled again while the keyboard still waits on a holder Tab does not reach, the keyboard
// comes back to it, brought as before.
void setEnabled(QWidget* control, bool enabled, QWidget* holder);

// Shows or hides `control`; when it is hidden while it (or a child of it) has the keyboard, `holder`
// (what shows in its place) takes the keyboard first, as the keyboard or the pointer brought it.
// Qt would hand it to the next control in the Tab order and scroll the pane to it.
void setVisible(QWidget* control, bool visible, QWidget* holder);

} // namespace FocusHandOff

} // namespace quillbrook
