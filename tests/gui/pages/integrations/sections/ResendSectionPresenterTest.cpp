/*
 * Checks how a Resend snapshot becomes metric tiles, failure rows and domain pills, without
 * creating a widget. Tests put emails or domains in a ResendSnapshot and read what `build`
 * returns, or call `row` and `domainPill` directly for a single item. Locale and language act at
 * different moments: `build` formats numbers with the context's locale, while a ShownText key
 * keeps its arguments until `resolve` is given a language. Tiles are read by position, so
 * reordering them breaks these tests.
 */
#include "gui/pages/integrations/sections/ResendSectionPresenter.h"
#include "gui/pages/integrations/sections/SectionTestSupport.h"

#include "core/text/TextKey.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using namespace section_test;

// Passing std::nullopt as the subject is not the same as leaving it out: the first makes an email
// without a subject, the second uses the receipt text.
ResendEmail email(std::string id, std::optional<std::string> lastEvent,
                  std::optional<std::string> subject = "Your receipt") {
    return ResendEmail{.id = std::move(id),
                       .subject = std::move(subject),
                       .createdAt = std::nullopt,
                       .lastEvent = std::move(lastEvent)};
}

// Ids join a letter for the event with a running number, so they stay distinct: sample(95, 3, 2)
// gives d0 to d94, b0 to b2, c0 and c1, 100 emails in all.
std::vector<ResendEmail> sample(int delivered, int bounced, int complained) {
    std::vector<ResendEmail> emails;
    for (int index = 0; index < delivered; ++index)
        emails.push_back(email("d" + std::to_string(index), "delivered"));
    for (int index = 0; index < bounced; ++index)
        emails.push_back(email("b" + std::to_string(index), "bounced"));
    for (int index = 0; index < complained; ++index)
        emails.push_back(email("c" + std::to_string(index), "complained"));
    return emails;
}

TEST(ResendSectionPresenterTest, NothingSampledShowsZerosAndTheEmptyLine) {
    const auto view = ResendSectionPresenter::build(ResendSnapshot{}, SectionContext{});
    // Stops the test here on a wrong count, because the indexing below would read past a shorter
    // vector.
    ASSERT_EQ(view.tiles.size(), 5u);
    EXPECT_EQ(metric(view.tiles[0]).title.key, "Delivered");
    EXPECT_TRUE(metric(view.tiles[0]).emphasized);
    EXPECT_EQ(metric(view.tiles[0]).detail, ShownText::key("of %lld sampled", {0}));
    for (std::size_t index = 0; index < 4; ++index)
        EXPECT_EQ(metric(view.tiles[index]).value, "0");
    // With nothing sampled the rate has no denominator, yet it must still read as a formatted
    // zero.
    EXPECT_EQ(metric(view.tiles[4]).value, "0.0%");
    for (std::size_t index = 1; index < 5; ++index) {
        EXPECT_FALSE(metric(view.tiles[index]).emphasized);
        EXPECT_FALSE(metric(view.tiles[index]).detail);
    }
    // The 100 is part of the fixed text, not the sample size, which is 0 here.
    EXPECT_EQ(view.emptyLine, TextKey("No bounces or complaints in the last 100 emails."));
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(view.domains.empty());
}

TEST(ResendSectionPresenterTest, FailureRateFollowsTheLocale) {
    // 3 bounced and 2 complained out of 100 emails make (3 + 2) / 100, the 5.0% expected in tile
    // 4.
    const ResendSnapshot snapshot(sample(95, 3, 2), {}, Date{});
    struct Case {
        const char* locale;
        const char* rate;
    };
    // Spanish puts a no-break space before the percent sign.
    for (const Case& c :
         {Case{"en", "5.0%"}, Case{"en_US", "5.0%"}, Case{"es", "5,0\u00A0%"}, Case{"es_ES", "5,0\u00A0%"}}) {
        SCOPED_TRACE(c.locale);
        const auto view = ResendSectionPresenter::build(snapshot, inLocale(c.locale));
        EXPECT_EQ(metric(view.tiles[4]).value, c.rate);
        EXPECT_EQ(metric(view.tiles[0]).value, "95");
        EXPECT_EQ(metric(view.tiles[1]).value, "3");
        EXPECT_EQ(metric(view.tiles[2]).value, "2");
    }
    const auto view = ResendSectionPresenter::build(snapshot, SectionContext{});
    EXPECT_EQ(resolve(*metric(view.tiles[0]).detail, "en"), "of 100 sampled");
}

