// Connecting Stripe from the detail page's presenters against the real client and the real
// libcurl session, talking to a fake Stripe API on loopback.
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/AppModel.h"
#include "core/transport/CurlSession.h"
#include "gui/pages/integrations/IntegrationConnectFormPresenter.h"
#include "gui/pages/integrations/IntegrationDetailPresenter.h"
#include "gui/pages/integrations/sections/StripeSectionPresenter.h"
#include "support/LoopbackServer.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>

namespace quillbrook {
namespace integration_connect_loopback_test {

using K = IntegrationKind;
using State = ConnectionCheck::State;

// Sends Stripe's requests to the loopback server; everything else as asked.
class LoopbackStripeSession : public HttpSession {
public:
    explicit LoopbackStripeSession(std::string base) : m_base(std::move(base)) {}
    HttpResponse send(const HttpRequest& request, const CancellationToken& cancellation) override {
        HttpRequest local = request;
        const std::string stripe = "https://api.stripe.com";
        if (local.url.rfind(stripe, 0) == 0)
            local.url = m_base + local.url.substr(stripe.size());
        return m_curl.send(local, cancellation);
    }

private:
    std::string m_base;
    CurlSession m_curl{CurlSession::Options{true}};
};

class IntegrationConnectLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::int64_t yesterday =
            static_cast<std::int64_t>(unixSeconds(harness.scheduler.now())) - 86'400;
        const std::string page =
            R"({"object":"list","url":"/v1/balance_transactions","has_more":false,"data":[{"id":"txn_1",)"
            R"("object":"balance_transaction","amount":2000,"created":)" +
            std::to_string(yesterday) +
            R"(,"currency":"usd","fee":88,"net":1912,"status":"available","type":"charge"}]})";
        server.server().Get(
            "/v1/balance_transactions", [this, page](const httplib::Request&, httplib::Response& response) {
                if (rejectKey) {
                    response.status = 401;
                    response.set_content(
                        R"({"error":{"type":"invalid_request_error","message":"Invalid API Key"}})",
                        "application/json");
                    return;
                }
                response.set_content(page, "application/json");
            });
        const auto empty = [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"object":"list","url":"/v1/x","has_more":false,"data":[]})",
                                 "application/json");
        };
        server.server().Get("/v1/subscriptions", empty);
        server.server().Get("/v1/customers", empty);
        server.start();
        harness.integrationSession = std::make_shared<LoopbackStripeSession>(server.url(""));
        model = &harness.build();
        integrations = &model->integrations();
    }

    // The detail page's state as its adapter reads it.
    IntegrationDetailPresenter::State detailState(bool editing) const {
        IntegrationDetailPresenter::State state;
        state.kind = K::stripe;
        state.editing = editing;
        state.connected = integrations->isConnected(K::stripe);
        state.loading = integrations->loading(K::stripe);
        state.error = integrations->error(K::stripe);
        if (const auto& data = integrations->data(K::stripe))
            state.fetchedAt = data->fetchedAt();
        state.now = model->now();
        state.checks = integrations->checks(K::stripe);
        return state;
    }
    IntegrationConnectFormPresenter::View form(const std::string& key) const {
        return IntegrationConnectFormPresenter::present({K::stripe, key, "", integrations->loading(K::stripe),
                                                         integrations->isConnected(K::stripe),
                                                         integrations->checks(K::stripe)});
    }

    test::LoopbackServer server;
    std::atomic<bool> rejectKey{false};
    test::ModelHarness harness;
    AppModel* model = nullptr;
    BusinessIntegrations* integrations = nullptr;
};

const std::string kKey = "rk_test_0123456789abcdefghijklmnop";

std::vector<State> states(const std::optional<ConnectionChecks>& checks) {
    std::vector<State> result;
    for (const ConnectionCheck& check : checks.value_or(ConnectionChecks{}))
        result.push_back(check.state);
    return result;
}

TEST_F(IntegrationConnectLoopbackTest, ASuccessfulCheckClosesTheFormAndShowsTheData) {
    bool editing = true; // "Connection…" was pressed
    EXPECT_EQ(IntegrationDetailPresenter::present(detailState(editing)).body,
              IntegrationDetailPresenter::Body::form);
    ASSERT_TRUE(form(kKey).verifyEnabled);

    std::optional<ConnectionChecks> shown = integrations->checks(K::stripe);
    integrations->connect(K::stripe, kKey, "");
    // Live checklist: the form passed, the read runs.
    const IntegrationConnectFormPresenter::View verifying = form(kKey);
    EXPECT_EQ(states(verifying.checks), (std::vector<State>{State::passed, State::running, State::pending}));
    EXPECT_EQ(verifying.verifyTitle, TextKey("Verifying…"));
    EXPECT_FALSE(verifying.verifyEnabled);
    editing = IntegrationDetailPresenter::editingAfterChecks(editing, shown, integrations->checks(K::stripe));
    shown = integrations->checks(K::stripe);
    EXPECT_TRUE(editing);

    test::ModelHarness::deliver();
    EXPECT_EQ(states(integrations->checks(K::stripe)),
              (std::vector<State>{State::passed, State::passed, State::passed}));
    editing = IntegrationDetailPresenter::editingAfterChecks(editing, shown, integrations->checks(K::stripe));
    EXPECT_FALSE(editing);
    const IntegrationDetailPresenter::View page = IntegrationDetailPresenter::present(detailState(editing));
    EXPECT_EQ(page.body, IntegrationDetailPresenter::Body::content);
    EXPECT_EQ(page.content, IntegrationDetailPresenter::Content::section);
    EXPECT_EQ(page.header.pill, TextKey("Connected"));

    const auto* snapshot = integrations->data(K::stripe)->get<StripeSnapshot>();
    ASSERT_NE(snapshot, nullptr);
    const StripeSectionPresenter::View section =
        StripeSectionPresenter::build(*snapshot, {"en", "en", model->now(), {}, {}});
    ASSERT_EQ(section.blocks.size(), 1U);
    EXPECT_EQ(std::get<MetricTileContent>(section.blocks[0].totals[0]).value, "$19.12");
    EXPECT_TRUE(section.testMode);
}

TEST_F(IntegrationConnectLoopbackTest, AFailedCheckKeepsTheFormOpenWithTheTypedKey) {
    rejectKey = true;
    bool editing = false;
    std::optional<ConnectionChecks> shown = integrations->checks(K::stripe);
    integrations->connect(K::stripe, kKey, "");
    test::ModelHarness::deliver();
    const std::optional<ConnectionChecks> after = integrations->checks(K::stripe);
    EXPECT_EQ(states(after), (std::vector<State>{State::passed, State::failed, State::pending}));
    editing = IntegrationDetailPresenter::editingAfterChecks(editing, shown, after);
    const IntegrationDetailPresenter::View page = IntegrationDetailPresenter::present(detailState(editing));
    EXPECT_EQ(page.body, IntegrationDetailPresenter::Body::form);
    EXPECT_EQ(page.header.pill, TextKey("Not connected"));
    const IntegrationConnectFormPresenter::View again = form(kKey);
    EXPECT_TRUE(again.verifyEnabled) << "the typed key stays for another try";
    EXPECT_EQ(harness.secrets->stores, 0);
}

} // namespace integration_connect_loopback_test
} // namespace quillbrook
