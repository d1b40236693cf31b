#pragma once

#include "core/text/FormatArgument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

enum class PlaceholderCheck {
    // Any placeholder that is unknown, lacks its argument or does not match its argument's type
    // makes the whole fill fail.
    strict,
    // Never fails: an unknown or unfilled placeholder stays as written, and an argument of the
    // wrong type is written in its plain form.
    lenient,
};

// Fills C-style placeholders in one pass, never handing the pattern to printf:
//   "%@" a text; "%d", "%i", "%u" (with "l", "ll", "q", "z", … length letters) a whole number;
//   "%f", "%e", "%g" (and upper case) a number or whole number; "%%" a percent sign.
// Placeholders may be numbered ("%2$@") and carry the flags "-", "0", "+" and " ", a width and,
// for numbers, a precision. Numbers are written with the decimal separator of the ICU locale
// `localeIdentifier`, without grouping. Arguments no placeholder uses are ignored. A text keeps its
// direction to itself (`bidiIsolated`): a name that runs right to left or opens an override never
// turns the sentence around it.
std::optional<std::string> fillPlaceholders(std::string_view pattern,
                                            const std::vector<FormatArgument>& arguments,
                                            const std::string& localeIdentifier, PlaceholderCheck check);

} // namespace quillbrook
