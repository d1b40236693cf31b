/*
 * Builds the fixed list of tabs and converts between a tab and its stored identifier. id and
 * tabFromID must agree on the "tool:" prefix, which alone tells an integration from a section.
 */
#include "core/state/Tab.h"

#include <algorithm>

namespace quillbrook {

std::string Tab::id() const {
    if (m_kind)
        return "tool:" + std::string(rawValue(*m_kind));
    return std::string(rawValue(m_section));
}

bool Tab::canHide() const {
    return m_kind || quillbrook::canHide(m_section);
}

const std::vector<Tab>& allTabs() {
    // Built on the first call and never changed, so references to it and positions in it stay
    // valid.
    static const std::vector<Tab> tabs = [] {
        std::vector<Tab> list;
        for (const Section section : kAllSections) {
            if (section == Section::insights)
                continue;
            list.push_back(Tab::of(section));
            for (const IntegrationKind kind : categoryKinds(section))
                list.push_back(Tab::tool(kind));
        }
        return list;
    }();
    return tabs;
}

std::optional<std::size_t> defaultPosition(const Tab& tab) {
    const std::vector<Tab>& tabs = allTabs();
    const auto found = std::find(tabs.begin(), tabs.end(), tab);
    if (found == tabs.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - tabs.begin());
}

std::optional<Tab> tabFromID(std::string_view id) {
    constexpr std::string_view kToolPrefix = "tool:";
    // substr stops at the end of a shorter text, so such an identifier simply fails to match.
    // After a match, an unknown kind gives nothing and is not tried as a section.
    if (id.substr(0, kToolPrefix.size()) == kToolPrefix) {
        if (const auto kind = integrationKindFromRawValue(id.substr(kToolPrefix.size())))
            return Tab::tool(*kind);
        return std::nullopt;
    }
    if (const auto section = sectionFromRawValue(id))
        return Tab::of(*section);
    return std::nullopt;
}

} // namespace quillbrook
