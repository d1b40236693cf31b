/*
 * Checks how daily coding-agent records become three total tiles (sessions, tokens, cost), a list
 * of rows and a caption. The day helper fills a complete record, and tests overwrite the fields
 * they care about before passing a snapshot to build or a single record to row. Totals are summed
 * over the records and formatted for the context's locale, whereas each row shows its own record
 * unmerged. Without records the tiles stay, at zero, and a placeholder takes the place of the
 * rows.
 */
#include "gui/pages/integrations/sections/AgentsSectionPresenter.h"
#include "gui/pages/integrations/sections/SectionTestSupport.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using namespace section_test;

// The defaults give 3 sessions and 1,000 + 234 = 1,234 tokens. The designated initialisers must
// keep the order in which the struct declares its fields.
AgentMetricDay day(std::string date, std::string agent, std::int64_t sessions = 3) {
    return AgentMetricDay{.date = std::move(date),
                          .agent = std::move(agent),
                          .sessions = sessions,
                          .inputTokens = 1'000,
                          .outputTokens = 234,
                          .linesAdded = 120,
                          .linesRemoved = 8,
                          .estimatedCost = 4.5};
}

TEST(AgentsSectionPresenterTest, NoActivityShowsZeroTilesThePlaceholderAndTheCaption) {
    struct Case {
        const char* locale;
        const char* cost;
    };
    // Even a zero cost follows the locale: Spanish puts the currency after the amount, joined by a
    // no-break space.
    for (const Case& c : {Case{"en", "$0.00"}, Case{"es", "0,00\u00A0US$"}}) {
        SCOPED_TRACE(c.locale);
        const auto view = AgentsSectionPresenter::build(AgentMetricsSnapshot{}, inLocale(c.locale));
        ASSERT_EQ(view.tiles.size(), 3u);
        EXPECT_EQ(metric(view.tiles[0]).value, "0");
        EXPECT_EQ(metric(view.tiles[1]).value, "0");
        EXPECT_EQ(metric(view.tiles[2]).value, c.cost);
        ASSERT_TRUE(view.empty);
        EXPECT_EQ(view.empty->icon, "terminal");
        EXPECT_TRUE(view.rows.empty());
        EXPECT_EQ(view.caption.key, "Costs are the provider's estimate, not an invoice.");
    }
}

TEST(AgentsSectionPresenterTest, TotalsAreGroupedCompactAndInDollars) {
    AgentMetricsSnapshot snapshot;
    // The token tile adds input and output, 1,000,000 + 234,567 = 1,234,567, and shortens the sum
    // to 1.2M. The sessions are written out in full.
    AgentMetricDay busy = day("2025-03-04", "dev@acme.dev", 12'345);
    busy.inputTokens = 1'000'000;
    busy.outputTokens = 234'567;
    busy.estimatedCost = 1234.5;
    snapshot.days = {busy};
    struct Case {
        const char* locale;
        const char* sessions;
        const char* tokens;
        const char* cost;
    };
    // Spanish groups 12.345 but not 1234,50, because its grouping starts at five digits.
    for (const Case& c : {Case{"en", "12,345", "1.2M", "$1,234.50"},
                          Case{"es", "12.345", "1,2\u00A0M", "1234,50\u00A0US$"}}) {
        SCOPED_TRACE(c.locale);
        const auto view = AgentsSectionPresenter::build(snapshot, inLocale(c.locale));
        EXPECT_EQ(metric(view.tiles[0]).value, c.sessions);
        EXPECT_EQ(metric(view.tiles[1]).value, c.tokens);
        EXPECT_EQ(metric(view.tiles[2]).value, c.cost);
        for (const TileContent& content : view.tiles) {
            const MetricTileContent& tile = metric(content);
            EXPECT_FALSE(tile.emphasized);
            EXPECT_FALSE(tile.detail);
        }
        // The placeholder is optional and unset as soon as there is a record.
        EXPECT_FALSE(view.empty);
    }
}

TEST(AgentsSectionPresenterTest, RowsShowLinesSessionsAndCost) {
    struct Case {
        std::int64_t added;
        std::int64_t removed;
        const char* meta;
    };
    // Line counts are written without grouping, unlike the sessions tile: 1,234,567 appears as
    // 1234567. The sign before removed lines is the minus character, not a hyphen, and zero counts
    // keep their signs.
    for (const Case& c : {Case{120, 8, "2025-03-04 · +120/−8"}, Case{0, 0, "2025-03-04 · +0/−0"},
                          Case{1'234'567, 89'012, "2025-03-04 · +1234567/−89012"}}) {
        SCOPED_TRACE(c.meta);
        // An agent name that looks like markup must come through unchanged as plain text, neither
        // interpreted nor used as a translation key.
        AgentMetricDay record = day("2025-03-04", "<b>x</b><img src=x>", 1);
        record.linesAdded = c.added;
        record.linesRemoved = c.removed;
        const SectionRow row = AgentsSectionPresenter::row(record, SectionContext{});
        EXPECT_EQ(row.meta, c.meta);
        EXPECT_EQ(row.title, ShownText::plain("<b>x</b><img src=x>"));
        EXPECT_EQ(row.detail, ShownText::key("%lld sessions", {1}));
        EXPECT_EQ(row.trailingText, "$4.50");
        EXPECT_EQ(row.icon, "terminal");
        EXPECT_FALSE(row.link);
    }
}

TEST(AgentsSectionPresenterTest, RecordsOfOneActorOrOneDayStaySeparateRows) {
    AgentMetricsSnapshot snapshot;
    // Rows 0 and 1 share the date, rows 0 and 2 the agent. The id joins date and agent, so it
    // differs in all three; an id made from one of them would give two rows the same identity.
    snapshot.days = {day("2025-03-04", "dev@acme.dev"), day("2025-03-04", "ci-key"),
                     day("2025-03-03", "dev@acme.dev")};
    const auto view = AgentsSectionPresenter::build(snapshot, SectionContext{});
    ASSERT_EQ(view.rows.size(), 3u);
    EXPECT_EQ(view.rows[0].id, "2025-03-04-dev@acme.dev");
    EXPECT_EQ(view.rows[1].id, "2025-03-04-ci-key");
    EXPECT_EQ(view.rows[2].id, "2025-03-03-dev@acme.dev");
    // The tile sums across agents and days: three records of 3 sessions make 9.
    EXPECT_EQ(metric(view.tiles[0]).value, "9");
}

} // namespace
} // namespace quillbrook
