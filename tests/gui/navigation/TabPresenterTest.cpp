/*
 * Checks how TabPresenter turns a state of tabs into display entries and how it maps a shortcut's
 * index back to a tab. Both tests start from the same ten-tab fixture, whose order matters because
 * expectations refer to tabs by position. The first test builds entries with a selected tab and a
 * badge callback, then compares them with the state; the second looks up indexes on both sides of
 * each limit.
 */
#include "gui/navigation/TabPresenter.h"

#include "core/text/AppStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace {

// Ten visible tabs: the sections, then GitHub's with its mark, then two tool tabs.
TabPresenter::State tenTabs() {
    TabPresenter::State state;
    const Section sections[] = {Section::overview, Section::deployments, Section::focus, Section::notes,
                                Section::tools,    Section::settings,    Section::issues};
    // The seven sections share one title and symbol, so only their tab value tells them apart.
    // They take indexes 0 to 6, which puts GitHub at 7, Sentry at 8 and Stripe at 9.
    for (const Section section : sections)
        state.tabs.push_back({.tab = Tab::of(section),
                              .title = "Overview",
                              .symbol = "square.grid.2x2",
                              .brand = std::nullopt});
    state.tabs.push_back({.tab = Tab::of(Section::github),
                          .title = "GitHub",
                          .symbol = "chevron.left.forwardslash.chevron.right",
                          .brand = ConnectedProvider::github()});
    state.tabs.push_back({.tab = Tab::tool(IntegrationKind::sentry),
                          .title = "Sentry",
                          .symbol = "ant",
                          .brand = std::nullopt});
    state.tabs.push_back({.tab = Tab::tool(IntegrationKind::stripe),
                          .title = "Stripe",
                          .symbol = "creditcard",
                          .brand = std::nullopt});
    return state;
}

TEST(TabPresenterTest, EntriesFollowTheStateInOrder) {
    // The expected titles and tooltips below are English literals, so the strings' environment is
    // set before any entry is built.
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    TabPresenter::State state = tenTabs();
    state.selected = Tab::tool(IntegrationKind::sentry);
    const std::vector<TabEntry> entries = TabPresenter::entries(state, [](const Tab& tab) {
        using Badge = PanelHeaderPresenter::Badge;
        return tab == Tab::of(Section::github) ? std::optional<Badge>(Badge{"3", Tone::failure})
                                               : std::nullopt;
    });
    // An assertion rather than an expectation: the indexing below would run out of bounds on a
    // shorter result.
    ASSERT_EQ(entries.size(), 10u);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        SCOPED_TRACE(index);
        const TabEntry& entry = entries[index];
        EXPECT_EQ(entry.tab, state.tabs[index].tab);
        EXPECT_EQ(entry.symbol, state.tabs[index].symbol);
        // The shortcut is the one-based position and does not stop at nine: the tenth entry
        // carries 10, and only its tooltip leaves the keys out.
        EXPECT_EQ(entry.shortcut, static_cast<int>(index) + 1);
        EXPECT_EQ(entry.selected, entry.tab == state.selected);
        EXPECT_EQ(entry.brand.has_value(), index == 7);
        EXPECT_EQ(entry.badge.has_value(), index == 7);
    }
    EXPECT_EQ(entries[7].brand, TabPresenter::brand(ConnectedProvider::github()));
    // The description offers Ctrl and a digit only where one reaches the tab: not past nine.
    EXPECT_EQ(entries[8].toolTip, QString::fromUtf8("Sentry \u00b7 Ctrl+9"));
    EXPECT_EQ(entries[9].toolTip, QStringLiteral("Stripe"));
    // Titles are keys: a provider's name and a key look the same in English.
    EXPECT_EQ(entries[8].title, QStringLiteral("Sentry"));
}

TEST(TabPresenterTest, ShortcutsReachTheFirstNineShownTabs) {
    const TabPresenter::State ten = tenTabs();
    TabPresenter::State two;
    // With two tabs, index 2 is below the nine-digit limit but past the end, so the list's own
    // size has to be checked too.
    two.tabs = {ten.tabs[0], ten.tabs[1]};
    struct Case {
        const TabPresenter::State* state;
        int index;
        std::optional<Tab> tab;
    };
    const Case cases[] = {
        {&ten, -1, std::nullopt},
        {&ten, 0, Tab::of(Section::overview)},
        {&ten, 8, Tab::tool(IntegrationKind::sentry)},
        {&ten, 9, std::nullopt}, // the tenth tab has no digit
        {&two, 1, Tab::of(Section::deployments)},
        {&two, 2, std::nullopt},
    };
    // Each row has a different index, so the index printed on failure is enough to identify the
    // row.
    for (const Case& item : cases)
        EXPECT_EQ(TabPresenter::shortcutTab(*item.state, item.index), item.tab) << item.index;
}

} // namespace
} // namespace quillbrook
