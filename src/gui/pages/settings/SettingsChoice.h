#pragma once

#include "core/text/TextKey.h"

#include <string>
#include <vector>

namespace quillbrook {

// One option of a settings picker (a segment or a menu entry): its label, the value it stores and
// whether it is the current choice. At most one option of a picker is selected; a stored value
// that names none selects none.
struct SettingsChoice {
    ShownText label;
    std::string value;
    bool selected = false;

    bool operator==(const SettingsChoice&) const = default;
};

// A sentence the model wrote in English (a data message, a workspace error): looked up as a key
// and shown unchanged when it is none, as when an error's own description is appended. It is
// never formatted, so a project name or path inside it is shown as it stands.
inline ShownText modelSentence(const std::string& sentence) {
    return ShownText(TextKey(sentence));
}

// The options of a picker in order, the one whose value equals `current` (exact text) selected.
std::vector<SettingsChoice> choices(std::vector<std::pair<ShownText, std::string>> options,
                                    const std::string& current);

} // namespace quillbrook
