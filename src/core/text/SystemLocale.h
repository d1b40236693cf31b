#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// Reads one environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The variables of this process.
EnvironmentLookup processEnvironment();

// The user's preferred languages as language tags ("es-MX", "en"), most preferred first: the
// entries of LANGUAGE, then the messages locale (LC_ALL, else LC_MESSAGES, else LANG). Empty when
// the messages locale is unset, "C" or "POSIX", which also switches LANGUAGE off.
std::vector<std::string> preferredLanguages(const EnvironmentLookup& variable);

// The locale that numbers are written in, as an ICU identifier ("es_ES"): LC_ALL, else LC_NUMERIC,
// else LANG; "en_US_POSIX" when unset, "C" or "POSIX".
std::string currentLocaleIdentifier(const EnvironmentLookup& variable);

} // namespace quillbrook
