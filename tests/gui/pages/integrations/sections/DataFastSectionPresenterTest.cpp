/*
 * Checks how DataFast figures become a section: a heading for the website, a picker, two rows of
 * tiles and a line with the time window. build takes a snapshot of figures plus a context; choice
 * takes the context alone, for when there are no figures, and says whether a read failed. Two
 * website ids are in play and must not be confused: the one in the snapshot says whose figures
 * these are and drives the heading, the one saved in the context drives the picker's selection.
 * The helpers fill both sides, and tests change single fields.
 */
#include "gui/pages/integrations/sections/DataFastSectionPresenter.h"
#include "gui/pages/integrations/sections/SectionTestSupport.h"

#include "core/text/LocaleFormats.h"
#include "core/text/MarkLimit.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using namespace section_test;

using Presenter = DataFastSectionPresenter;

// Name and domain may each be missing, which is what exercises the fallback for a website's label:
// name, then domain, then id.
DataFastWebsite site(std::string id, std::optional<std::string> name, std::optional<std::string> domain) {
    return DataFastWebsite{.id = std::move(id),
                           .name = std::move(name),
                           .domain = std::move(domain),
                           .trackingId = std::nullopt};
}

// Sets the listed websites and the saved id, leaving every other part of the context at its
// default.
SectionContext sites(std::vector<DataFastWebsite> listed, std::string saved) {
    SectionContext context;
    context.datafastSites = std::move(listed);
    context.datafastWebsiteID = std::move(saved);
    return context;
}

