#include "core/state/Section.h"

#include "core/state/ProviderFacts.h"

namespace quillbrook {

std::string_view rawValue(Section section) {
    switch (section) {
    case Section::overview:
        return "Overview";
    case Section::github:
        return "GitHub";
    case Section::deployments:
        return "Deploys";
    case Section::monitoring:
        return "Monitoring";
    case Section::infrastructure:
        return "Infrastructure";
    case Section::payments:
        return "Payments";
    case Section::issues:
        return "Issues";
    case Section::agents:
        return "AI agents";
    case Section::insights:
        return "Insights";
    case Section::focus:
        return "Focus";
    case Section::notes:
        return "Notes";
    case Section::tools:
        return "Tools";
    case Section::settings:
        return "Settings";
    }
    return "Overview";
}

std::optional<Section> sectionFromRawValue(std::string_view text) {
    for (const Section section : kAllSections)
        if (rawValue(section) == text)
            return section;
    return std::nullopt;
}

std::string_view icon(Section section) {
    switch (section) {
    case Section::overview:
        return "square.grid.2x2";
    case Section::github:
        return "arrow.triangle.pull";
    case Section::deployments:
        return "shippingbox";
    case Section::monitoring:
        return "chart.line.uptrend.xyaxis";
    case Section::infrastructure:
        return "server.rack";
    case Section::payments:
        return "creditcard";
    case Section::issues:
        return "checklist";
    case Section::agents:
        return "sparkles";
    case Section::insights:
        return "puzzlepiece.extension";
    case Section::focus:
        return "timer";
    case Section::notes:
        return "note.text";
    case Section::tools:
        return "wrench.and.screwdriver";
    case Section::settings:
        return "gearshape";
    }
    return "square.grid.2x2";
}

bool canHide(Section section) {
    return section != Section::overview && section != Section::settings;
}

bool isCategorySection(Section section) {
    return !categoryTitle(section).empty();
}

std::string_view categoryTitle(Section section) {
    switch (section) {
    case Section::github:
        return "CI/CD";
    case Section::deployments:
        return "Deployment";
    case Section::monitoring:
    case Section::infrastructure:
    case Section::payments:
    case Section::issues:
    case Section::agents:
        // These categories carry their section's name.
        return rawValue(section);
    default:
        return {};
    }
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
