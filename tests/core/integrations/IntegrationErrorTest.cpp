#include "core/integrations/IntegrationError.h"
#include "core/integrations/StatusRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillbrook::integration_error_test {

using Kind = IntegrationError::Kind;

// What a rule does with a status: nothing (passes) or the error it throws.
std::optional<IntegrationError> outcomeOf(void (*rule)(const HttpResponse&), int status) {
    try {
        rule(HttpResponse{status, {}, {}});
    } catch (const IntegrationError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(StatusRulesTest, MapsStatusCodes) {
    struct Case {
        int status;
        std::optional<IntegrationError> ok;
        std::optional<IntegrationError> okWithNotFound;
    };
    const IntegrationError unauthorized(Kind::unauthorized);
    const IntegrationError rateLimited(Kind::rateLimited);
    const Case cases[] = {
        {200, std::nullopt, std::nullopt},
        {201, IntegrationError::status(201), IntegrationError::status(201)},
        {204, IntegrationError::status(204), IntegrationError::status(204)},
        {304, IntegrationError::status(304), IntegrationError::status(304)},
        {302, IntegrationError::status(302), IntegrationError::status(302)},
        {400, IntegrationError::status(400), IntegrationError::status(400)},
        {401, unauthorized, unauthorized},
        {403, unauthorized, unauthorized},
        {404, IntegrationError::status(404), IntegrationError(Kind::response)},
        {429, rateLimited, rateLimited},
        {500, IntegrationError::status(500), IntegrationError::status(500)},
        {503, IntegrationError::status(503), IntegrationError::status(503)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(outcomeOf(ensureOK, c.status), c.ok);
        EXPECT_EQ(outcomeOf(ensureOKWithNotFound, c.status), c.okWithNotFound);
    }
}

TEST(IntegrationErrorTest, SentencesAreFixed) {
    EXPECT_STREQ(IntegrationError::status(201).what(),
                 "The provider is unavailable (HTTP 201). Try again later.");
    EXPECT_EQ(IntegrationError::status(503).errorDescription(),
              "The provider is unavailable (HTTP 503). Try again later.");
    EXPECT_STREQ(IntegrationError(Kind::invalidKey).what(),
                 "Enter a valid API key without spaces or line breaks.");
    EXPECT_STREQ(IntegrationError(Kind::invalidProject).what(),
                 "Enter the GitLab project as group/project or its numeric ID.");
    // A project that is not right is named in its own provider's words.
    using Project = IntegrationError::Project;
    EXPECT_STREQ(IntegrationError::invalidProject(Project::sentry).what(),
                 "Enter the Sentry project as organization/project.");
    EXPECT_STREQ(IntegrationError::invalidProject(Project::supabase).what(),
                 "Enter the project ref (letters and digits) or leave it empty.");
    for (const Project project :
         {Project::sentry, Project::supabase, Project::supabaseUnknown, Project::supabaseNone}) {
        const IntegrationError error = IntegrationError::invalidProject(project);
        EXPECT_EQ(error.kind(), Kind::invalidProject);
        EXPECT_EQ(std::string(error.what()).find("GitLab"), std::string::npos) << error.what();
        EXPECT_NE(error, IntegrationError(Kind::invalidProject));
    }
    EXPECT_STREQ(IntegrationError(Kind::unauthorized).what(),
                 "Access was denied. Check the key and its read permissions, then reconnect.");
    EXPECT_STREQ(IntegrationError(Kind::rateLimited).what(),
                 "The provider has limited requests. Wait before trying again.");
    EXPECT_STREQ(IntegrationError(Kind::response).what(),
                 "The provider returned an incomplete or unexpected response. Previous data was kept.");
    EXPECT_STREQ(IntegrationError(Kind::incomplete).what(),
                 "The result is too large or pagination did not complete. No partial totals are shown.");
    EXPECT_STREQ(IntegrationError(Kind::overflow).what(),
                 "The amounts exceeded the supported range. No totals are shown.");
}

TEST(IntegrationErrorTest, PrefixSentencesNameThePrefixesAndKeepTheirFixedParts) {
    const std::string restricted = IntegrationError(Kind::restrictedKeyRequired).what();
    EXPECT_NE(restricted.find("rk_test_"), std::string::npos);
    EXPECT_NE(restricted.find("rk_live_"), std::string::npos);
    EXPECT_TRUE(restricted.ends_with(" Full secret keys are not accepted."));

    const std::string admin = IntegrationError(Kind::adminKeyRequired).what();
    EXPECT_NE(admin.find("sk-ant-admin"), std::string::npos);
    EXPECT_TRUE(admin.ends_with("."));

    const std::string required = IntegrationError(Kind::websiteRequired).what();
    EXPECT_NE(required.find("(dft_)"), std::string::npos);
    EXPECT_TRUE(
        required.ends_with(" Add websites:read to the token so it can be found automatically, or paste "
                           "the ID from the website's settings in DataFast."));

    const std::string notFound = IntegrationError(Kind::websiteNotFound).what();
    EXPECT_TRUE(notFound.starts_with("DataFast did not accept that website for this token. "));
    EXPECT_NE(notFound.find("dfid_"), std::string::npos);
    EXPECT_TRUE(notFound.ends_with(
        "or leave the field empty so the token's websites are listed (needs websites:read)."));
}

TEST(IntegrationErrorTest, WebsiteChoiceListsLabelsInOrder) {
    const std::string opening = "This token can see several websites. Enter the ID of the one to watch: ";
    EXPECT_EQ(IntegrationError::websiteChoice({"a", "b"}).errorDescription(), opening + "a, b.");
    EXPECT_EQ(IntegrationError::websiteChoice({"only"}).errorDescription(), opening + "only.");
    EXPECT_EQ(IntegrationError::websiteChoice({"a", "b"}).labels(), (std::vector<std::string>{"a", "b"}));
}

// A name or id cut to its length says so with "…" in its last place; one that fits is whole.
TEST(IntegrationErrorTest, AChoiceLabelMarksWhatItCut) {
    const std::string name32(IntegrationError::kChoiceTitleCharacters, 'n');
    const std::string id28(IntegrationError::kChoiceIdentifierCharacters, 'i');
    struct Case {
        std::string title;
        std::string identifier;
        std::string label;
    };
    for (const Case& c : {
             Case{"Acme", "66f1", "Acme (66f1)"},
             Case{name32, id28, name32 + " (" + id28 + ")"},
             Case{name32 + "x", id28, name32.substr(1) + "\u2026 (" + id28 + ")"},
             Case{"Acme Storefront Customer Support Knowledge Base", id28 + "x",
                  "Acme Storefront Customer Suppor\u2026 (" + id28.substr(1) + "\u2026)"},
             Case{"Acme\nsecond line that is long enough to be cut anyway", "1", "Acme (1)"},
         }) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(IntegrationError::choiceLabel(c.title, c.identifier), c.label);
    }
}

TEST(IntegrationErrorTest, EqualityComparesKindAndPayload) {
    EXPECT_EQ(IntegrationError::status(500), IntegrationError::status(500));
    EXPECT_NE(IntegrationError::status(500), IntegrationError::status(502));
    EXPECT_NE(IntegrationError::status(401), IntegrationError(Kind::unauthorized));
    EXPECT_EQ(IntegrationError::websiteChoice({"a", "b"}), IntegrationError::websiteChoice({"a", "b"}));
    EXPECT_NE(IntegrationError::websiteChoice({"a", "b"}), IntegrationError::websiteChoice({"b", "a"}));
    EXPECT_EQ(IntegrationError::status(404).statusCode(), 404);
    EXPECT_EQ(IntegrationError(Kind::response).statusCode(), 0);
}

} // namespace quillbrook::integration_error_test
