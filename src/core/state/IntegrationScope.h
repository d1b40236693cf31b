#pragma once

#include <string_view>

namespace quillbrook {

// The second field of an integration's connection form: the scope that narrows what is read.
// Texts are English keys for the text lookup.
struct IntegrationScope {
    std::string_view label;
    std::string_view prompt;
    bool required = false;

    bool operator==(const IntegrationScope&) const = default;
};

} // namespace quillbrook
