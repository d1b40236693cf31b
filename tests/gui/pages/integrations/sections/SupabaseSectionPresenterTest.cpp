/*
 * Checks how SupabaseSectionPresenter turns a project and its list of services into a name, a
 * subtitle, a status pill, an optional note and one row per service. statusPill() and
 * serviceName() are tested directly with tables of inputs, and build() wherever the result depends
 * on the whole snapshot. The expectations tell ShownText::key, for words the text tables hold,
 * from ShownText::plain, for text that came from outside, so swapping the two fails even when the
 * letters agree. A default SectionContext is enough because no expected value here involves a date
 * or a grouped number.
 */
#include "gui/pages/integrations/sections/SupabaseSectionPresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Status and error are absent unless given, which is the case where a row's pill rests on the
// healthy flag alone.
SupabaseService service(std::string name, bool healthy, std::optional<std::string> status = std::nullopt,
                        std::optional<std::string> error = std::nullopt) {
    return SupabaseService{
        .name = std::move(name), .healthy = healthy, .status = std::move(status), .error = std::move(error)};
}

// The region is filled in, so a test of a project without one has to reset it. With no services
// passed, the snapshot stands for a project whose health is not known.
SupabaseSnapshot snapshot(std::optional<std::string> status, std::vector<SupabaseService> services = {}) {
    SupabaseSnapshot result;
    result.project = SupabaseProject{.id = "abcdefghijklmnopqrst",
                                     .name = "acme-prod",
                                     .region = "eu-west-1",
                                     .status = std::move(status)};
    result.services = std::move(services);
    return result;
}

TEST(SupabaseSectionPresenterTest, StatusPillCapitalisesTheWordAndPicksTheTone) {
    struct Case {
        std::optional<std::string> status;
        ShownText text;
        Tone tone;
    };
    // Text and tone are decided separately. For the text, underscores become spaces and each word
    // gets one capital, so "COMING_UP" reads "Coming Up" and "inactive" reads the same as
    // "INACTIVE". For the tone the raw word counts: ACTIVE_HEALTHY is success, INACTIVE is
    // neutral, and the other inputs here, a missing status included, are warnings.
    const std::vector<Case> cases = {
        // The words Supabase documents are keys of the text tables; others stay as sent.
        {"ACTIVE_HEALTHY", ShownText::key("Active Healthy"), Tone::success},
        {"INACTIVE", ShownText::key("Inactive"), Tone::neutral},
        // Only the exact words are recognised.
        {"inactive", ShownText::key("Inactive"), Tone::warning},
        {"Active_Healthy", ShownText::key("Active Healthy"), Tone::warning},
        {"COMING_UP", ShownText::key("Coming Up"), Tone::warning},
        {"PAUSE_FAILED", ShownText::key("Pause Failed"), Tone::warning},
        {"MIGRATING_TO_MARS", ShownText::plain("Migrating To Mars"), Tone::warning},
        {std::nullopt, ShownText::key("Unknown"), Tone::warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.value_or("(none)"));
        const SectionPill pill = SupabaseSectionPresenter::statusPill(c.status);
        EXPECT_EQ(pill.text, c.text);
        EXPECT_EQ(pill.tone, c.tone);
    }
}

TEST(SupabaseSectionPresenterTest, NoteTellsAPausedProjectFromMissingHealth) {
    const std::string paused = "The project is paused, so its services are not running.";
    const std::string missing =
        "Service health was not available. The token may lack access to this project.";
    struct Case {
        std::optional<std::string> status;
        std::vector<SupabaseService> services;
        std::optional<std::string> note;
    };
    // With no services the status picks the note: exactly "INACTIVE" means paused, and the other
    // values here mean that health is missing. Once a healthy project has a service to show there
    // is no note.
    const std::vector<Case> cases = {
        {"INACTIVE", {}, paused},
        {"inactive", {}, missing},
        {"ACTIVE_HEALTHY", {}, missing},
        {std::nullopt, {}, missing},
        {"ACTIVE_HEALTHY", {service("db", true)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.value_or("(none)"));
        const auto view = SupabaseSectionPresenter::build(snapshot(c.status, c.services), SectionContext{});
        // Reducing the note to its optional key lets one comparison cover both a wrong note and a
        // note that should not be there.
        EXPECT_EQ(view.note ? std::optional<std::string>(view.note->key) : std::nullopt, c.note);
    }
}

// Known identifiers match in any letter case, and some get a name that capitalising would not
// give, such as "db" and "rest". Another identifier only has its first letter raised:
// "edge_functions" keeps its underscore, unlike the words of a status pill. An empty one stays
// empty.
TEST(SupabaseSectionPresenterTest, ServiceNamesInAnyLetterCase) {
    struct Case {
        const char* identifier;
        const char* name;
    };
    for (const Case& c :
         {Case{"db", "Database"}, Case{"DB", "Database"}, Case{"Db", "Database"}, Case{"rest", "REST"},
          Case{"auth", "Auth"}, Case{"realtime", "Realtime"}, Case{"storage", "Storage"},
          Case{"POOLER", "Pooler"}, Case{"functions", "Functions"}, Case{"edge_functions", "Edge_functions"},
          Case{"", ""}}) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(SupabaseSectionPresenter::serviceName(c.identifier), c.name);
    }
}

