/*
 * Gives each integration category its raw value, heading and symbol from one table, and links
 * categories with integration kinds in both directions. The link has one source: a kind's category
 * comes from the facts of its section, and the kinds of a category are found by asking every kind
 * for its category.
 */
#include "core/state/IntegrationCategory.h"

#include "core/state/SectionFacts.h"

namespace quillbrook {
namespace integration_category_detail {

struct Row {
    std::string_view rawValue;
    std::string_view title;
    std::string_view symbol;
};

// Rows are found by the enum's numeric value, so they must follow its declaration order. The array
// size is tied to the category list, but a swapped pair of rows would still compile.
constexpr std::array<Row, kAllIntegrationCategories.size()> kRows{{
    {"deployment", "Deployment", "shippingbox"},
    {"cicd", "CI/CD", "arrow.triangle.branch"},
    {"monitoring", "Monitoring", "chart.line.uptrend.xyaxis"},
    {"infrastructure", "Infrastructure", "server.rack"},
    {"payments", "Payments", "creditcard"},
    {"issues", "Issues", "checklist"},
    {"agents", "AI agents", "sparkles"},
}};

const Row& row(IntegrationCategory category) {
    const auto index = static_cast<std::size_t>(category);
    // A value outside the enum gets the first row instead of reading past the table.
    return kRows[index < kRows.size() ? index : 0];
}

} // namespace integration_category_detail

std::string_view rawValue(IntegrationCategory category) {
    return integration_category_detail::row(category).rawValue;
}

std::optional<IntegrationCategory> integrationCategoryFromRawValue(std::string_view text) {
    for (const IntegrationCategory category : kAllIntegrationCategories)
        if (rawValue(category) == text)
            return category;
    return std::nullopt;
}

std::string_view title(IntegrationCategory category) {
    return integration_category_detail::row(category).title;
}

std::string_view symbol(IntegrationCategory category) {
    return integration_category_detail::row(category).symbol;
}

std::vector<IntegrationKind> kinds(IntegrationCategory category) {
    std::vector<IntegrationKind> result;
    // The call inside is qualified because the parameter named category hides the function.
    for (const IntegrationKind kind : kAllIntegrationKinds)
        if (quillbrook::category(kind) == category)
            result.push_back(kind);
    return result;
}

IntegrationCategory category(IntegrationKind kind) {
    // Every provider's section is a category section (checked with the provider facts).
    return *sectionFacts(categorySection(kind)).category;
}

} // namespace quillbrook
