#include "gui/pages/integrations/IntegrationConnectFormPresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace integration_connect_form_presenter_test {

using Presenter = IntegrationConnectFormPresenter;
using K = IntegrationKind;

const std::string kSentryKey = "sntryu_0123456789abcdef0123456789abcdef";
const std::string kStripeKey = "rk_live_0123456789abcdefghijklmnopqrstuvwxyz";
const std::string kLinearKey = "lin_api_0123456789abcdefghijklmnopqrstuvwxyz0123";

TEST(IntegrationConnectFormPresenterTest, VerifyIsEnabledOnlyWhenEveryCheckInOrderPasses) {
    struct Case {
        const char* name;
        K kind;
        std::string key;
        std::string scope;
        bool loading;
        bool enabled;
        bool keyProblem;
        bool scopeProblem;
    };
    for (const Case& c : {
             Case{"empty key: no message, disabled", K::stripe, "", "", false, false, false, false},
             Case{"spaces count as typed", K::stripe, "   ", "", false, false, true, false},
             Case{"a full secret key is rejected", K::stripe, "sk_live_0123456789abcdefghijklmnop", "", false,
                  false, true, false},
             Case{"a good restricted key", K::stripe, kStripeKey, "", false, true, false, false},
             Case{"a read running", K::stripe, kStripeKey, "", true, false, false, false},
             Case{"Sentry without a project", K::sentry, kSentryKey, "", false, false, false, true},
             Case{"Sentry with a project", K::sentry, kSentryKey, "acme/web", false, true, false, false},
             Case{"Sentry with a malformed project", K::sentry, kSentryKey, "acme", false, false, false,
                  true},
             Case{"Linear accepts an empty scope", K::linear, kLinearKey, "", false, true, false, false},
             Case{"GitLab project message from the start", K::gitlab, "", "", false, false, false, true},
         }) {
        SCOPED_TRACE(c.name);
        const Presenter::View view =
            Presenter::present({c.kind, c.key, c.scope, c.loading, false, std::nullopt});
        EXPECT_EQ(view.verifyEnabled, c.enabled);
        EXPECT_EQ(view.keyField.problem.has_value(), c.keyProblem);
        EXPECT_EQ(view.scopeField && view.scopeField->problem.has_value(), c.scopeProblem);
        EXPECT_EQ(view.verifyTitle, TextKey(c.loading ? "Verifying…" : "Verify and connect"));
    }
}

TEST(IntegrationConnectFormPresenterTest, FieldsLabelsAndLinkFollowTheKind) {
    for (const K kind : kAllIntegrationKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        const Presenter::View view = Presenter::present({kind, "", "", false, false, std::nullopt});
        const bool hasScope = kind != K::stripe && kind != K::resend && kind != K::agents;
        EXPECT_EQ(view.scopeField.has_value(), hasScope);
        EXPECT_FALSE(view.help.key.empty());
        EXPECT_FALSE(view.keyField.placeholder.key.empty());
        EXPECT_EQ(view.keyLink.url.rfind("https://", 0), 0U);
        EXPECT_FALSE(view.keyLink.host.empty());
        EXPECT_EQ(view.keyLink.url.find(view.keyLink.host), 8U);
    }
    const Presenter::View gitlab = Presenter::present({K::gitlab, "", "", false, false, std::nullopt});
    EXPECT_EQ(gitlab.keyField.label, TextKey("Personal access token"));
    EXPECT_EQ(gitlab.scopeField->label, TextKey("Project"));
    EXPECT_EQ(gitlab.keyLink.title, TextKey("Create a token"));
    EXPECT_EQ(gitlab.keyLink.host, "gitlab.com");
}

TEST(IntegrationConnectFormPresenterTest, TheChecklistReplacesTheExplanationWhileItHoldsSteps) {
    Presenter::State state{K::resend, "", "", false, true, std::nullopt};
    EXPECT_FALSE(Presenter::present(state).checks);
    EXPECT_TRUE(Presenter::present(state).showsDisconnect);
    state.checks = ConnectionChecks{};
    EXPECT_FALSE(Presenter::present(state).checks);
    state.checks = integrationConnectionChecks();
    EXPECT_EQ(Presenter::present(state).checks, integrationConnectionChecks());
    state.connected = false;
    EXPECT_FALSE(Presenter::present(state).showsDisconnect);
}

} // namespace integration_connect_form_presenter_test
} // namespace quillbrook
