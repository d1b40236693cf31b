#pragma once

#include "core/base/Date.h"
#include "core/vercel/Deployment.h"

#include <vector>

namespace quillbrook {

// The result of one successful read of one Vercel project; held in memory only.
struct VercelSnapshot {
    std::vector<Deployment> deployments; // in the order the interface returned them
    Date fetchedAt;

    bool operator==(const VercelSnapshot&) const = default;
};

} // namespace quillbrook
