/*
 * Answers questions about a section from its row of the compile-time table, and finds an
 * integration's section in its provider's row. categoryKinds filters all integrations through
 * categorySection, so the two directions between sections and integrations cannot disagree.
 */
#include "core/state/Section.h"

#include "core/state/IntegrationCategory.h"
#include "core/state/ProviderFacts.h"
#include "core/state/SectionFacts.h"

namespace quillbrook {

std::string_view rawValue(Section section) {
    return sectionFacts(section).rawValue;
}

std::optional<Section> sectionFromRawValue(std::string_view text) {
    // The first match is the only one, because a static_assert beside the table keeps the raw
    // values distinct.
    for (const SectionFacts& row : kSectionFacts)
        if (row.rawValue == text)
            return row.section;
    return std::nullopt;
}

std::string_view icon(Section section) {
    return sectionFacts(section).icon;
}

bool canHide(Section section) {
    return sectionFacts(section).canHide;
}

bool isCategorySection(Section section) {
    return sectionFacts(section).category.has_value();
}

std::string_view categoryTitle(Section section) {
    const std::optional<IntegrationCategory> category = sectionFacts(section).category;
    // The empty view spares callers a separate check for sections without a category.
    return category ? title(*category) : std::string_view();
}

std::vector<IntegrationKind> categoryKinds(Section section) {
    std::vector<IntegrationKind> kinds;
    for (const IntegrationKind kind : kAllIntegrationKinds)
        if (categorySection(kind) == section)
            kinds.push_back(kind);
    return kinds;
}

Section categorySection(IntegrationKind kind) {
    return providerFacts(kind).section;
}

} // namespace quillbrook
