#pragma once

#include <string>
#include <string_view>

namespace quillbrook::json {

// Appends `utf8` as a JSON string literal: quotes, backslashes and control characters are escaped
// ("\n", "\t", … or "\u001f"), "/" and every other character are written as they are. The text
// must be well-formed UTF-8; its bytes are copied unchanged.
void appendString(std::string& out, std::string_view utf8);

// Appends a finite number in the shortest form that reads back as the same double ("12.5", "0.35",
// "13"). Nothing is written for infinity or NaN; callers check first.
void appendNumber(std::string& out, double value);

} // namespace quillbrook::json