TEST(SupabaseSectionPresenterTest, ServiceRowsShowHealthStatusAndError) {
    const std::vector<SupabaseService> services = {
        service("db", true),       service("auth", true, std::nullopt, "slow responses"),
        service("storage", false), service("realtime", false, "SERVICE_DOWN", "<b>timeout</b>"),
        service("db", true),
    };
    const auto view = SupabaseSectionPresenter::build(snapshot("ACTIVE_HEALTHY", services), SectionContext{});
    EXPECT_EQ(view.name, "acme-prod");
    EXPECT_EQ(view.subtitle, "abcdefghijklmnopqrst · eu-west-1");
    // The checks below index rows up to 4, so a shorter list has to stop the test here.
    ASSERT_EQ(view.rows.size(), 5u);

    EXPECT_EQ(view.rows[0].icon, "checkmark");
    EXPECT_EQ(view.rows[0].tint, SectionTint::none);
    EXPECT_EQ(view.rows[0].title, ShownText::plain("Database"));
    EXPECT_FALSE(view.rows[0].detail);
    // The extra parentheses are needed: the preprocessor would otherwise take the comma inside the
    // braces as one between macro arguments.
    EXPECT_EQ(view.rows[0].pill, (SectionPill{ShownText::key("Healthy"), Tone::success}));

    // An error text is shown even when the service reports itself healthy.
    EXPECT_EQ(view.rows[1].detail, ShownText::plain("slow responses"));

    EXPECT_EQ(view.rows[2].icon, "xmark");
    EXPECT_EQ(view.rows[2].tint, SectionTint::failure);
    EXPECT_EQ(view.rows[2].pill, (SectionPill{ShownText::key("Unhealthy"), Tone::failure}));

    // A status that was sent replaces the general "Unhealthy" as the pill's words, while the
    // failure tone stays.
    EXPECT_EQ(view.rows[3].pill, (SectionPill{ShownText::plain("Service Down"), Tone::failure}));
    EXPECT_EQ(view.rows[3].detail, ShownText::plain("<b>timeout</b>"));

    // A repeated name still gives each row an identity of its own.
    EXPECT_NE(view.rows[0].id, view.rows[4].id);
    EXPECT_FALSE(view.rows[0].link);
}

TEST(SupabaseSectionPresenterTest, ProjectWithoutRegionShowsItsReferenceAlone) {
    SupabaseSnapshot withoutRegion = snapshot("INACTIVE");
    withoutRegion.project.region.reset();
    // The separator goes together with the region, so nothing trails the reference.
    EXPECT_EQ(SupabaseSectionPresenter::build(withoutRegion, SectionContext{}).subtitle,
              "abcdefghijklmnopqrst");
}

} // namespace
} // namespace quillbrook

namespace quillbrook {
namespace {

// Long values are cut to kSectionTextCharacters, and a line break ends the text, as the region
// "eu\nwest" shows by becoming "eu". The id is cut before it is joined to the region, so the whole
// subtitle may be longer than the limit.
TEST(SupabaseSectionPresenterTest, HugeProjectTextsAreBoundedLikeARowsText) {
    SupabaseSnapshot huge = snapshot(std::string(20'000, 'S'));
    huge.project.name = std::string(1'000'000, 'n') + "\nsecond line";
    huge.project.id = std::string(20'000, 'i');
    huge.project.region = "eu\nwest";
    const auto view = SupabaseSectionPresenter::build(huge, SectionContext{});
    EXPECT_EQ(view.name, std::string(kSectionTextCharacters, 'n'));
    EXPECT_EQ(view.subtitle, std::string(kSectionTextCharacters, 'i') + " · eu");
    const std::string* status = view.status.text.plainText();
    // A status outside the text tables has to be plain text; the assertion also guards the
    // dereference below.
    ASSERT_NE(status, nullptr);
    // size() counts bytes, which equals characters here because the status is made of the ASCII
    // letter S.
    EXPECT_LE(status->size(), kSectionTextCharacters);
}

} // namespace
} // namespace quillbrook
