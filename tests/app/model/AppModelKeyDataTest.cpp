// What a key reads belongs to that key, to the website or project chosen for it and to the
// project that holds it: whichever way the key, the choice or the project changes, every value
// shown afterwards was read with the key and for the choice that stand then, and an answer to a
// request made before the change, landing before, during or after it, adds nothing of the old.
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/AppModel.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/transport/HttpSession.h"
#include "support/HeldExecutor.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace key_data_test {

using K = IntegrationKind;
using test::ModelHarness;

// DataFast keys: two account tokens that list their websites, one whose listing is refused, a
// site key (which names its own website) and one the provider refuses outright.
constexpr const char* kAlpha = "dft_alphaalphaalphaalpha";
constexpr const char* kBeta = "dft_betabetabetabetabeta";
constexpr const char* kGamma = "dft_gammagammagammagamma";
constexpr const char* kSiteKey = "df_sitesitesitesitesite";
constexpr const char* kRefused = "dft_refusedrefusedrefused";
// Supabase tokens, each seeing one project of its own, and one refused.
constexpr const char* kPi = "sbp_pipipipipipipipipipipi";
constexpr const char* kRho = "sbp_rhorhorhorhorhorhorho";
constexpr const char* kSupabaseRefused = "sbp_refusedrefusedrefused";

struct Website {
    const char* id;
    const char* name;
    const char* domain;
    // The visitors its overview reports: the thousands name the key, the rest the website, so a
    // figure tells what it was read for.
    std::int64_t visitors;
};

const std::map<std::string, std::vector<Website>>& websites() {
    static const std::map<std::string, std::vector<Website>> listed{
        {kAlpha,
         {{"aaaaaaaaaaaaaaaaaaaaaaa1", "Alpha Docs", "docs.alpha.example", 1101},
          {"aaaaaaaaaaaaaaaaaaaaaaa2", "Alpha Blog", "blog.alpha.example", 1102},
          {"aaaaaaaaaaaaaaaaaaaaaaa3", "Alpha Shop", "shop.alpha.example", 1103}}},
        {kBeta, {{"bbbbbbbbbbbbbbbbbbbbbbb1", "Beta", "beta.example", 2101}}},
        {kGamma,
         {{"ccccccccccccccccccccccc1", "Gamma", "gamma.example", 3101},
          {"ccccccccccccccccccccccc2", "Gamma Blog", "blog.gamma.example", 3102}}},
    };
    return listed;
}
constexpr std::int64_t kSiteKeyVisitors = 4000;

// The websites a token may list: Beta's token reads its website but may not list any.
bool listable(const std::string& key) {
    return key != kBeta && websites().count(key) != 0;
}

struct SupabaseAccount {
    const char* ref;
    const char* name;
};
const std::map<std::string, SupabaseAccount>& supabaseProjects() {
    static const std::map<std::string, SupabaseAccount> projects{
        {kPi, {"pipipipipipipipipip1", "Pi Shop"}},
        {kRho, {"rhorhorhorhorhorhor2", "Rho Shop"}},
    };
    return projects;
}

