#pragma once

#include "core/vercel/VercelConfiguration.h"
#include "core/vercel/VercelProjectInfo.h"
#include "core/vercel/VercelTeam.h"

#include <optional>
#include <string>

namespace quillbrook {

// One entry of the project picker: a project, and the team it was listed under (absent for a
// personal project).
struct VercelProjectChoice {
    VercelProjectInfo project;
    std::optional<VercelTeam> team;

    const std::string& id() const { return project.id; }
    // The configuration that watches this project, or nothing when the identifiers from the
    // interface do not pass the configuration's checks.
    std::optional<VercelConfiguration> configuration() const;

    bool operator==(const VercelProjectChoice&) const = default;
};

} // namespace quillbrook
