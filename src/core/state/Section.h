#pragma once

#include "core/state/IntegrationKind.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quillbrook {

// The one list of the pages of the panel, in section order. The enum and `kAllSections` are made
// from it, so a section cannot be left out of `kAllSections`; every section has its row of
// `kSectionFacts` (SectionFacts.h), which holds what the application says about it.
#define QUILLBROOK_SECTIONS(X)                                                                               \
    X(overview)                                                                                              \
    X(github)                                                                                                \
    X(deployments)                                                                                           \
    X(monitoring)                                                                                            \
    X(infrastructure)                                                                                        \
    X(payments)                                                                                              \
    X(issues)                                                                                                \
    X(agents)                                                                                                \
    X(insights)                                                                                              \
    X(focus)                                                                                                 \
    X(notes)                                                                                                 \
    X(tools)                                                                                                 \
    X(settings)

#define QUILLBROOK_SECTION_CASE(name) name,
enum class Section { QUILLBROOK_SECTIONS(QUILLBROOK_SECTION_CASE) };
#undef QUILLBROOK_SECTION_CASE

#define QUILLBROOK_SECTION_ITEM(name) Section::name,
inline constexpr std::array kAllSections{QUILLBROOK_SECTIONS(QUILLBROOK_SECTION_ITEM)};
#undef QUILLBROOK_SECTION_ITEM

inline constexpr std::size_t kSectionCount = kAllSections.size();

// The stored identifier (tab order, hidden sections, notifications), from the section's row.
std::string_view rawValue(Section section);
// Exactly the raw values, case-sensitive.
std::optional<Section> sectionFromRawValue(std::string_view text);

// The symbol name drawn for the section.
std::string_view icon(Section section);
// Overview and Settings can never be hidden.
bool canHide(Section section);

// The seven sections that stand for a category of services: GitHub (CI/CD), Deploys, Monitoring,
// Infrastructure, Payments, Issues and AI agents. Each category belongs to exactly one of them
// (checked with the table).
bool isCategorySection(Section section);
// The heading of a category section's category ("CI/CD", "Deployment", …); empty for the others.
std::string_view categoryTitle(Section section);
// The further integrations of a category section's category, in declaration order; none for
// Deploys and for every other section.
std::vector<IntegrationKind> categoryKinds(Section section);
// The category section an integration belongs to (Linear → Issues, GitLab → GitHub, …).
Section categorySection(IntegrationKind kind);

} // namespace quillbrook
