#include "gui/pages/integrations/CatalogPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace catalog_presenter_test {

using Presenter = CatalogPresenter;

std::vector<std::string> layout(const Presenter::View& view) {
    std::vector<std::string> lines;
    for (const Presenter::Entry& entry : view.entries) {
        if (const auto* header = std::get_if<Presenter::Header>(&entry))
            lines.push_back("# " + header->title.key + (header->first ? " (first)" : ""));
        else
            lines.push_back(std::get<Presenter::Row>(entry).title);
    }
    return lines;
}

const Presenter::Row& rowFor(const Presenter::View& view, const SettingsConnection& source) {
    for (const Presenter::Entry& entry : view.entries)
        if (const auto* row = std::get_if<Presenter::Row>(&entry); row && row->source == source)
            return *row;
    throw std::runtime_error("no row");
}

TEST(CatalogPresenterTest, SevenCategoriesListEveryTenSourcesInOrder) {
    const Presenter::View view = Presenter::present({});
    EXPECT_EQ(layout(view),
              (std::vector<std::string>{"# Deployment (first)", "Vercel", "# CI/CD", "GitHub", "GitLab",
                                        "# Monitoring", "DataFast", "Sentry", "Resend", "# Infrastructure",
                                        "Supabase", "# Payments", "Stripe", "# Issues", "Linear",
                                        "# AI agents", "Claude Code"}));
    EXPECT_EQ(std::get<Presenter::Header>(view.entries[0]).symbol, "shippingbox");
    EXPECT_EQ(rowFor(view, SettingsConnection::of(IntegrationKind::agents)).brand, Brand::agents);
    EXPECT_EQ(rowFor(view, SettingsConnection::vercel()).brand, Brand::vercel);
}

TEST(CatalogPresenterTest, DotsPutAttentionOverConnectedOverNone) {
    struct Case {
        Presenter::Source source;
        Presenter::Dot dot;
        const char* label;
    };
    for (const Case& c : {Case{{false, false}, Presenter::Dot::notConnected, "Not connected"},
                          Case{{true, false}, Presenter::Dot::connected, "Connected"},
                          Case{{true, true}, Presenter::Dot::needsAttention, "Needs attention"},
                          Case{{false, true}, Presenter::Dot::needsAttention, "Needs attention"}}) {
        SCOPED_TRACE(c.label);
        Presenter::State state;
        state.vercel = c.source;
        state.github = c.source;
        state.kinds[static_cast<std::size_t>(IntegrationKind::sentry)] = c.source;
        const Presenter::View view = Presenter::present(state);
        for (const SettingsConnection& source : {SettingsConnection::vercel(), SettingsConnection::github(),
                                                 SettingsConnection::of(IntegrationKind::sentry)}) {
            EXPECT_EQ(rowFor(view, source).dot, c.dot);
            EXPECT_EQ(rowFor(view, source).dotLabel, TextKey(c.label));
        }
        EXPECT_EQ(rowFor(view, SettingsConnection::of(IntegrationKind::linear)).dot,
                  Presenter::Dot::notConnected);
    }
}

TEST(CatalogPresenterTest, ThePickSelectsOneRowAndNamesThePane) {
    Presenter::State state;
    state.pick = SettingsConnection::of(IntegrationKind::stripe);
    const Presenter::View view = Presenter::present(state);
    EXPECT_EQ(view.pane, state.pick);
    int selected = 0;
    for (const Presenter::Entry& entry : view.entries)
        if (const auto* row = std::get_if<Presenter::Row>(&entry); row && row->selected) {
            ++selected;
            EXPECT_EQ(row->title, "Stripe");
        }
    EXPECT_EQ(selected, 1);
}

TEST(CatalogPresenterTest, RestoringPrefersTheRememberedPickThenTheFirstConnectedKind) {
    using K = IntegrationKind;
    struct Case {
        const char* name;
        std::optional<SettingsConnection> remembered;
        std::vector<K> connected;
        Presenter::Restored restored;
    };
    for (const Case& c : {
             Case{"nothing at all", std::nullopt, {}, {SettingsConnection::github(), false}},
             // Linear comes first in kind order although Sentry is listed above it.
             Case{"first connected kind",
                  std::nullopt,
                  {K::linear, K::sentry},
                  {SettingsConnection::of(K::linear), true}},
             Case{"remembered wins",
                  SettingsConnection::of(K::stripe),
                  {K::linear},
                  {SettingsConnection::of(K::stripe), true}},
             Case{"remembered, no longer connected",
                  SettingsConnection::of(K::resend),
                  {},
                  {SettingsConnection::of(K::resend), true}},
             Case{"remembered GitHub changes nothing",
                  SettingsConnection::github(),
                  {K::linear},
                  {SettingsConnection::github(), false}},
             Case{
                 "remembered Vercel", SettingsConnection::vercel(), {}, {SettingsConnection::vercel(), true}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Presenter::restore(c.remembered, c.connected), c.restored);
    }
}

} // namespace catalog_presenter_test
} // namespace quillbrook
