/*
 * Checks how a category page chooses the provider it shows and what it draws for it, by calling
 * functions of `CategoryPresenter` on plain values, so no model or widget is built. `current`
 * picks one provider out of the listed ones, `content` turns a section and an optional provider
 * into what the page holds, and `view` joins both into tabs. In the states built here the four
 * members are, in order, the section, the listed providers, the requested one and the picked one.
 */
#include "gui/pages/category/CategoryPresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(CategoryPresenterTest, ProviderInViewPrefersARequestOfThisCategoryThenThePickThenTheFirst) {
    using Content [[maybe_unused]] = CategoryPresenter::Content;
    using State [[maybe_unused]] = CategoryPresenter::State;
    [[maybe_unused]] const ConnectedProvider kGitHub = ConnectedProvider::github();
    [[maybe_unused]] const ConnectedProvider kGitLab = ConnectedProvider::of(IntegrationKind::gitlab);
    [[maybe_unused]] const ConnectedProvider kSentry = ConnectedProvider::of(IntegrationKind::sentry);
    struct Case {
        const char* name;
        State state;
        std::optional<ConnectedProvider> current;
    };
    // The section stays the same, so a failing row points at one rule. With GitHub and GitLab
    // listed, a GitHub request beats a GitLab pick, while a Sentry request, which the list lacks,
    // leaves the GitLab pick in force.
    const Case cases[] = {
        {"no providers", {Section::github, {}, std::nullopt, std::nullopt}, std::nullopt},
        {"first by default", {Section::github, {kGitHub, kGitLab}, std::nullopt, std::nullopt}, kGitHub},
        {"the pick", {Section::github, {kGitHub, kGitLab}, std::nullopt, kGitLab}, kGitLab},
        {"a request wins over the pick", {Section::github, {kGitHub, kGitLab}, kGitHub, kGitLab}, kGitHub},
        {"a request of another category is ignored",
         {Section::github, {kGitHub, kGitLab}, kSentry, kGitLab},
         kGitLab},
        {"a pick no longer listed falls back", {Section::github, {kGitHub}, std::nullopt, kGitLab}, kGitHub},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryPresenter::current(c.state), c.current) << c.name;
}

TEST(CategoryPresenterTest, ContentFollowsTheProviderAndTheSectionWithoutOne) {
    using Content [[maybe_unused]] = CategoryPresenter::Content;
    using State [[maybe_unused]] = CategoryPresenter::State;
    [[maybe_unused]] const ConnectedProvider kGitHub = ConnectedProvider::github();
    [[maybe_unused]] const ConnectedProvider kGitLab = ConnectedProvider::of(IntegrationKind::gitlab);
    [[maybe_unused]] const ConnectedProvider kSentry = ConnectedProvider::of(IntegrationKind::sentry);
    EXPECT_EQ(CategoryPresenter::content(Section::github, std::nullopt),
              (Content{Content::Kind::github, {}}));
    EXPECT_EQ(CategoryPresenter::content(Section::payments, std::nullopt),
              (Content{Content::Kind::deployments, {}}));
    // A section without a provider and a section with Vercel in view can meet in the same content.
    // The second member carries the integration's kind, as for Sentry below.
    EXPECT_EQ(CategoryPresenter::content(Section::deployments, ConnectedProvider::vercel()),
              (Content{Content::Kind::deployments, {}}));
    EXPECT_EQ(CategoryPresenter::content(Section::monitoring, kSentry),
              (Content{Content::Kind::integration, IntegrationKind::sentry}));
}

TEST(CategoryPresenterTest, TabsOnlyWithTwoProvidersInListOrderWithTheCurrentMarked) {
    using Content [[maybe_unused]] = CategoryPresenter::Content;
    using State [[maybe_unused]] = CategoryPresenter::State;
    [[maybe_unused]] const ConnectedProvider kGitHub = ConnectedProvider::github();
    [[maybe_unused]] const ConnectedProvider kGitLab = ConnectedProvider::of(IntegrationKind::gitlab);
    [[maybe_unused]] const ConnectedProvider kSentry = ConnectedProvider::of(IntegrationKind::sentry);
    EXPECT_TRUE(
        CategoryPresenter::view({Section::github, {kGitHub}, std::nullopt, std::nullopt}).tabs.empty());
    const CategoryPresenter::View view =
        CategoryPresenter::view({Section::github, {kGitHub, kGitLab}, std::nullopt, kGitLab});
    // Stops here on a wrong count, because indexing a shorter vector below would be undefined
    // behaviour.
    ASSERT_EQ(view.tabs.size(), 2u);
    EXPECT_EQ(view.tabs[0].provider, kGitHub);
    EXPECT_EQ(view.tabs[0].title, ShownText::plain("GitHub"));
    EXPECT_FALSE(view.tabs[0].selected);
    EXPECT_EQ(view.tabs[1].title, ShownText::plain("GitLab"));
    EXPECT_TRUE(view.tabs[1].selected);
    EXPECT_EQ(view.tabs[1].brand, Brand::gitlab);
}

} // namespace
} // namespace quillbrook
