/*
 * Holds one process-wide pointer to the owner that presents dialogs, and shows a dialog directly
 * while that pointer is null.
 */
#include "gui/platform/DialogOwner.h"

#include <QWidget>

namespace quillbrook {
namespace dialog_owner_detail {

DialogOwner*& current() {
    static DialogOwner* owner = nullptr;
    return owner;
}

} // namespace dialog_owner_detail

void DialogOwner::install(DialogOwner* owner) {
    dialog_owner_detail::current() = owner;
}

void DialogOwner::uninstall(DialogOwner* owner) {
    // An owner already replaced may uninstall late; the comparison keeps it from clearing its
    // successor.
    if (dialog_owner_detail::current() == owner)
        dialog_owner_detail::current() = nullptr;
}

DialogOwner* DialogOwner::installed() {
    return dialog_owner_detail::current();
}

void DialogOwner::show(QWidget* dialog) {
    if (dialog == nullptr)
        return;
    if (DialogOwner* owner = installed()) {
        owner->present(dialog);
        return;
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace quillbrook
