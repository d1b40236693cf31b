#pragma once

#include "app/model/ModelFacets.h"

namespace quillbrook {

// What every page and its adapter receive: the model's facets and provider views, never the
// model itself. Made once by the model (`AppModel::facets()`) and handed out by the page registry.
using PageSources = ModelFacets;

} // namespace quillbrook
