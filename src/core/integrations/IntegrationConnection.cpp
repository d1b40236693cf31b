#include "core/integrations/IntegrationConnection.h"

#include "core/workspace/IntegrationFields.h"

#include <optional>

namespace quillbrook {

bool isConnected(const WorkspaceProject& project, IntegrationKind kind) {
    return (project.*integrationFields(kind).connected).value_or(false);
}

void setConnected(WorkspaceProject& project, IntegrationKind kind, bool connected, std::string_view scope) {
    const auto& fields = integrationFields(kind);
    project.*fields.connected = connected;
    if (fields.scope)
        project.*fields.scope = scope.empty() ? std::nullopt : std::optional<std::string>(scope);
}

std::string savedScope(const WorkspaceProject& project, IntegrationKind kind) {
    const auto& fields = integrationFields(kind);
    return fields.scope ? (project.*fields.scope).value_or(std::string()) : std::string();
}

bool hasScopeField(IntegrationKind kind) {
    return integrationFields(kind).scope != nullptr;
}

} // namespace quillbrook
