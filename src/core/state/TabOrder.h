#pragma once

#include "core/state/Tab.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The user's order of tabs, stored as a list of tab identifiers ("sectionOrder"). Empty until the
// first reorder; after it, it holds all twenty identifiers.
namespace TabOrder {

// Sorts `tabs` by their first place in `order`. Tabs the order does not name come after every
// tab it does, in default order; ties fall back to the default position. Repeated identifiers
// and identifiers of no tab change nothing else.
std::vector<Tab> sorted(const std::vector<Tab>& tabs, const std::vector<std::string>& order);

// The order after moving `tab` onto `destination`'s place among all tabs: towards the end it
// lands just after the destination, towards the start just before. Nothing when the move changes
// nothing (a tab onto itself, an Insights tab).
std::optional<std::vector<std::string>> moved(const std::vector<std::string>& order, const Tab& tab,
                                              const Tab& destination);
// The order after moving `tab` to the end, or nothing when it is not a tab of the list.
std::optional<std::vector<std::string>> movedToEnd(const std::vector<std::string>& order, const Tab& tab);

} // namespace TabOrder
} // namespace quillbrook
