#pragma once

#include <algorithm>
#include <initializer_list>

namespace quillbrook {

// Whether `value` is one of `choices`. A listener that follows a few cases of a large enum tests
// them with this, rather than a switch whose `default:` would swallow a case added later to the
// ones it follows.
template <typename T> constexpr bool isOneOf(T value, std::initializer_list<T> choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

} // namespace quillbrook
