#include "support/ModelHarness.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

class AppModelDraftsTest : public ::testing::Test {
protected:
    void SetUp() override { harness.build(); }
    ModelCore& model() { return harness.model->core(); }

    test::ModelHarness harness;
};

TEST_F(AppModelDraftsTest, FieldBackAtItsDefaultHasNoEntry) {
    model().setDraft("vercel.token", "vcp_abc");
    EXPECT_EQ(model().draft("vercel.token"), "vcp_abc");
    EXPECT_EQ(model().connectionDrafts().count(model().workspace().selectedID().text() + "|vercel.token"),
              1u);
    EXPECT_TRUE(model().holdsConnectionDraft());

    model().setDraft("vercel.token", "");
    EXPECT_TRUE(model().connectionDrafts().empty());
    EXPECT_FALSE(model().holdsConnectionDraft());
    EXPECT_EQ(model().draft("vercel.token"), "");
}

TEST_F(AppModelDraftsTest, FieldWithASavedValue) {
    model().setDraft("sentry.scope", "acme/web", "acme/web");
    EXPECT_TRUE(model().connectionDrafts().empty());
    EXPECT_EQ(model().draft("sentry.scope", "acme/web"), "acme/web");

    // Emptying the field is a draft of its own: it reads empty but holds nothing open.
    model().setDraft("sentry.scope", "", "acme/web");
    EXPECT_EQ(model().draft("sentry.scope", "acme/web"), "");
    EXPECT_EQ(model().connectionDrafts().size(), 1u);
    EXPECT_FALSE(model().holdsConnectionDraft());
}

TEST_F(AppModelDraftsTest, DraftsBelongToTheirProjectAndClearByPrefix) {
    const Uuid first = model().workspace().selectedID();
    model().setDraft("github.token", "ghp_1");
    model().setDraft("github.repository", "octo/site");
    model().setDraft("githubber.key", "other provider");
    model().setDraft("vercel.token", "vcp_1");
    ASSERT_TRUE(model().addProject("Second"));
    EXPECT_FALSE(model().holdsConnectionDraft());
    EXPECT_EQ(model().draft("github.token"), "");
    model().setDraft("github.token", "ghp_2");

    model().selectProject(first);
    EXPECT_EQ(model().draft("github.token"), "ghp_1");
    model().clearDrafts("github");
    EXPECT_EQ(model().draft("github.token"), "");
    EXPECT_EQ(model().draft("github.repository"), "");
    EXPECT_EQ(model().draft("githubber.key"), "other provider");
    EXPECT_EQ(model().draft("vercel.token"), "vcp_1");
    // The other project's draft survives.
    EXPECT_EQ(model().connectionDrafts().size(), 3u);
}

// A value the form offers (a repository found in the project folder) is used like a draft but
// holds the panel open only once the user changes the field; what holds it is named by its key.
TEST_F(AppModelDraftsTest, PrefillHoldsNothingUntilTheUserChangesIt) {
    model().prefillDraft("github.repository", "acme/site", "");
    EXPECT_EQ(model().draft("github.repository", ""), "acme/site");
    EXPECT_FALSE(model().holdsConnectionDraft());
    EXPECT_EQ(model().heldDraft(), std::nullopt);

    model().setDraft("github.repository", "acme/site2", "");
    EXPECT_TRUE(model().holdsConnectionDraft());
    EXPECT_EQ(model().heldDraft(), std::optional<std::string>("github.repository"));

    // Typed back to the offered value, it is still the user's.
    model().setDraft("github.repository", "acme/site", "");
    EXPECT_TRUE(model().holdsConnectionDraft());

    // A prefill beside a typed token: the token holds.
    model().clearDrafts("github");
    model().prefillDraft("github.repository", "acme/site", "");
    model().setDraft("vercel.token", "vcp_1");
    EXPECT_EQ(model().heldDraft(), std::optional<std::string>("vercel.token"));
    // Every held draft is told, not only the first.
    model().setDraft("datafast.key", "df_1");
    EXPECT_EQ(model().heldDrafts(), (std::vector<std::string>{"datafast.key", "vercel.token"}));
}

TEST_F(AppModelDraftsTest, DraftsAreNeverStored) {
    model().setDraft("github.token", "ghp_secret");
    model().saveWorkspace(false);
    ASSERT_TRUE(harness.defaults->flush());
    EXPECT_EQ(test::readFile(harness.store->file()).find("ghp_secret"), std::string::npos);
    EXPECT_EQ(test::readFile(harness.defaults->path()).find("ghp_secret"), std::string::npos);
    harness.model.reset();
    EXPECT_TRUE(harness.build().connectionDrafts().empty());
}

} // namespace
} // namespace quillbrook
