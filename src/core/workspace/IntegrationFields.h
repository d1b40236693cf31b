#pragma once

#include "core/state/IntegrationKind.h"
#include "core/workspace/WorkspaceProject.h"

#include <optional>
#include <string>

namespace quillbrook {

// Where a project keeps a further integration's connection, and the keys of those fields in the
// workspace file (stored, never renamed): the connected flag and, for the kinds that have one, the
// scope field (Linear project, GitLab project, DataFast website, Sentry project, Supabase project).
struct IntegrationFields {
    const char* connectedKey;
    std::optional<bool> WorkspaceProject::*connected;
    const char* scopeKey;                                // null: the kind has no scope field
    std::optional<std::string> WorkspaceProject::*scope; // null with `scopeKey`
};

const IntegrationFields& integrationFields(IntegrationKind kind);

} // namespace quillbrook
