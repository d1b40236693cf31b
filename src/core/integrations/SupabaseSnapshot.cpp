/*
 * Filters the stored services by their health flag and returns copies, leaving the snapshot itself
 * unchanged.
 */
#include "core/integrations/SupabaseSnapshot.h"

namespace quillbrook {

std::vector<SupabaseService> SupabaseSnapshot::unhealthy() const {
    std::vector<SupabaseService> result;
    for (const SupabaseService& service : services) {
        if (!service.healthy)
            result.push_back(service);
    }
    return result;
}

} // namespace quillbrook
