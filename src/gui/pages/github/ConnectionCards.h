#pragma once

#include "core/state/ConnectedProvider.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The connection card of GitHub or Vercel (`provider`), as the integrations catalogue shows it
// for that pick: what the selected project's connection consists of with its actions, or the
// connect form while not connected or while the user changes it. Null for any other provider.
QWidget* createConnectionCard(PageSources& sources, const ConnectedProvider& provider, QWidget* parent);

} // namespace quillbrook
