#pragma once

#include "gui/navigation/TabPresenter.h"

namespace quillbrook {

class ModelFacets;

// Reads the tabs the tab bar and sidebar show, and the selected one, from the navigation facet.
class TabSource {
public:
    TabSource() = delete;

    static TabPresenter::State read(const ModelFacets& facets);
};

} // namespace quillbrook
