/*
 * Maps an integration kind to the project fields that hold its connection. A constant table pairs
 * stored key names with member pointers, so callers can read or reset a field without a switch
 * over the kinds. The kind's numeric value is the row index, which ties the table to the
 * enumeration's order.
 */
#include "core/workspace/IntegrationFields.h"

#include <array>
#include <cstddef>

namespace quillbrook {
namespace integration_fields_detail {

// In declaration order of the kinds.
constexpr std::array<IntegrationFields, kIntegrationKindCount> kFields{{
    {"linearConnected", &WorkspaceProject::linearConnected, "linearProjectID",
     &WorkspaceProject::linearProjectID},
    {"stripeConnected", &WorkspaceProject::stripeConnected, nullptr, nullptr},
    {"gitlabConnected", &WorkspaceProject::gitlabConnected, "gitlabProject",
     &WorkspaceProject::gitlabProject},
    {"datafastConnected", &WorkspaceProject::datafastConnected, "datafastWebsiteID",
     &WorkspaceProject::datafastWebsiteID},
    {"sentryConnected", &WorkspaceProject::sentryConnected, "sentryProject",
     &WorkspaceProject::sentryProject},
    {"supabaseConnected", &WorkspaceProject::supabaseConnected, "supabaseProject",
     &WorkspaceProject::supabaseProject},
    {"resendConnected", &WorkspaceProject::resendConnected, nullptr, nullptr},
    {"agentMetricsConnected", &WorkspaceProject::agentMetricsConnected, nullptr, nullptr},
}};

// A kind added to the list without its row leaves a row of nulls behind; the build refuses it.
constexpr bool everyKindHasItsFields() {
    // A row needs its connected key and pointer; the scope key and scope pointer must be both set
    // or both null.
    for (const IntegrationFields& fields : kFields)
        if (fields.connectedKey == nullptr || fields.connected == nullptr ||
            (fields.scopeKey == nullptr) != (fields.scope == nullptr))
            return false;
    return true;
}
// This proves that rows are filled, not that they are in order: two swapped rows would still
// compile.
static_assert(everyKindHasItsFields(), "every integration kind needs its row of fields");

} // namespace integration_fields_detail

// A value outside the enumeration gets row 0, so the returned reference is valid for any input.
const IntegrationFields& integrationFields(IntegrationKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return integration_fields_detail::kFields[index < kIntegrationKindCount ? index : 0];
}

} // namespace quillbrook
