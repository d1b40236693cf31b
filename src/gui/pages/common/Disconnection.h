#pragma once

#include "core/state/ConnectedProvider.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// Disconnect, wherever it is pressed: a provider's page or own tab, its card or form in the
// settings, the guided setup. The connection may take the page it was pressed on with it, at once
// (a kind's own tab, a category page that listed nothing else) or on the next render (a category
// page made again for the providers left); the user hears that it is gone all the same.
namespace Disconnection {

// Disconnects `provider` from the selected project and, once it is gone, tells a screen reader so
// in the window of `pressedIn`; a disconnection that failed shows its error where it was pressed
// and tells nothing here. The page that called may be deleted during the call: it is the caller's
// last step, after whatever the page resets of its own (drafts, editing).
void run(PageSources& sources, const ConnectedProvider& provider, QWidget* pressedIn);

} // namespace Disconnection

} // namespace quillbrook
