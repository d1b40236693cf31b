#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace quillbrook {

// Esc on a control inside `area` (the key comes up from it) presses `cancel` while that button is
// shown and enabled and `applies` (when given) holds: what is open there, a connection or a key
// being changed, closes as the button that closes it does ("Cancel" in the settings, "Done" on a
// page whose "Connection…" opened it), and the panel around it, whose Escape shortcut would
// otherwise take the key, stays open. With nothing to close the key goes on to the panel.
//
// The button takes the keyboard before it is pressed, as when pressed from the keyboard, so the
// view hands the keyboard on from it; unless `throughButton` (when given) says no: a button that
// goes with what it closes (the view built anew) must not hold the keyboard on its way out.
namespace EscapeCancels {

void install(QWidget* area, QAbstractButton* cancel, std::function<bool()> applies = nullptr,
             std::function<bool()> throughButton = nullptr);

} // namespace EscapeCancels

} // namespace quillbrook
