#include "core/state/ConnectedProvider.h"

namespace quillbrook {

std::string_view providerID(const ConnectedProvider& provider) {
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return "github";
    case ConnectedProvider::Kind::vercel:
        return "vercel";
    case ConnectedProvider::Kind::integration:
        break;
    }
    return provider.integration ? rawValue(*provider.integration) : std::string_view();
}

std::string_view providerTitle(const ConnectedProvider& provider) {
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return "GitHub";
    case ConnectedProvider::Kind::vercel:
        return "Vercel";
    case ConnectedProvider::Kind::integration:
        break;
    }
    if (!provider.integration)
        return {};
    switch (*provider.integration) {
    case IntegrationKind::linear:
        return "Linear";
    case IntegrationKind::stripe:
        return "Stripe";
    case IntegrationKind::gitlab:
        return "GitLab";
    case IntegrationKind::datafast:
        return "DataFast";
    case IntegrationKind::sentry:
        return "Sentry";
    case IntegrationKind::supabase:
        return "Supabase";
    case IntegrationKind::resend:
        return "Resend";
    case IntegrationKind::agents:
        return "Claude Code";
    }
    return {};
}

} // namespace quillbrook
