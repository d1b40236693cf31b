#pragma once

#include "core/state/ConnectedProvider.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// Disconnect, wherever it is pressed: a provider's page or own tab, its card or form in the
// settings, the guided setup. The key is removed off the GUI thread, and the keyring may take long
// to answer: while it does, the provider shows it is disconnecting (`ProviderView::disconnecting`)
// and a second press does nothing. The connection may take the page it was pressed on with it, at
// once or on the next render; the user hears the outcome all the same, when it is known.
namespace Disconnection {

// Disconnects `provider` from the selected project and, once the outcome is known, tells a screen
// reader in the window of `pressedIn`: that it is gone, or why it stays (the failure also shows
// where it was pressed). The page that called may be deleted during the call or before the outcome:
// it is the caller's last step, after whatever the page resets of its own (drafts, editing).
void run(PageSources& sources, const ConnectedProvider& provider, QWidget* pressedIn);

} // namespace Disconnection

} // namespace quillbrook
