#pragma once

#include "core/base/Date.h"
#include "core/integrations/SupabaseProject.h"
#include "core/integrations/SupabaseService.h"

#include <vector>

namespace quillbrook {

// One Supabase project with the health of its services. `services` is empty when the health
// was not read (a paused project, or a health request that failed).
struct SupabaseSnapshot {
    SupabaseProject project;
    std::vector<SupabaseService> services;
    Date fetchedAt;

    // The services that are not healthy, in list order.
    std::vector<SupabaseService> unhealthy() const;
};

} // namespace quillbrook
