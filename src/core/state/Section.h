#pragma once

#include "core/state/IntegrationKind.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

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

// The symbol name drawn for the section.
std::string_view icon(Section section);
// Overview and Settings can never be hidden.
bool canHide(Section section);

// The seven sections that stand for a category of services: GitHub (CI/CD), Deploys, Monitoring,
// Infrastructure, Payments, Issues and AI agents. Each category belongs to exactly one of them.
bool isCategorySection(Section section);
// The heading of a category section's category ("CI/CD", "Deployment", …); empty for the others.
std::string_view categoryTitle(Section section);
// The further integrations of a category section's category, in declaration order; none for
// Deploys and for every other section.
std::vector<IntegrationKind> categoryKinds(Section section);
// The category section an integration belongs to (Linear → Issues, GitLab → GitHub, …).
Section categorySection(IntegrationKind kind);

} // namespace quillbrook
