#include "core/state/Section.h"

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

} // namespace quillbrook
