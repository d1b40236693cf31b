#pragma once

#include "core/base/Date.h"

#include <optional>
#include <string_view>

namespace quillbrook {

// An HTTP date such as "Wed, 21 Oct 2015 07:28:00 GMT" (the whole text must match); nothing
// for anything else.
std::optional<Date> parseHttpDate(std::string_view text);

// A whole text that is a decimal floating-point number ("120", "1.5", "+3", "-5", "1e3");
// nothing for anything else, leading or trailing spaces included. Infinities and NaN are
// returned as such; callers decide what counts as finite.
std::optional<double> parseWholeNumber(std::string_view text);

} // namespace quillbrook
