#include "core/integrations/IntegrationRules.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/integrations/IntegrationError.h"
#include "core/state/IntegrationCategory.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace {

using K = IntegrationKind;

const std::string kInvalidKey = IntegrationError(IntegrationError::Kind::invalidKey).errorDescription();

TEST(IntegrationKindTest, TitlesCategoriesScopesAndKeyPages) {
    struct Row {
        K kind;
        const char* title;
        IntegrationCategory category;
        std::optional<bool> scopeRequired; // none: no scope field
        const char* keyURL;
        const char* linkTitle;
    };
    const Row rows[] = {
        {K::linear, "Linear", IntegrationCategory::issues, false,
         "https://linear.app/settings/account/security", "Create a key"},
        {K::stripe, "Stripe", IntegrationCategory::payments, std::nullopt,
         "https://dashboard.stripe.com/apikeys/create", "Create a key"},
        {K::gitlab, "GitLab", IntegrationCategory::cicd, true,
         "https://gitlab.com/-/user_settings/personal_access_tokens?name=Quillbrook&scopes=read_api",
         "Create a token"},
        {K::datafast, "DataFast", IntegrationCategory::monitoring, false, "https://datafa.st/dashboard",
         "Create a key"},
        {K::sentry, "Sentry", IntegrationCategory::monitoring, true,
         "https://sentry.io/settings/account/api/auth-tokens/", "Create a token"},
        {K::supabase, "Supabase", IntegrationCategory::infrastructure, false,
         "https://supabase.com/dashboard/account/tokens", "Create a token"},
        {K::resend, "Resend", IntegrationCategory::monitoring, std::nullopt, "https://resend.com/api-keys",
         "Create a key"},
        {K::agents, "Claude Code", IntegrationCategory::agents, std::nullopt,
         "https://console.anthropic.com/settings/admin-keys", "Create a key"},
    };
    ASSERT_EQ(std::size(rows), kIntegrationKindCount);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::string(rawValue(row.kind)));
        EXPECT_EQ(kAllIntegrationKinds[i], row.kind);
        EXPECT_EQ(integrationKindFromRawValue(rawValue(row.kind)), row.kind);
        EXPECT_EQ(title(row.kind), row.title);
        EXPECT_FALSE(subtitle(row.kind).empty());
        EXPECT_EQ(category(row.kind), row.category);
        EXPECT_EQ(scope(row.kind).has_value(), row.scopeRequired.has_value());
        EXPECT_EQ(hasScopeField(row.kind), row.scopeRequired.has_value());
        if (row.scopeRequired) {
            EXPECT_EQ(scope(row.kind)->required, *row.scopeRequired);
        }
        EXPECT_EQ(keyURL(row.kind), row.keyURL);
        EXPECT_EQ(keyLinkTitle(row.kind), row.linkTitle);
    }
    EXPECT_EQ(integrationKindFromRawValue("Linear"), std::nullopt);
    EXPECT_EQ(integrationKindFromRawValue("anthropic"), std::nullopt);
}

TEST(IntegrationCategoryTest, KindsFollowDeclarationOrder) {
    EXPECT_TRUE(kinds(IntegrationCategory::deployment).empty());
    EXPECT_EQ(kinds(IntegrationCategory::cicd), std::vector<K>{K::gitlab});
    EXPECT_EQ(kinds(IntegrationCategory::monitoring), (std::vector<K>{K::datafast, K::sentry, K::resend}));
    EXPECT_EQ(kinds(IntegrationCategory::infrastructure), std::vector<K>{K::supabase});
    EXPECT_EQ(kinds(IntegrationCategory::agents), std::vector<K>{K::agents});
    std::vector<std::string> raw;
    for (const IntegrationCategory category : kAllIntegrationCategories) {
        raw.emplace_back(rawValue(category));
        EXPECT_EQ(integrationCategoryFromRawValue(rawValue(category)), category);
    }
    EXPECT_EQ(raw, (std::vector<std::string>{"deployment", "cicd", "monitoring", "infrastructure", "payments",
                                             "issues", "agents"}));
    EXPECT_EQ(title(IntegrationCategory::cicd), "CI/CD");
    EXPECT_EQ(symbol(IntegrationCategory::monitoring), "chart.line.uptrend.xyaxis");
}

TEST(IntegrationRulesTest, KeyProblems) {
    struct Case {
        K kind;
        std::string key;
        std::optional<IntegrationError::Kind> problem;
    };
    using E = IntegrationError::Kind;
    const Case cases[] = {
        // White space decides first, for every kind; the ends are trimmed.
        {K::linear, "   ", E::invalidKey},
        {K::gitlab, "glpat-abc def", E::invalidKey},
        {K::sentry, "abc\ndef", E::invalidKey},
        {K::stripe, "rk_live_12345 6789", E::invalidKey},
        {K::linear, "  lin_api_x \n", std::nullopt},
        {K::gitlab, "x", std::nullopt},
        {K::sentry, "anything-without-spaces", std::nullopt},
        // The kinds' own forms.
        {K::stripe, "rk_live_123456789", std::nullopt},
        {K::stripe, "sk_live_123456789", E::restrictedKeyRequired},
        {K::datafast, "df_123456", std::nullopt},
        {K::datafast, "xx_123456789", E::invalidKey},
        {K::supabase, "sbp_1234567", std::nullopt},
        {K::supabase, "sbp_12", E::invalidKey},
        {K::resend, "re_abcdef", std::nullopt},
        {K::resend, "re_abcd", E::invalidKey},
        {K::agents, "sk-ant-admin01-abcdefgh", std::nullopt},
        {K::agents, "sk-ant-api03-abcdefgh", E::adminKeyRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.kind)) + " " + c.key);
        const auto problem = integrationKeyProblem(c.kind, c.key);
        if (c.problem)
            EXPECT_EQ(problem, IntegrationError(*c.problem).errorDescription());
        else
            EXPECT_EQ(problem, std::nullopt);
    }
}