// The providers, answering each key with its own data.
class Providers : public HttpSession {
public:
    HttpResponse send(const HttpRequest& request, const CancellationToken&) override {
        const std::string bearer = request.headers.value("Authorization").value_or("");
        const std::string key = bearer.substr(bearer.find(' ') + 1);
        const std::string& url = request.url;
        if (url.find("/admin/websites") != std::string::npos) {
            if (!listable(key))
                return {websites().count(key) != 0 ? 403 : 401, {}, "{}"};
            std::string body = R"({"status":"success","data":[)";
            for (const Website& site : websites().at(key))
                body += std::string(body.back() == '[' ? "" : ",") + R"({"_id":")" + site.id +
                        R"(","name":")" + site.name + R"(","domain":")" + site.domain + "\"}";
            return {200, {}, body + "]}"};
        }
        if (url.find("/analytics/overview") != std::string::npos) {
            if (key == kSiteKey)
                return overview(kSiteKeyVisitors);
            const std::size_t named = url.find("websiteId=");
            const std::string id = named == std::string::npos ? "" : url.substr(named + 10);
            if (websites().count(key) == 0)
                return {401, {}, "{}"};
            for (const Website& site : websites().at(key))
                if (site.id == id)
                    return overview(site.visitors);
            return {404, {}, "{}"};
        }
        if (url.find("api.supabase.com/v1/projects") != std::string::npos) {
            const auto account = supabaseProjects().find(key);
            if (account == supabaseProjects().end())
                return {401, {}, "{}"};
            if (url.find("/health") != std::string::npos)
                return {200, {}, "[]"};
            return {200,
                    {},
                    std::string(R"([{"id":")") + account->second.ref + R"(","name":")" +
                        account->second.name + R"(","status":"ACTIVE_HEALTHY"}])"};
        }
        return {404, {}, "{}"};
    }

private:
    static HttpResponse overview(std::int64_t visitors) {
        return {200, {}, R"({"status":"success","data":{"visitors":)" + std::to_string(visitors) + "}}"};
    }
};

std::int64_t visitorsOf(const std::string& key, const std::string& website) {
    if (key == kSiteKey)
        return kSiteKeyVisitors;
    const auto listed = websites().find(key);
    if (listed != websites().end())
        for (const Website& site : listed->second)
            if (site.id == website)
                return site.visitors;
    return -1;
}

std::vector<std::string> ids(const std::vector<DataFastWebsite>& listed) {
    std::vector<std::string> result;
    for (const DataFastWebsite& site : listed)
        result.push_back(site.id);
    return result;
}

std::vector<DataFastWebsite> listOf(const std::string& key) {
    std::vector<DataFastWebsite> result;
    if (listable(key))
        for (const Website& site : websites().at(key))
            result.push_back({site.id, site.name, site.domain, std::nullopt});
    return result;
}

// One run of the table: a project holding DataFast (Alpha, its docs website) and Supabase (Pi), read once,
// beside a second project holding Gamma's blog and Rho; then reads of the first project left on
// their way, one change, and the answers let in around it.
class KeyRun {
public:
    KeyRun() {
        harness.defaults->setString("language", "en");
        harness.integrationSession = std::make_shared<Providers>();
        harness.networkPool = network;
        harness.build();
        model().settings().setAutomaticRefresh(false);
        first = model().workspace().selectedID();
        connect(K::datafast, kAlpha, "docs.alpha.example");
        connect(K::supabase, kPi, "");
        EXPECT_TRUE(model().addProject("Other"));
        second = model().workspace().selectedID();
        connect(K::datafast, kGamma, "blog.gamma.example");
        connect(K::supabase, kRho, "");
        model().selectProject(first);
        refresh({K::datafast, K::supabase});
        settle();
        EXPECT_EQ(integrations().datafastSites(), listOf(kAlpha));
        EXPECT_TRUE(integrations().data(K::supabase).has_value());
        // Whenever data is shown it is the data of the key stored and the choice saved then.
        QObject::connect(&integrations(), &BusinessIntegrations::published,
                         [this](BusinessIntegrations::Field field, std::optional<K> kind) {
                             if (field == BusinessIntegrations::Field::data && kind)
                                 checkShown(*kind, "when it was shown");
                         });
    }

    ModelCore& model() { return harness.model->core(); }
    BusinessIntegrations& integrations() { return model().integrations(); }

    void connect(K kind, const std::string& key, const std::string& scope) {
        integrations().connect(kind, key, scope);
        settle();
    }
    void refresh(std::initializer_list<K> kinds) {
        for (const K kind : kinds)
            integrations().refresh(kind);
        ModelHarness::deliver();
    }
    void settle() {
        do {
            network->releaseAll();
            ModelHarness::deliver();
        } while (network->held() > 0);
    }

