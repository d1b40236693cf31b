/*
 * Applies a stored order of identifiers to tabs and computes the order after a move. Both moves
 * first pass the full tab list through sorted, so an empty, partial or outdated order becomes a
 * complete one before a tab is shifted. Nothing is stored here: the caller receives the new list.
 */
#include "core/state/TabOrder.h"

#include <algorithm>
#include <map>

namespace quillbrook {
namespace tab_order_detail {

std::vector<std::string> identifiers(const std::vector<Tab>& tabs) {
    std::vector<std::string> ids;
    ids.reserve(tabs.size());
    for (const Tab& tab : tabs)
        ids.push_back(tab.id());
    return ids;
}

} // namespace tab_order_detail

std::vector<Tab> TabOrder::sorted(const std::vector<Tab>& tabs, const std::vector<std::string>& order) {
    std::map<std::string, std::size_t> stored;
    for (std::size_t index = 0; index < order.size(); ++index)
        stored.emplace(order[index], index); // a repeated identifier keeps its first place
    struct Keyed {
        std::size_t key;
        std::size_t position;
        Tab tab;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(tabs.size());
    for (const Tab& tab : tabs) {
        // An Insights tab has no default position and counts as 0.
        const std::size_t position = defaultPosition(tab).value_or(0);
        const auto found = stored.find(tab.id());
        // Keys of unnamed tabs start past every stored index: with 3 stored identifiers, an
        // unnamed tab at default position 5 gets key 8.
        const std::size_t key = found != stored.end() ? found->second : order.size() + position;
        keyed.push_back({key, position, tab});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& left, const Keyed& right) {
        return left.key != right.key ? left.key < right.key : left.position < right.position;
    });
    std::vector<Tab> result;
    result.reserve(keyed.size());
    for (const Keyed& entry : keyed)
        result.push_back(entry.tab);
    return result;
}

std::optional<std::vector<std::string>> TabOrder::moved(const std::vector<std::string>& order, const Tab& tab,
                                                        const Tab& destination) {
    if (tab == destination)
        return std::nullopt;
    std::vector<Tab> tabs = sorted(allTabs(), order);
    const auto from = std::find(tabs.begin(), tabs.end(), tab);
    const auto to = std::find(tabs.begin(), tabs.end(), destination);
    if (from == tabs.end() || to == tabs.end())
        return std::nullopt;
    // The index is taken before the erase, which invalidates both iterators, and is not adjusted
    // afterwards. In A B C D, moving A onto C (index 2) gives B C A D; moving D onto B (index 1)
    // gives A D B C.
    const auto target = to - tabs.begin();
    tabs.erase(from);
    tabs.insert(tabs.begin() + target, tab);
    return tab_order_detail::identifiers(tabs);
}

std::optional<std::vector<std::string>> TabOrder::movedToEnd(const std::vector<std::string>& order,
                                                             const Tab& tab) {
    std::vector<Tab> tabs = sorted(allTabs(), order);
    const auto from = std::find(tabs.begin(), tabs.end(), tab);
    if (from == tabs.end())
        return std::nullopt;
    // A tab that is already last still yields the full list, not nothing.
    tabs.erase(from);
    tabs.push_back(tab);
    return tab_order_detail::identifiers(tabs);
}

} // namespace quillbrook
