#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillbrook {

// The pages of the panel, in section order. The raw value is the stored identifier (tab order,
// hidden sections, notifications) and must not change.
enum class Section {
    overview,
    github,
    deployments,
    monitoring,
    infrastructure,
    payments,
    issues,
    agents,
    insights,
    focus,
    notes,
    tools,
    settings
};

inline constexpr std::array<Section, 13> kAllSections{
    Section::overview, Section::github, Section::deployments, Section::monitoring, Section::infrastructure,
    Section::payments, Section::issues, Section::agents,      Section::insights,   Section::focus,
    Section::notes,    Section::tools,  Section::settings};

std::string_view rawValue(Section section);
// Exactly the raw values, case-sensitive.
std::optional<Section> sectionFromRawValue(std::string_view text);

} // namespace quillbrook
