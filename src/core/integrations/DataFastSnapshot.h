#pragma once

#include "core/base/Date.h"
#include "core/integrations/DataFastOverview.h"

#include <string>

namespace quillbrook {

// One DataFast read: the overview of a window of whole UTC days.
struct DataFastSnapshot {
    DataFastOverview overview;
    // The website the request named, which the overview is of; empty when the key names its own
    // (a site key) or the request named none.
    std::string websiteID;
    // Taken after the answer was decoded.
    Date fetchedAt;
    // Midnight UTC of the first and of the last day of the window.
    Date start;
    Date end;
};

} // namespace quillbrook