    std::optional<std::string> storedKey(K kind) {
        const auto item =
            harness.secrets->items.find({harness.keychain->serviceName(descriptor(kind).provider),
                                         model().workspace().selected().credentialAccount()});
        return item == harness.secrets->items.end() ? std::nullopt : std::optional<std::string>(item->second);
    }

    // The kind's data, if any, was read with the stored key for the saved choice.
    void checkShown(K kind, const std::string& moment) {
        const std::optional<IntegrationData>& data = integrations().data(kind);
        if (!data)
            return;
        const std::optional<std::string> key = storedKey(kind);
        const std::string saved = integrations().savedScope(kind);
        if (!key) {
            problems.push_back(std::string(rawValue(kind)) + " data without a stored key " + moment);
            return;
        }
        if (const auto* read = data->get<DataFastSnapshot>()) {
            const bool account = DataFastClient::isAccountToken(*key);
            if (read->overview.visitors != visitorsOf(*key, saved))
                problems.push_back("DataFast figures " + std::to_string(read->overview.visitors) + " over " +
                                   *key + " and " + saved + " " + moment);
            if (read->websiteID != (account ? saved : std::string()))
                problems.push_back("DataFast figures named " + read->websiteID + " over " + *key + " and " +
                                   saved + " " + moment);
        }
        if (const auto* read = data->get<SupabaseSnapshot>()) {
            const auto account = supabaseProjects().find(*key);
            if (read->project.id != saved || account == supabaseProjects().end() ||
                account->second.ref != read->project.id)
                problems.push_back("Supabase project " + read->project.id + " over " + *key + " and " +
                                   saved + " " + moment);
        }
    }

    // Once everything answered: every value read with a key is the stored key's, and whatever is
    // connected and chosen was read.
    void checkSettled() {
        for (const K kind : {K::datafast, K::supabase}) {
            SCOPED_TRACE(std::string(rawValue(kind)));
            checkShown(kind, "at the end");
            EXPECT_FALSE(integrations().loading(kind));
            if (integrations().isConnected(kind) && !integrations().error(kind)) {
                EXPECT_TRUE(integrations().data(kind).has_value()) << "the chosen one was never read";
            }
            if (!integrations().isConnected(kind)) {
                EXPECT_FALSE(integrations().data(kind).has_value());
            }
        }
        const std::string key = storedKey(K::datafast).value_or("");
        const std::string saved = integrations().savedScope(K::datafast);
        EXPECT_EQ(ids(integrations().datafastSites()), ids(listOf(key))) << "the websites of " << key;
        EXPECT_EQ(integrations().datafastSites(), listOf(key));
        // The heading's website: one the stored key lists, the saved one.
        if (const std::optional<DataFastWebsite> site = integrations().datafastSite()) {
            EXPECT_EQ(site->id, saved);
        }
        // Every attempt came to its end.
        for (const K kind : {K::datafast, K::supabase})
            for (const ConnectionCheck& check : integrations().checks(kind).value_or(ConnectionChecks{}))
                EXPECT_NE(check.state, ConnectionCheck::State::running)
                    << rawValue(kind) << " " << check.id << " never ended";
        // A connection that passed names the key stored: its read's figures are that key's.
        const std::optional<ConnectionChecks>& checks = integrations().checks(K::datafast);
        if (checks && succeeded(*checks)) {
            const std::string access = checks->at(1).detail.value_or("");
            EXPECT_EQ(access.substr(0, 1), std::to_string(visitorsOf(key, saved)).substr(0, 1))
                << "the checklist read " << access << " with another key than " << key;
        }
        for (const std::string& problem : problems)
            ADD_FAILURE() << problem;
    }

    ModelHarness harness;
    std::shared_ptr<test::HeldExecutor> network = std::make_shared<test::HeldExecutor>();
    Uuid first;
    Uuid second;
    std::vector<std::string> problems;
};

