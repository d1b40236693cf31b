#pragma once

#include "core/base/Date.h"
#include "core/integrations/DataFastOverview.h"

namespace quillbrook {

// One DataFast read: the overview of a window of whole UTC days.
struct DataFastSnapshot {
    DataFastOverview overview;
    // Taken after the answer was decoded.
    Date fetchedAt;
    // Midnight UTC of the first and of the last day of the window.
    Date start;
    Date end;
};

} // namespace quillbrook
