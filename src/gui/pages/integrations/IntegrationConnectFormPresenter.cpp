#include "gui/pages/integrations/IntegrationConnectFormPresenter.h"

#include "app/integrations/BusinessIntegrations.h"
#include "core/base/Url.h"
#include "gui/pages/integrations/IntegrationDetailPresenter.h"

namespace quillbrook {

TextKey IntegrationConnectFormPresenter::help(IntegrationKind kind) {
    switch (kind) {
    case IntegrationKind::linear:
        return TextKey("Create a personal API key in Linear → Settings → Security & access. Only open issues "
                       "assigned to you are requested.");
    case IntegrationKind::stripe:
        return TextKey(
            "Create a restricted key with Balance transactions: Read. Add Subscriptions: Read for MRR "
            "and Customers: Read for new customers; without them those tiles show a dash. Full secret "
            "keys are rejected.");
    case IntegrationKind::gitlab:
        return TextKey("Create a personal access token with the read_api scope on gitlab.com, and enter the "
                       "project as group/project or its numeric ID.");
    case IntegrationKind::datafast:
        return TextKey(
            "Use a website key (df_…) or an account token (dft_…) with analytics:read. With an account "
            "token, add websites:read and the website is found automatically, or paste its ID.");
    case IntegrationKind::sentry:
        return TextKey(
            "Create an auth token with the event:read scope in Sentry → Settings → Auth Tokens, and "
            "enter the project as organization/project (the slugs from the Sentry URL).");
    case IntegrationKind::supabase:
        return TextKey(
            "Create a personal access token in Supabase → Account → Access Tokens. Leave the project "
            "empty to pick it from the token's list, or paste the project ref.");
    case IntegrationKind::resend:
        return TextKey("Create an API key with read access in Resend → API Keys. Only outcomes are counted; "
                       "addresses and contents are never stored.");
    case IntegrationKind::agents:
        return TextKey("Needs an organization Admin API key. Individual accounts have no analytics API.");
    }
    return TextKey();
}

TextKey IntegrationConnectFormPresenter::keyPlaceholder(IntegrationKind kind) {
    switch (kind) {
    case IntegrationKind::linear:
        return TextKey("lin_api_…");
    case IntegrationKind::stripe:
        return TextKey("rk_live_… or rk_test_…");
    case IntegrationKind::gitlab:
        return TextKey("glpat-…");
    case IntegrationKind::datafast:
        return TextKey("df_… or dft_…");
    case IntegrationKind::sentry:
        return TextKey("sntryu_…");
    case IntegrationKind::supabase:
        return TextKey("sbp_…");
    case IntegrationKind::resend:
        return TextKey("re_…");
    case IntegrationKind::agents:
        return TextKey("sk-ant-admin01-…");
    }
    return TextKey();
}

IntegrationConnectFormPresenter::View IntegrationConnectFormPresenter::present(const State& state) {
    View view;
    view.help = help(state.kind);
    const std::optional<std::string> scopeProblem =
        BusinessIntegrations::scopeProblem(state.kind, state.scope);
    const std::optional<IntegrationScope> field = scope(state.kind);
    if (field) {
        view.scopeField = Field{TextKey(std::string(field->label)), TextKey(std::string(field->prompt)),
                                scopeProblem ? std::optional<TextKey>(TextKey(*scopeProblem)) : std::nullopt};
    }
    std::optional<std::string> keyProblem;
    if (!state.key.empty())
        keyProblem = BusinessIntegrations::keyProblem(state.kind, state.key);
    view.keyField = Field{IntegrationDetailPresenter::credentialLabel(state.kind), keyPlaceholder(state.kind),
                          keyProblem ? std::optional<TextKey>(TextKey(*keyProblem)) : std::nullopt};

    view.verifyTitle = TextKey(state.loading ? "Verifying…" : "Verify and connect");
    // In order: nothing typed, a read running, the key's form, the scope's form, a required scope.
    view.verifyEnabled = !state.key.empty() && !state.loading && !state.disconnecting && !keyProblem &&
                         !scopeProblem && !(field && field->required && state.scope.empty());

    const std::string url(keyURL(state.kind));
    const std::optional<UrlParts> parts = parseUrl(url);
    view.keyLink =
        Link{TextKey(std::string(keyLinkTitle(state.kind))), url, parts ? parts->host : std::string()};
    view.showsDisconnect = state.connected;
    view.disconnecting = state.disconnecting;
    if (state.checks && !state.checks->empty())
        view.checks = state.checks;
    return view;
}

} // namespace quillbrook
