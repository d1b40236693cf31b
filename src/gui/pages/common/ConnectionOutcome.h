#pragma once

#include "core/state/ConnectedProvider.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// "Verify and connect", wherever it is pressed (a provider's form on its page, in the settings,
// in the guided setup): the form's checklist shows each step, but the form often goes with the
// connection it makes (a page that offered it shows the connected provider instead), and its own
// word of success with it. Once the connection is stored, a screen reader hears it in the window
// of `pressedIn`: "Connected to Linear", or, when another project is shown by then, "Connected
// Linear to Alpha". A failure is left to the form, which shows and tells it where it was pressed,
// and so is a key replaced on a connection already made, whose form stays.
namespace ConnectionOutcome {

// Follows the attempt the form's intent just started for `provider`; nothing when it was refused
// at once (the form says why).
void follow(PageSources& sources, const ConnectedProvider& provider, QWidget* pressedIn);

} // namespace ConnectionOutcome

} // namespace quillbrook