TEST(IntegrationRulesTest, ScopeProblems) {
    const std::string linear = "Use a Linear project UUID, or leave it empty for all your assigned issues.";
    const std::string datafast = "Enter the website ID without spaces.";
    const std::string sentry = "Enter the Sentry project as organization/project.";
    const std::string supabase = "Enter the project ref (letters and digits) or leave it empty.";
    const std::string gitlab = IntegrationError(IntegrationError::Kind::invalidProject).errorDescription();
    struct Case {
        K kind;
        std::string scope;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {K::linear, "", std::nullopt},
        {K::linear, " 9B2F5C1E-6A43-4D8B-9E0F-1234567890AB ", std::nullopt},
        {K::linear, "9b2f5c1e-6a43-4d8b-9e0f-1234567890ab", std::nullopt},
        {K::linear, "ENG-12", linear},
        {K::gitlab, "", gitlab},
        {K::gitlab, "group/project", std::nullopt},
        {K::gitlab, "12345", std::nullopt},
        {K::gitlab, "group/../x", gitlab},
        {K::datafast, "", std::nullopt},
        {K::datafast, std::string(100, 'a'), std::nullopt},
        {K::datafast, std::string(101, 'a'), datafast},
        {K::datafast, "acme dev", datafast},
        // One character of 3,000 marks is short, but never an identifier the page could draw.
        {K::datafast, "site" + test::withMarks(3'000), datafast},
        {K::sentry, "", sentry},
        {K::sentry, "acme/checkout", std::nullopt},
        {K::sentry, "acme", sentry},
        {K::supabase, "", std::nullopt},
        {K::supabase, std::string(40, 'q'), std::nullopt},
        {K::supabase, std::string(41, 'q'), supabase},
        {K::supabase, "abc-def", supabase},
        {K::supabase, "ñandú42", std::nullopt},
        {K::stripe, "anything at all", std::nullopt},
        {K::resend, "x y", std::nullopt},
        {K::agents, "x y", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.kind)) + " " + c.scope);
        EXPECT_EQ(integrationScopeProblem(c.kind, c.scope), c.problem);
    }
}

// Never more than a third of the key: a known prefix of up to 8 characters or the first 3, and
// the last 4, else the bullets alone.
TEST(IntegrationRulesTest, MaskShowsAtMostAThirdOfTheKey) {
    const std::string b = "\u2022\u2022\u2022\u2022";
    struct Case {
        std::optional<std::string> key;
        std::optional<std::string> masked;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {std::string(), std::nullopt},
        {"abcdefghijkl", b},                           // 12
        {"abcdefghijklm", b},                          // 13: 7 shown would be over half
        {"abcdefghijklmnopqrstu", "abc" + b + "rstu"}, // 21: 7 of 21
        {"abcdefghijklmnopqrst", b},                   // 20
        {"rk_live_" + std::string(28, 'x') + "WXYZ", "rk_live_" + b + "WXYZ"},
        {"rk_live_0123456789", b},                           // 12 shown of 18
        {"abcd_efghijklmnopqrstuvwxyz", "abc" + b + "wxyz"}, // an underscore is no prefix
        {"sk-ant-admin01-" + std::string(40, 'k') + "tail", "sk-ant-" + b + "tail"},
        {"re_" + std::string(30, 'r') + "LAST", "re_" + b + "LAST"},
        {"dft_" + std::string(30, 'd') + "9876", "dft_" + b + "9876"},
        {"ééééééééééééééééééééé", "ééé" + b + "éééé"}, // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.value_or("<none>"));
        EXPECT_EQ(maskedKey(c.key), c.masked);
    }
}

TEST(IntegrationConnectionTest, FlagsAndScopesLiveInTheProject) {
    WorkspaceProject project("Shop", "", "", "", false);
    for (const K kind : kAllIntegrationKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        EXPECT_FALSE(isConnected(project, kind));
        setConnected(project, kind, true, "scope-1");
        EXPECT_TRUE(isConnected(project, kind));
        EXPECT_EQ(savedScope(project, kind), hasScopeField(kind) ? "scope-1" : "");
        setConnected(project, kind, false, "");
        EXPECT_FALSE(isConnected(project, kind));
        EXPECT_EQ(savedScope(project, kind), "");
    }
    setConnected(project, K::datafast, true, "site");
    EXPECT_EQ(project.datafastWebsiteID, "site");
    setConnected(project, K::agents, true, "ignored");
    EXPECT_EQ(project.agentMetricsConnected, true);
    setConnected(project, K::gitlab, true, "");
    EXPECT_EQ(project.gitlabProject, std::nullopt);
    EXPECT_EQ(project.gitlabConnected, true);
}

} // namespace
} // namespace quillbrook