// What the first project has on its way when the change comes.
enum class Stage { reads, websiteList };
// When the answers already on their way land: before the change, while its own requests are on
// their way, or after those answered.
enum class Landing { before, during, after };

struct Way {
    const char* name;
    std::function<void(KeyRun&)> change;
};

std::vector<Way> ways() {
    const auto connect = [](K kind, const char* key, std::function<std::string(KeyRun&)> scope) {
        return [kind, key, scope](KeyRun& run) { run.integrations().connect(kind, key, scope(run)); };
    };
    const auto typed = [](const char* text) { return [text](KeyRun&) { return std::string(text); }; };
    // The form offers the saved scope again beside a new key.
    const auto saved = [](K kind) {
        return [kind](KeyRun& run) { return run.integrations().savedScope(kind); };
    };
    return {
        {"another DataFast website picked",
         [](KeyRun& run) { run.integrations().selectDataFastSite("aaaaaaaaaaaaaaaaaaaaaaa2"); }},
        {"an account token whose websites may not be listed",
         connect(K::datafast, kBeta, typed("bbbbbbbbbbbbbbbbbbbbbbb1"))},
        {"another account's token", connect(K::datafast, kGamma, typed("gamma.example"))},
        // The connection decides the website: the pick made while it is verified is not taken.
        {"another account's token, a website picked while it is verified",
         [connect, typed](KeyRun& run) {
             connect(K::datafast, kGamma, typed("gamma.example"))(run);
             run.integrations().selectDataFastSite("aaaaaaaaaaaaaaaaaaaaaaa2");
         }},
        {"a DataFast key refused", connect(K::datafast, kRefused, saved(K::datafast))},
        {"a site key over the account token", connect(K::datafast, kSiteKey, saved(K::datafast))},
        {"another Supabase token and project", connect(K::supabase, kRho, typed(""))},
        {"a Supabase token refused", connect(K::supabase, kSupabaseRefused, saved(K::supabase))},
        {"a disconnect",
         [](KeyRun& run) {
             run.integrations().disconnect(K::datafast);
             run.integrations().disconnect(K::supabase);
         }},
        // The other project's page read with its own keys.
        {"a project switch",
         [](KeyRun& run) {
             run.model().selectProject(run.second);
             run.refresh({K::datafast, K::supabase});
         }},
    };
}

TEST(AppModelKeyDataTest, EverythingReadWithAKeyStaysWithThatKey) {
    for (const Way& way : ways())
        for (const auto& [stage, stageName] : {std::pair(Stage::reads, "reads on their way"),
                                               std::pair(Stage::websiteList, "a website list on its way")})
            for (const auto& [landing, landingName] :
                 {std::pair(Landing::before, "land before"), std::pair(Landing::during, "land during"),
                  std::pair(Landing::after, "land after")}) {
                SCOPED_TRACE(std::string(way.name) + ", " + stageName + " " + landingName);
                KeyRun run;
                if (stage == Stage::reads) {
                    run.refresh({K::datafast, K::supabase});
                } else {
                    run.refresh({K::datafast});
                    run.network->releaseOne(); // the figures; their website list is asked next
                    ModelHarness::deliver();
                }
                const std::size_t old = run.network->held();
                ASSERT_GT(old, 0U);
                switch (landing) {
                case Landing::before:
                    run.settle();
                    way.change(run);
                    break;
                case Landing::during:
                    way.change(run);
                    ModelHarness::deliver();
                    for (std::size_t i = 0; i < old; ++i)
                        run.network->releaseOne();
                    ModelHarness::deliver();
                    break;
                case Landing::after:
                    way.change(run);
                    ModelHarness::deliver();
                    while (run.network->held() > old) {
                        run.network->releaseNewest();
                        ModelHarness::deliver();
                    }
                    break;
                }
                run.settle();
                run.checkSettled();
                if (HasFatalFailure())
                    return;
            }
}

} // namespace key_data_test
} // namespace quillbrook
