#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// The key a currency is held under: the code with ASCII letters upper-cased ("usd" → "USD").
std::string currencyKey(std::string_view code);

// True for exactly three ASCII letters, in either case.
bool isThreeLetterCurrencyCode(std::string_view code);

} // namespace quillbrook
