#pragma once

#include "core/base/Date.h"
#include "core/vercel/Deployment.h"

#include <vector>

namespace quillbrook {

// The result of one successful read of one Vercel project; held in memory only.
struct VercelSnapshot {
    std::vector<Deployment> deployments; // in the order the interface returned them
    Date fetchedAt;

    // One snapshot of several projects' deployments gathered in project order: newest first,
    // deployments created at the same moment keep the order they were gathered in.
    static VercelSnapshot merged(std::vector<Deployment> deployments, Date fetchedAt);

    bool operator==(const VercelSnapshot&) const = default;
};

} // namespace quillbrook
