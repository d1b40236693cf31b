#pragma once

#include "core/state/IntegrationKind.h"
#include "core/workspace/WorkspaceProject.h"

#include <string>
#include <string_view>

namespace quillbrook {

// Where a further integration's connection lives in a project: its connected flag and, for the
// kinds that have one, its scope field (Linear project, GitLab project, DataFast website, Sentry
// project, Supabase project).

// True only when the kind's flag is set and true; an absent flag is not connected.
bool isConnected(const WorkspaceProject& project, IntegrationKind kind);
// Sets the flag; a kind with a scope field stores `scope` there, or clears it when empty.
void setConnected(WorkspaceProject& project, IntegrationKind kind, bool connected, std::string_view scope);
// The stored scope, or empty text (always empty for the kinds without a scope field).
std::string savedScope(const WorkspaceProject& project, IntegrationKind kind);
bool hasScopeField(IntegrationKind kind);

} // namespace quillbrook