TEST(ResendSectionPresenterTest, FailedSendsAreListedUpToTen) {
    std::vector<ResendEmail> emails;
    const char* events[] = {"bounced", "complained", "failed", "canceled"};
    // `index % 4` cycles through the events: f0 bounced, f1 complained, f2 failed, f3 canceled, f4
    // bounced again. Of the 15 failures the first ten must stay in snapshot order, f0 to f9, and
    // the other five are dropped.
    for (int index = 0; index < 15; ++index)
        emails.push_back(email("f" + std::to_string(index), events[index % 4]));
    emails.push_back(email("none", std::nullopt));
    const ResendSnapshot snapshot(emails, {}, Date{});
    const auto view = ResendSectionPresenter::build(snapshot, SectionContext{});
    ASSERT_EQ(view.rows.size(), 10u);
    for (std::size_t index = 0; index < view.rows.size(); ++index)
        EXPECT_EQ(view.rows[index].id, "f" + std::to_string(index));
    EXPECT_FALSE(view.emptyLine);

    // Failed and canceled sends alone: rows, no empty line, a zero failure rate.
    const ResendSnapshot quiet({email("x", "failed"), email("y", "canceled")}, {}, Date{});
    const auto quietView = ResendSectionPresenter::build(quiet, SectionContext{});
    EXPECT_EQ(quietView.rows.size(), 2u);
    EXPECT_FALSE(quietView.emptyLine);
    // The rate counts bounces and complaints, 0 of 2 here, although failed and canceled sends do
    // get rows.
    EXPECT_EQ(metric(quietView.tiles[4]).value, "0.0%");
}

TEST(ResendSectionPresenterTest, RowsShowSubjectIdAndEvent) {
    struct Case {
        std::optional<std::string> subject;
        std::optional<std::string> event;
        ShownText title;
        std::optional<ShownText> detail;
    };
    // A missing subject becomes a translatable key, while an empty one stays an empty plain title.
    // An event's underscore turns into a space, and without an event there is no detail.
    const std::vector<Case> cases = {
        {"Welcome aboard", "bounced", ShownText::plain("Welcome aboard"), ShownText::plain("bounced")},
        {std::nullopt, "complained", ShownText::key("(no subject)"), ShownText::plain("complained")},
        {"", "failed", ShownText::plain(""), ShownText::plain("failed")},
        {"<b>x</b><img src=x>", "delivery_delayed", ShownText::plain("<b>x</b><img src=x>"),
         ShownText::plain("delivery delayed")},
        {"No event", std::nullopt, ShownText::plain("No event"), std::nullopt},
    };
    for (const Case& c : cases) {
        // `row` does not filter: a delayed email and one without an event get the failure tint
        // too, so choosing which emails to list is up to `build`.
        const SectionRow row = ResendSectionPresenter::row(email("4ef9a417", c.event, c.subject));
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.detail, c.detail);
        EXPECT_EQ(row.meta, "4ef9a417");
        EXPECT_EQ(row.icon, "envelope.badge");
        EXPECT_EQ(row.tint, SectionTint::failure);
        EXPECT_FALSE(row.link);
        EXPECT_FALSE(row.pill);
    }
}

TEST(ResendSectionPresenterTest, DomainPillsByStatus) {
    struct Case {
        std::optional<std::string> status;
        ShownText text;
        Tone tone;
    };
    // The status match is exact and case-sensitive. Only "verified" gives the translatable text
    // and the success tone; "Verified" is shown as written with a warning, and a missing status
    // reads as pending.
    const std::vector<Case> cases = {
        {"verified", ShownText::key("%@ · verified", {"mail.acme.dev"}), Tone::success},
        {"Verified", ShownText::plain("mail.acme.dev · Verified"), Tone::warning},
        {"not_started", ShownText::plain("mail.acme.dev · not_started"), Tone::warning},
        {std::nullopt, ShownText::plain("mail.acme.dev · pending"), Tone::warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.value_or("(none)"));
        const SectionPill pill = ResendSectionPresenter::domainPill(
            ResendDomain{.id = "d1", .name = "mail.acme.dev", .status = c.status});
        EXPECT_EQ(pill.text, c.text);
        EXPECT_EQ(pill.tone, c.tone);
    }
    // Both the ids (d2, d1) and the names (b.dev, a.dev) run backwards, so sorting by either would
    // fail the order checks below.
    const ResendSnapshot snapshot({},
                                  {ResendDomain{.id = "d2", .name = "b.dev", .status = std::nullopt},
                                   ResendDomain{.id = "d1", .name = "a.dev", .status = std::nullopt}},
                                  Date{});
    const auto view = ResendSectionPresenter::build(snapshot, SectionContext{});
    ASSERT_EQ(view.domains.size(), 2u);
    EXPECT_EQ(view.domains[0].id, "d2");
    EXPECT_EQ(view.domains[1].id, "d1");
    EXPECT_EQ(resolve(ShownText::key("%@ · verified", {"a.dev"}), "en"), "a.dev · verified");
}

} // namespace
} // namespace quillbrook
