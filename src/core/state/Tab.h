#pragma once

#include "core/state/IntegrationKind.h"
#include "core/state/Section.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// One entry of the tab bar or sidebar: a section, or a single integration the user gave a tab of
// its own (a tool tab). Its identifier is what the stored tab order and hidden set hold.
class Tab {
public:
    static Tab of(Section section) { return Tab(section, std::nullopt); }
    static Tab tool(IntegrationKind kind) { return Tab(categorySection(kind), kind); }

    // The integration of a tool tab; nothing for a section tab.
    std::optional<IntegrationKind> kind() const { return m_kind; }
    bool isTool() const { return m_kind.has_value(); }
    // The section tab's section, or the category section marked current while the tool's page shows.
    Section section() const { return m_section; }
    // The section's raw value, or "tool:" followed by the kind's raw value.
    std::string id() const;
    // A tool tab can always be hidden; a section tab as its section says.
    bool canHide() const;

    bool operator==(const Tab&) const = default;

private:
    Tab(Section section, std::optional<IntegrationKind> kind) : m_section(section), m_kind(kind) {}

    Section m_section;
    std::optional<IntegrationKind> m_kind;
};

// Every tab in default order: each section but Insights, a category section followed by the tool
// tabs of its integrations. A tab's default position is its index here (twenty entries).
const std::vector<Tab>& allTabs();
// The index of the tab in `allTabs()`, or nothing (an Insights tab).
std::optional<std::size_t> defaultPosition(const Tab& tab);
// The tab an identifier names, or nothing.
std::optional<Tab> tabFromID(std::string_view id);

} // namespace quillbrook
