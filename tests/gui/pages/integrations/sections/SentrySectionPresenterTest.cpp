/*
 * Checks how SentrySectionPresenter turns a SentrySnapshot into a section's tiles, rows,
 * placeholder and footnote, and how it turns one issue into a row. The tests start from the filled
 * issue that issue() returns, change the fields under test and compare the values that come back.
 * build() is called where totals, the row limit or the tile order matter, row() where the texts of
 * a single issue do. The tests read tiles by position: unresolved issues first, then errors, then
 * the events of the last 24 hours. context() pins the clock to kNow, so relative times come out
 * the same on every run.
 */
#include "gui/pages/integrations/sections/SentrySectionPresenter.h"
#include "gui/pages/integrations/sections/SectionTestSupport.h"

#include "core/text/LocaleFormats.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using namespace section_test;

// 2024-06-03 12:00:00 UTC
const Date kNow = dateFromUnixSeconds(1'717'416'000.0);

// Every default is an input to some expectation, so changing one can break tests that never
// mention it: count "3" is the lifetime number and arrives as text, eventsLast24h feeds the third
// tile, and lastSeen lies five minutes before kNow. Passing std::nullopt as the level gives an
// issue without one, while leaving it out gives "error".
SentryIssue issue(std::string id, std::optional<std::string> level = "error") {
    return SentryIssue{.id = std::move(id),
                       .shortId = "ACME-WEB-1",
                       .title = "TypeError: Cannot read properties of undefined",
                       .culprit = "app/checkout.ts in submit",
                       .level = std::move(level),
                       .count = "3",
                       .userCount = std::nullopt,
                       .firstSeen = std::nullopt,
                       .lastSeen = "2024-06-03T11:55:00Z",
                       .permalink = "https://acme.sentry.io/issues/1/",
                       .eventsLast24h = 3};
}

SectionContext context(std::string locale = "en") {
    SectionContext result;
    result.locale = std::move(locale);
    // Relative times are measured from this moment rather than the real clock; without it "five
    // minutes ago" would drift with the day the tests run.
    result.now = kNow;
    return result;
}

TEST(SentrySectionPresenterTest, NoIssuesShowZeroTilesAndThePlaceholder) {
    const auto view = SentrySectionPresenter::build(SentrySnapshot{}, context());
    // Asserted, not expected, because the lines below index tiles 0 to 2 and would read past the
    // end of a shorter list.
    ASSERT_EQ(view.tiles.size(), 3u);
    for (const TileContent& content : view.tiles) {
        const MetricTileContent& tile = metric(content);
        EXPECT_EQ(tile.value, "0");
        EXPECT_FALSE(tile.emphasized);
        EXPECT_FALSE(tile.detail);
    }
    EXPECT_EQ(metric(view.tiles[0]).title.key, "Unresolved");
    EXPECT_EQ(metric(view.tiles[1]).title.key, "Errors");
    EXPECT_EQ(metric(view.tiles[2]).title.key, "Events · 24h");
    ASSERT_TRUE(view.empty);
    EXPECT_EQ(view.empty->icon, "checkmark.shield");
    EXPECT_TRUE(view.rows.empty());
    EXPECT_FALSE(view.footnote.key.empty());
}

// The limit of twelve applies to the rows alone; the tiles are counted over all the issues in the
// snapshot.
TEST(SentrySectionPresenterTest, TwentyIssuesCountInTheTilesButOnlyTwelveRowsShow) {
    SentrySnapshot snapshot;
    for (int index = 0; index < 20; ++index)
        snapshot.issues.push_back(issue("issue-" + std::to_string(index)));
    const auto view = SentrySectionPresenter::build(snapshot, context());
    EXPECT_EQ(metric(view.tiles[0]).value, "20");
    EXPECT_TRUE(metric(view.tiles[0]).emphasized);
    EXPECT_EQ(metric(view.tiles[1]).value, "20");
    // Twenty issues with 3 events each in the last 24 hours make 60.
    EXPECT_EQ(metric(view.tiles[2]).value, "60");
    EXPECT_FALSE(view.empty);
    ASSERT_EQ(view.rows.size(), 12u);
    // The rows keep the snapshot's order and are its first twelve, issue-0 to issue-11. The loop
    // runs to rows.size(), so it is the assertion above that proves there are twelve.
    for (std::size_t index = 0; index < view.rows.size(); ++index)
        EXPECT_EQ(view.rows[index].id, "issue-" + std::to_string(index));
}

TEST(SentrySectionPresenterTest, LevelsDecideTheIconAndTheErrorCount) {
    struct Case {
        std::optional<std::string> level;
        const char* icon;
        SectionTint tint;
        // The errors tile's text for a snapshot that holds just this issue, hence "0" or "1".
        const char* errors;
    };
    const std::vector<Case> cases = {
        {"fatal", "xmark", SectionTint::failure, "1"},
        {"error", "xmark", SectionTint::failure, "1"},
        {"warning", "exclamationmark", SectionTint::warning, "0"},
        {"info", "exclamationmark", SectionTint::warning, "0"},
        // Without a level the issue counts as an error but shows the warning icon.
        {std::nullopt, "exclamationmark", SectionTint::warning, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.value_or("(none)"));
        SentrySnapshot snapshot;
        snapshot.issues = {issue("1", c.level)};
        const auto view = SentrySectionPresenter::build(snapshot, context());
        EXPECT_EQ(view.rows[0].icon, c.icon);
        EXPECT_EQ(view.rows[0].tint, c.tint);
        EXPECT_EQ(metric(view.tiles[1]).value, c.errors);
    }
}

// The lifetime count is text and may be missing or no number; both read as 0, so "many" gives
// "0×". The pill needs at least one user: an unknown number and 0 give none, 1 already gives one.
// The number travels as an argument beside the key, so the key is the same for 1 and 48.
TEST(SentrySectionPresenterTest, EventCountsAndUserPills) {
    struct Case {
        std::optional<std::string> count;
        std::optional<std::int64_t> users;
        const char* trailing;
        std::optional<SectionPill> pill;
    };
    const std::vector<Case> cases = {
        {"1520", std::nullopt, "1520×", std::nullopt},
        {std::nullopt, 0, "0×", std::nullopt},
        {"many", 1, "0×", SectionPill{ShownText::key("%lld users", {1}), Tone::warning}},
        {"7", 48, "7×", SectionPill{ShownText::key("%lld users", {48}), Tone::warning}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trailing);
        SentryIssue counted = issue("1");
        counted.count = c.count;
        counted.userCount = c.users;
        const SectionRow row = SentrySectionPresenter::row(counted, context());
        EXPECT_EQ(row.trailingText, c.trailing);
        EXPECT_EQ(row.pill, c.pill);
    }
}

TEST(SentrySectionPresenterTest, DetailJoinsCulpritAndLastSeenWhenPresent) {
    // The expected wording comes from the shared formatter, so this test checks how the parts are
    // joined and not how a relative date reads. The locale has to match the default of context().
    const std::string fiveMinutesAgo = formatRelativeDateShort(kNow - Seconds(300), kNow, "en");
    struct Case {
        std::optional<std::string> culprit;
        std::optional<std::string> lastSeen;
        std::string detail;
    };
    // The separator appears only when both parts do. A date that cannot be read is dropped like a
    // missing one, a time with fractional seconds is read, and with neither part the detail equals
    // an empty plain text.
    const std::vector<Case> cases = {
        {"app/checkout.ts", "2024-06-03T11:55:00Z", "app/checkout.ts · " + fiveMinutesAgo},
        {"app/checkout.ts", std::nullopt, "app/checkout.ts"},
        {"app/checkout.ts", "yesterday-ish", "app/checkout.ts"},
        {std::nullopt, "2024-06-03T11:55:00.000Z", fiveMinutesAgo},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        SentryIssue described = issue("1");
        described.culprit = c.culprit;
        described.lastSeen = c.lastSeen;
        EXPECT_EQ(SentrySectionPresenter::row(described, context()).detail, ShownText::plain(c.detail));
    }
}

TEST(SentrySectionPresenterTest, MetaTitleAndLinkComeFromTheIssue) {
    SentryIssue markup = issue("4711");
    // Markup in a title has to reach the row unchanged and as plain text, neither interpreted nor
    // looked up as a key.
    markup.title = "<b>x</b><img src=x>";
    // Without a short id the row's meta falls back to the issue's id, here "4711".
    markup.shortId.reset();
    // This host merely begins with sentry.io and belongs to another domain, so the row gets no
    // link, while acme.sentry.io below keeps its own.
    markup.permalink = "https://sentry.io.evil.example/issues/1/";
    const SectionRow row = SentrySectionPresenter::row(markup, context());
    EXPECT_EQ(row.title, ShownText::plain("<b>x</b><img src=x>"));
    EXPECT_EQ(row.meta, "4711");
    EXPECT_FALSE(row.link);
    EXPECT_EQ(SentrySectionPresenter::row(issue("1"), context()).link, "https://acme.sentry.io/issues/1/");
    EXPECT_EQ(SentrySectionPresenter::row(issue("1"), context()).meta, "ACME-WEB-1");
}

TEST(SentrySectionPresenterTest, OnlyTheEventTotalIsGroupedByTheLocale) {
    SentrySnapshot snapshot;
    SentryIssue busy = issue("1");
    busy.count = "123456";
    // Differs from the lifetime count on purpose: the tile must show 12345 grouped for the locale
    // and the row 123456 ungrouped, so mixing up the two fields fails here.
    busy.eventsLast24h = 12345;
    snapshot.issues = {busy};
    struct Case {
        const char* locale;
        const char* events;
    };
    for (const Case& c : {Case{"en", "12,345"}, Case{"es", "12.345"}, Case{"de_DE", "12.345"}}) {
        SCOPED_TRACE(c.locale);
        const auto view = SentrySectionPresenter::build(snapshot, context(c.locale));
        EXPECT_EQ(metric(view.tiles[2]).value, c.events);
        EXPECT_EQ(view.rows[0].trailingText, "123456×") << "a row shows the issue's lifetime count";
    }
}

} // namespace
} // namespace quillbrook