// The website id is not set here, so tests about the heading assign it themselves. The figures are
// large enough to show grouping and decimals in the tiles.
DataFastSnapshot snapshot() {
    DataFastSnapshot result;
    result.overview = DataFastOverview{.visitors = 12'345,
                                       .pageviews = 40'210,
                                       .sessions = 15'002,
                                       .revenue = 1234.5,
                                       .payments = 31,
                                       .conversionRate = 3.4,
                                       .currency = "USD"};
    result.start = dateFromUnixSeconds(1'714'521'600.0); // 2024-05-01
    result.end = dateFromUnixSeconds(1'717'113'600.0);   // 2024-05-31
    return result;
}

// The heading names the website the figures were read for, whatever the project saved since.
TEST(DataFastSectionPresenterTest, TitleAndSubtitleByTheWebsiteRead) {
    const std::vector<DataFastWebsite> listed = {site("w1", "Acme", "acme.dev"),
                                                 site("w2", std::nullopt, "blog.acme.dev"),
                                                 site("w3", std::nullopt, std::nullopt)};
    struct Case {
        const char* name;
        std::vector<DataFastWebsite> listed;
        std::string saved;
        ShownText title;
        ShownText subtitle;
        bool emphasized;
    };
    // A listed website is titled by name, domain or id, in that order, and its subtitle joins
    // domain and id, or shows the id alone when there is no domain. An id that nothing lists gives
    // the generic title with the id below. Without an id the heading speaks of the key's own
    // website, even if exactly one website is listed. Only a listed match is emphasised.
    const std::vector<Case> cases = {
        {"a website key",
         {},
         "",
         ShownText::key("This key's website"),
         ShownText::key("A df_ key reads the one website it was made for."),
         false},
        {"a listed website with name and domain", listed, "w1", ShownText::plain("Acme"),
         ShownText::plain("acme.dev · w1"), true},
        {"a listed website without a name", listed, "w2", ShownText::plain("blog.acme.dev"),
         ShownText::plain("blog.acme.dev · w2"), true},
        {"a listed website with neither", listed, "w3", ShownText::plain("w3"), ShownText::plain("w3"), true},
        {"a saved id nothing lists", listed, "gone", ShownText::key("Website"), ShownText::plain("gone"),
         false},
        {"a saved id before the list loads",
         {},
         "w1",
         ShownText::key("Website"),
         ShownText::plain("w1"),
         false},
        {"one listed website that is not the saved one",
         {listed[0]},
         "",
         ShownText::key("This key's website"),
         ShownText::key("A df_ key reads the one website it was made for."),
         false},
        {"one listed website that is saved",
         {listed[0]},
         "w1",
         ShownText::plain("Acme"),
         ShownText::plain("acme.dev · w1"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFastSnapshot read = snapshot();
        // Snapshot and context get the same id in this table, so it cannot tell which of them the
        // heading follows. The second table below separates them.
        read.websiteID = c.saved;
        const auto view = Presenter::build(read, sites(c.listed, c.saved));
        EXPECT_EQ(view.title, c.title);
        EXPECT_EQ(view.subtitle, c.subtitle);
        EXPECT_EQ(view.subtitleEmphasized, c.emphasized);
    }

    // Figures read for one website, another saved since (or a website key stored over a saved
    // id): the heading still names the website the figures are of.
    struct Other {
        const char* name;
        std::string readFor;
        std::string saved;
        ShownText title;
    };
    // Each case saves an id that differs from the one read. Had the heading followed the saved id,
    // the first would say blog.acme.dev and the other two Acme.
    for (const Other& c :
         {Other{"read for w1, w2 saved", "w1", "w2", ShownText::plain("Acme")},
          Other{"a website key, w1 saved", "", "w1", ShownText::key("This key's website")},
          Other{"read for an unlisted id, w1 saved", "gone", "w1", ShownText::key("Website")}}) {
        SCOPED_TRACE(c.name);
        DataFastSnapshot read = snapshot();
        read.websiteID = c.readFor;
        EXPECT_EQ(Presenter::build(read, sites(listed, c.saved)).title, c.title);
    }
}

TEST(DataFastSectionPresenterTest, PickerListsTwoOrMoreWebsitesAndSelectsTheSavedOne) {
    const std::vector<DataFastWebsite> listed = {site("w1", "Acme", "acme.dev"),
                                                 site("w2", std::nullopt, "blog.acme.dev"),
                                                 site("w3", std::nullopt, std::nullopt)};
    struct Case {
        const char* name;
        std::vector<DataFastWebsite> listed;
        std::string saved;
        std::size_t entries;
        int selection;
    };
    // The picker appears from two websites on. With one there is nothing to choose, so it has no
    // entries and the selection is -1 although w1 is saved. The selection is a zero-based index
    // into the list, and -1 also stands for a saved id that is absent or unlisted.
    const std::vector<Case> cases = {
        {"no websites", {}, "", 0, -1},
        {"one website", {listed[0]}, "w1", 0, -1},
        {"three, first saved", listed, "w1", 3, 0},
        {"three, last saved", listed, "w3", 3, 2},
        {"three, nothing saved", listed, "", 3, -1},
        {"three, a saved id nothing lists", listed, "gone", 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The snapshot carries no website id here, so the selection can come only from the id
        // saved in the context.
        const auto view = Presenter::build(snapshot(), sites(c.listed, c.saved));
        EXPECT_EQ(view.picker.size(), c.entries);
        EXPECT_EQ(view.pickerSelection, c.selection);
    }
    const auto view = Presenter::build(snapshot(), sites(listed, "w1"));
    ASSERT_EQ(view.picker.size(), 3u);
    // Each entry pairs the id with the same label the heading uses: name, else domain, else id.
    EXPECT_EQ(view.picker[0], (Presenter::PickerEntry{"w1", "Acme"}));
    EXPECT_EQ(view.picker[1], (Presenter::PickerEntry{"w2", "blog.acme.dev"}));
    EXPECT_EQ(view.picker[2], (Presenter::PickerEntry{"w3", "w3"}));
}

// Without figures the section names the website chosen, offers the others, and after a failed
// read says which website could not be read.
TEST(DataFastSectionPresenterTest, AChoiceWithoutFiguresNamesTheWebsiteChosen) {
    const std::vector<DataFastWebsite> listed = {site("w1", "Acme", "acme.dev"),
                                                 site("w2", std::nullopt, "blog.acme.dev")};
    // The placeholder receives the website's label, so w2 is reported as blog.acme.dev; an
    // unlisted id is reported as itself.
    const char* const failure =
        "%@ could not be read. Choose another website, or press Refresh to try it again.";
    struct Case {
        const char* name;
        std::string saved;
        bool failed;
        ShownText title;
        ShownText subtitle;
        int selection;
        std::optional<TextKey> footnote;
    };
    // The footnote depends on the failure flag alone: a website still being read has none. With
    // nothing chosen there is no label to insert, so a separate sentence is used, and the title is
    // the generic one instead of the one build gives for a key's own website.
    const std::vector<Case> cases = {
        {"a listed website failed", "w2", true, ShownText::plain("blog.acme.dev"),
         ShownText::plain("blog.acme.dev · w2"), 1, TextKey(failure, {std::string("blog.acme.dev")})},
        {"a listed website being read", "w1", false, ShownText::plain("Acme"),
         ShownText::plain("acme.dev · w1"), 0, std::nullopt},
        {"a saved id nothing lists", "gone", true, ShownText::key("Website"), ShownText::plain("gone"), -1,
         TextKey(failure, {std::string("gone")})},
        {"nothing chosen", "", true, ShownText::key("Website"), ShownText::plain(""), -1,
         TextKey(
             "This website could not be read. Choose another website, or press Refresh to try it again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = Presenter::choice(sites(listed, c.saved), c.failed);
        EXPECT_EQ(view.title, c.title);
        EXPECT_EQ(view.subtitle, c.subtitle);
        // The picker stays filled after a failure, so that another website can be chosen.
        ASSERT_EQ(view.picker.size(), 2u);
        EXPECT_EQ(view.pickerSelection, c.selection);
        // No tiles and no window, rather than zeros, which would read as real figures.
        EXPECT_TRUE(view.firstRow.empty());
        EXPECT_TRUE(view.secondRow.empty());
        EXPECT_TRUE(view.window.empty());
        EXPECT_EQ(view.footnote, c.footnote);
    }
}

TEST(DataFastSectionPresenterTest, TilesInTheLocaleOfTheLanguageSetting) {
    struct Case {
        const char* locale;
        const char* visitors;
        const char* conversion;
        const char* revenue;
    };
    // Revenue is a localised number followed by the currency code and an ordinary space, in both
    // languages, not a currency format with a symbol. The Spanish percentage uses a no-break
    // space.
    for (const Case& c :
         {Case{"en", "12,345", "3.4%", "1,234.50 USD"}, Case{"es", "12.345", "3,4\u00A0%", "1234,50 USD"}}) {
        SCOPED_TRACE(c.locale);
        const auto view = Presenter::build(snapshot(), inLocale(c.locale));
        // The sizes are asserted first because the lines below index into both rows. Conversion is
        // the last tile of the first row, payments and revenue form the second.
        ASSERT_EQ(view.firstRow.size(), 4u);
        ASSERT_EQ(view.secondRow.size(), 2u);
        EXPECT_EQ(metric(view.firstRow[0]).value, c.visitors);
        EXPECT_EQ(metric(view.firstRow[3]).value, c.conversion);
        EXPECT_EQ(metric(view.secondRow[0]).value, "31");
        EXPECT_EQ(metric(view.secondRow[1]).value, c.revenue);
        EXPECT_EQ(metric(view.secondRow[1]).title.key, "Revenue · as reported");
    }
}

// DataFast sends the conversion rate in per cent (1.15 for 1.15 %): the tile shows that number
// with the percent sign, never a hundred times it, and keeps a second digit DataFast sends.
TEST(DataFastSectionPresenterTest, ConversionIsShownInThePerCentDataFastSends) {
    struct Case {
        double rate;
        const char* english;
        const char* spanish;
    };
    // At least one decimal is shown and at most two: 3.4 stays 3.4, 1.15 keeps both digits, 100
    // becomes 100.0. A rate of 0.004 rounds to zero at two decimals and shows as 0.0.
    for (const Case& c : {Case{0.97, "0.97%", "0,97\u00A0%"}, Case{1.15, "1.15%", "1,15\u00A0%"},
                          Case{3.4, "3.4%", "3,4\u00A0%"}, Case{0.5, "0.5%", "0,5\u00A0%"},
                          Case{0.004, "0.0%", "0,0\u00A0%"}, Case{100, "100.0%", "100,0\u00A0%"}}) {
        SCOPED_TRACE(c.english);
        DataFastSnapshot read = snapshot();
        read.overview.conversionRate = c.rate;
        EXPECT_EQ(metric(Presenter::build(read, inLocale("en")).firstRow[3]).value, c.english);
        EXPECT_EQ(metric(Presenter::build(read, inLocale("es")).firstRow[3]).value, c.spanish);
    }
}

TEST(DataFastSectionPresenterTest, ZeroesAndMissingCurrency) {
    DataFastSnapshot empty = snapshot();
    // A default overview has zero figures and no currency code, so revenue must be the bare
    // number, without a trailing space where the code would stand.
    empty.overview = DataFastOverview{};
    const auto view = Presenter::build(empty, SectionContext{});
    EXPECT_EQ(metric(view.firstRow[0]).value, "0");
    EXPECT_EQ(metric(view.firstRow[3]).value, "0.0%");
    EXPECT_EQ(metric(view.secondRow[1]).value, "0.00");
    // The braces copy both rows into a temporary list that lives as long as the loop, so the
    // references taken inside stay valid.
    for (const auto& row : {view.firstRow, view.secondRow}) {
        for (const TileContent& content : row) {
            const MetricTileContent& tile = metric(content);
            EXPECT_FALSE(tile.emphasized);
            EXPECT_FALSE(tile.detail);
        }
    }
}

// The currency code is the provider's text: its first line, bounded in characters, in bytes and
// in marks, so one character carrying a megabyte of combining marks costs no more than a short code.
TEST(DataFastSectionPresenterTest, TheCurrencyCodeIsBoundedLikeEveryProviderText) {
    // One visible character made of 1 + 400,000 × 2 = 800,001 bytes, since U+0301 takes two bytes
    // in UTF-8. A limit that counts characters alone would let it through whole.
    std::string marked = "U";
    for (int i = 0; i < 400'000; ++i)
        marked += "\u0301";
    struct Case {
        const char* name;
        std::string currency;
        std::string shown;
    };
    // The two-line case also drops the leading space. A million letters are cut to 200, and the
    // marked letter keeps as many marks as the shared limit allows, which the expected text reads
    // from that constant.
    for (const Case& c :
         {Case{"a code", "EUR", "EUR"}, Case{"two lines", " EUR\nUSD", "EUR"},
          Case{"many characters", std::string(1'000'000, 'X'), std::string(200, 'X')},
          Case{"one character, many marks", marked, test::withMarks(MarkLimit::marksPerCharacter, "U")}}) {
        SCOPED_TRACE(c.name);
        DataFastSnapshot read = snapshot();
        read.overview.currency = c.currency;
        const auto view = Presenter::build(read, SectionContext{});
        EXPECT_EQ(metric(view.secondRow[1]).value, "1,234.50 " + c.shown);
    }
}

TEST(DataFastSectionPresenterTest, WindowLineShowsTheUtcDatesOfTheSnapshot) {
    const DataFastSnapshot read = snapshot();
    const auto view = Presenter::build(read, SectionContext{});
    // The expected line is built with the same formatter, so it checks the composition: start,
    // arrow, end, zone.
    EXPECT_EQ(view.window,
              formatUtcDateTime(read.start, "en") + " → " + formatUtcDateTime(read.end, "en") + " · UTC");
    // A fixed date guards against the formatter being wrong on both sides of the comparison above;
    // 1,714,521,600 must show as May 1.
    EXPECT_NE(view.window.find("5/1/24"), std::string::npos) << view.window;
}

} // namespace
} // namespace quillbrook
