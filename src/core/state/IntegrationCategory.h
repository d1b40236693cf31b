#pragma once

#include "core/state/IntegrationKind.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quillbrook {

// The pages of the panel a further integration belongs to, in declaration order. Raw values are
// identifiers and must not change.
enum class IntegrationCategory { deployment, cicd, monitoring, infrastructure, payments, issues, agents };

inline constexpr std::array kAllIntegrationCategories{
    IntegrationCategory::deployment,     IntegrationCategory::cicd,     IntegrationCategory::monitoring,
    IntegrationCategory::infrastructure, IntegrationCategory::payments, IntegrationCategory::issues,
    IntegrationCategory::agents};

std::string_view rawValue(IntegrationCategory category);
std::optional<IntegrationCategory> integrationCategoryFromRawValue(std::string_view text);
// The heading (an English key for the text lookup).
std::string_view title(IntegrationCategory category);
// The name of the symbol drawn beside the heading.
std::string_view symbol(IntegrationCategory category);
// Every kind of this category, in the kinds' declaration order. `deployment` has none: the pages
// add Vercel and GitHub to their categories themselves.
std::vector<IntegrationKind> kinds(IntegrationCategory category);

// The category whose page shows the kind.
IntegrationCategory category(IntegrationKind kind);

} // namespace quillbrook
