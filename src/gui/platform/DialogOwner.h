#pragma once

class QWidget;

namespace quillbrook {

// Where the application's windows of their own (the file panels, the alerts) are shown. The panel
// is an override-redirect window, above every window a window manager manages, so a dialog shown
// on its own would open under it. The panel's controller registers itself as the owner: it makes
// each dialog transient for the panel, steps the panel down below it while it is open, and takes
// the keyboard back when the last one closes. Without an owner (a dialog tested alone) the dialog
// is shown, raised and activated as it is.
class DialogOwner {
public:
    virtual ~DialogOwner() = default;

    // Shows `dialog`, a top-level widget that hides or deletes itself when answered.
    virtual void present(QWidget* dialog) = 0;

    // The one owner; a later one replaces an earlier one.
    static void install(DialogOwner* owner);
    // Forgets `owner` if it is the one installed.
    static void uninstall(DialogOwner* owner);
    static DialogOwner* installed();
    // Shows `dialog` through the owner, or on its own without one.
    static void show(QWidget* dialog);
};

} // namespace quillbrook
