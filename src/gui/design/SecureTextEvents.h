#pragma once

class QAccessibleEvent;

namespace quillbrook {

// Qt's line edit in password mode keeps its text from being read through its accessible
// interface, yet every typed character, paste and `setText` still sends an accessibility event
// that carries the text in clear, and the desktop's accessibility bus hands those events to any
// program of the session. This update handler passes every event on unchanged except the text
// events (insert, remove, update, value) of a line edit whose echo mode hides its text: those go
// on with every character masked as the field draws it, or not at all for an edit that echoes
// nothing. Caret and selection events carry offsets only and pass as they are, except those a
// field sends as the keyboard arrives, before its focus event: they would be taken for the move and
// the focus event dropped, so a screen reader never names the field, and they go with the focus
// event instead. It is also where `FocusEventHold` keeps the focus events of the keyboard's way
// through a rebuild: the one handler the application stands in front of Qt's.
class SecureTextEvents {
public:
    // Installs the handler in front of the one installed before it (once; later calls do
    // nothing). The application calls it before any window shows.
    static void install();
    // Puts the handler that was installed before back (for tests, which leave no state behind).
    static void uninstall();
    static bool installed();
};

} // namespace quillbrook
