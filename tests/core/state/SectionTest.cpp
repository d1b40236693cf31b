#include "core/state/Section.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Tab order, hidden sections and notifications store these identifiers: a renamed one would lose
// what the user set, so they are written out here rather than read from the table.
TEST(SectionTest, StoredIdentifiersReadBackAsTheirSection) {
    const struct {
        Section section;
        const char* stored;
    } cases[] = {
        {Section::overview, "Overview"},
        {Section::github, "GitHub"},
        {Section::deployments, "Deploys"},
        {Section::monitoring, "Monitoring"},
        {Section::infrastructure, "Infrastructure"},
        {Section::payments, "Payments"},
        {Section::issues, "Issues"},
        {Section::agents, "AI agents"},
        {Section::insights, "Insights"},
        {Section::focus, "Focus"},
        {Section::notes, "Notes"},
        {Section::tools, "Tools"},
        {Section::settings, "Settings"},
    };
    ASSERT_EQ(std::size(cases), kAllSections.size());
    for (const auto& c : cases) {
        EXPECT_EQ(rawValue(c.section), c.stored);
        EXPECT_EQ(sectionFromRawValue(c.stored), c.section) << c.stored;
    }
    for (const char* other : {"overview", "Deployments", "AI Agents", "", "tool:linear"})
        EXPECT_EQ(sectionFromRawValue(other), std::nullopt) << other;
}

} // namespace
} // namespace quillbrook
