#include "core/state/IntegrationKind.h"

namespace quillbrook {

std::string_view rawValue(IntegrationKind kind) {
    switch (kind) {
    case IntegrationKind::linear:
        return "linear";
    case IntegrationKind::stripe:
        return "stripe";
    case IntegrationKind::gitlab:
        return "gitlab";
    case IntegrationKind::datafast:
        return "datafast";
    case IntegrationKind::sentry:
        return "sentry";
    case IntegrationKind::supabase:
        return "supabase";
    case IntegrationKind::resend:
        return "resend";
    case IntegrationKind::agents:
        return "agents";
    }
    return "linear";
}

std::optional<IntegrationKind> integrationKindFromRawValue(std::string_view text) {
    for (const IntegrationKind kind : kAllIntegrationKinds)
        if (rawValue(kind) == text)
            return kind;
    return std::nullopt;
}

} // namespace quillbrook
