/*
 * Turns label and value pairs into picker options, marking those that hold the current value.
 */
#include "gui/pages/settings/SettingsChoice.h"

#include <utility>

namespace quillbrook {

std::vector<SettingsChoice> choices(std::vector<std::pair<ShownText, std::string>> options,
                                    const std::string& current) {
    std::vector<SettingsChoice> result;
    result.reserve(options.size());
    for (auto& [label, value] : options) {
        // Compared before `value` is moved from, since its content is unspecified afterwards.
        const bool selected = value == current;
        result.push_back(SettingsChoice{std::move(label), std::move(value), selected});
    }
    return result;
}

} // namespace quillbrook
