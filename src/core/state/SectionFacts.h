#pragma once

#include "core/state/ConnectedProvider.h"
#include "core/state/IntegrationCategory.h"
#include "core/state/Section.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quillbrook {

// What the application says about one section, written once: its page, names, symbol and the
// provider it stands for are read from its row, never chosen by a switch over the sections.
struct SectionFacts {
    // The page that shows the section.
    enum class Page { overview, category, insights, focus, notes, tools, settings };

    Section section;
    // The stored identifier (tab order, hidden sections, notifications); never renamed.
    std::string_view rawValue;
    // The tab's title (an English key) while no provider names it.
    std::string_view title;
    // The symbol name drawn for the section.
    std::string_view icon;
    Page page;
    // The category of services the section's page lists; exactly the category sections have one.
    std::optional<IntegrationCategory> category;
    // The provider the section stands for even while nothing is connected (GitHub's, Vercel's): its
    // tab always stands, and its header line and badge are that provider's.
    std::optional<ConnectedProvider::Kind> lead;
    // Overview and Settings can never be hidden.
    bool canHide;
    // What the section shows, in one line (an English key), in the settings' list of tabs.
    std::string_view summary;
    // The colour of its tile in that list: red, green and blue, from 0 to 1.
    std::array<float, 3> tint;
};

// One row per section, in section order.
inline constexpr std::array<SectionFacts, kSectionCount> kSectionFacts{{
    {Section::overview,
     "Overview",
     "Overview",
     "square.grid.2x2",
     SectionFacts::Page::overview,
     std::nullopt,
     std::nullopt,
     false,
     "Status, what needs attention, focus and scratchpad at a glance",
     {0.25f, 0.55f, 0.95f}},
    {Section::github,
     "GitHub",
     "GitHub",
     "arrow.triangle.pull",
     SectionFacts::Page::category,
     IntegrationCategory::cicd,
     ConnectedProvider::Kind::github,
     true,
     "Open pull requests and the latest CI runs",
     {0.35f, 0.38f, 0.45f}},
    {Section::deployments,
     "Deploys",
     "Deploys",
     "shippingbox",
     SectionFacts::Page::category,
     IntegrationCategory::deployment,
     ConnectedProvider::Kind::vercel,
     true,
     "Recent deployments and the site as deployed",
     {0.2f, 0.22f, 0.26f}},
    {Section::monitoring,
     "Monitoring",
     "Monitoring",
     "chart.line.uptrend.xyaxis",
     SectionFacts::Page::category,
     IntegrationCategory::monitoring,
     std::nullopt,
     true,
     "Traffic, errors and email deliverability",
     {0.92f, 0.6f, 0.2f}},
    {Section::infrastructure,
     "Infrastructure",
     "Infrastructure",
     "server.rack",
     SectionFacts::Page::category,
     IntegrationCategory::infrastructure,
     std::nullopt,
     true,
     "Backend project status and service health",
     {0.24f, 0.7f, 0.5f}},
    {Section::payments,
     "Payments",
     "Payments",
     "creditcard",
     SectionFacts::Page::category,
     IntegrationCategory::payments,
     std::nullopt,
     true,
     "Payments, MRR, customers and daily charts",
     {0.4f, 0.35f, 0.85f}},
    {Section::issues,
     "Issues",
     "Issues",
     "checklist",
     SectionFacts::Page::category,
     IntegrationCategory::issues,
     std::nullopt,
     true,
     "Open issues assigned to you",
     {0.35f, 0.45f, 0.9f}},
    {Section::agents,
     "AI agents",
     "AI agents",
     "sparkles",
     SectionFacts::Page::category,
     IntegrationCategory::agents,
     std::nullopt,
     true,
     "Usage and cost of your coding agents",
     {0.8f, 0.45f, 0.3f}},
    {Section::insights,
     "Insights",
     "Integrations",
     "puzzlepiece.extension",
     SectionFacts::Page::insights,
     std::nullopt,
     std::nullopt,
     true,
     "Connections",
     {0.25f, 0.7f, 0.45f}},
    {Section::focus,
     "Focus",
     "Focus",
     "timer",
     SectionFacts::Page::focus,
     std::nullopt,
     std::nullopt,
     true,
     "A timer with an intention, and today's tally",
     {0.2f, 0.65f, 0.7f}},
    {Section::notes,
     "Notes",
     "Notes",
     "note.text",
     SectionFacts::Page::notes,
     std::nullopt,
     std::nullopt,
     true,
     "Scratchpad and saved notes with formatting",
     {0.9f, 0.7f, 0.2f}},
    {Section::tools,
     "Tools",
     "Tools",
     "wrench.and.screwdriver",
     SectionFacts::Page::tools,
     std::nullopt,
     std::nullopt,
     true,
     "Twelve local developer utilities",
     {0.55f, 0.55f, 0.62f}},
    {Section::settings,
     "Settings",
     "Settings",
     "gearshape",
     SectionFacts::Page::settings,
     std::nullopt,
     std::nullopt,
     false,
     "Everything you can configure",
     {0.5f, 0.55f, 0.62f}},
}};

namespace section_facts_detail {

// Row i is section i and every row is complete: names, symbol and summary, a category exactly on
// the category page, and a lead only there and never a further integration.
constexpr bool rowsAreCompleteAndInOrder() {
    for (std::size_t i = 0; i < kSectionFacts.size(); ++i) {
        const SectionFacts& row = kSectionFacts[i];
        const bool category = row.page == SectionFacts::Page::category;
        if (row.section != kAllSections[i] || row.rawValue.empty() || row.title.empty() || row.icon.empty() ||
            row.summary.empty() || category != row.category.has_value() || (row.lead && !category) ||
            row.lead == ConnectedProvider::Kind::integration)
            return false;
    }
    return true;
}

// The stored identifiers name one section each.
constexpr bool rawValuesAreDistinct() {
    for (std::size_t i = 0; i < kSectionFacts.size(); ++i)
        for (std::size_t j = i + 1; j < kSectionFacts.size(); ++j)
            if (kSectionFacts[i].rawValue == kSectionFacts[j].rawValue)
                return false;
    return true;
}

// Every category of services has exactly one section.
constexpr bool everyCategoryHasOneSection() {
    for (const IntegrationCategory category : kAllIntegrationCategories) {
        std::size_t sections = 0;
        for (const SectionFacts& row : kSectionFacts)
            if (row.category == category)
                ++sections;
        if (sections != 1)
            return false;
    }
    return true;
}

} // namespace section_facts_detail

static_assert(section_facts_detail::rowsAreCompleteAndInOrder(),
              "one complete row per section, in section order; a category exactly on the category page");
static_assert(section_facts_detail::rawValuesAreDistinct(), "a section's stored identifier is taken");
static_assert(section_facts_detail::everyCategoryHasOneSection(),
              "every category of services belongs to exactly one section");

// The section's row.
constexpr const SectionFacts& sectionFacts(Section section) {
    return kSectionFacts[static_cast<std::size_t>(section)];
}

} // namespace quillbrook
