#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quillbrook {

// One language's texts, keyed by the English wording used in the code.
using StringTable = std::map<std::string, std::string, std::less<>>;

// String tables by language code ("es", "en", …).
using LocalizationTables = std::map<std::string, StringTable, std::less<>>;

// The tables compiled into the library. A language without a table shows the English keys;
// a key missing from its language's table shows unchanged.
std::shared_ptr<const LocalizationTables> bundledLocalizationTables();

} // namespace quillbrook
