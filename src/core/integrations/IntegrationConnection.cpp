#include "core/integrations/IntegrationConnection.h"

#include <array>
#include <optional>

namespace quillbrook {
namespace integration_connection_detail {

struct Fields {
    std::optional<bool> WorkspaceProject::*flag;
    std::optional<std::string> WorkspaceProject::*scope; // null: the kind has none
};

// In declaration order of the kinds.
constexpr std::array<Fields, kIntegrationKindCount> kFields{{
    {&WorkspaceProject::linearConnected, &WorkspaceProject::linearProjectID},
    {&WorkspaceProject::stripeConnected, nullptr},
    {&WorkspaceProject::gitlabConnected, &WorkspaceProject::gitlabProject},
    {&WorkspaceProject::datafastConnected, &WorkspaceProject::datafastWebsiteID},
    {&WorkspaceProject::sentryConnected, &WorkspaceProject::sentryProject},
    {&WorkspaceProject::supabaseConnected, &WorkspaceProject::supabaseProject},
    {&WorkspaceProject::resendConnected, nullptr},
    {&WorkspaceProject::agentMetricsConnected, nullptr},
}};

const Fields& fields(IntegrationKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return kFields[index < kFields.size() ? index : 0];
}

} // namespace integration_connection_detail

bool isConnected(const WorkspaceProject& project, IntegrationKind kind) {
    return (project.*integration_connection_detail::fields(kind).flag).value_or(false);
}

void setConnected(WorkspaceProject& project, IntegrationKind kind, bool connected, std::string_view scope) {
    const auto& fields = integration_connection_detail::fields(kind);
    project.*fields.flag = connected;
    if (fields.scope)
        project.*fields.scope = scope.empty() ? std::nullopt : std::optional<std::string>(scope);
}

std::string savedScope(const WorkspaceProject& project, IntegrationKind kind) {
    const auto& fields = integration_connection_detail::fields(kind);
    return fields.scope ? (project.*fields.scope).value_or(std::string()) : std::string();
}

bool hasScopeField(IntegrationKind kind) {
    return integration_connection_detail::fields(kind).scope != nullptr;
}

} // namespace quillbrook
