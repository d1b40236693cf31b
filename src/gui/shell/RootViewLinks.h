#pragma once

#include <functional>

class QMenu;

namespace quillbrook {

class ModelFacets;
class NotchRootView;

// Gives the root view what it shows of the integrations and the backup (read from `facets`), the
// application menu for the bar where no tray shows it (`contextMenu`; none: no menu), and redraws
// the linked state whenever the integrations change. The application and the tests that stand in
// for it link the view through this one function.
void linkRootView(NotchRootView& view, ModelFacets& facets, std::function<QMenu*()> contextMenu = {});

} // namespace quillbrook
