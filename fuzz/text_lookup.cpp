// Text lookup: keys, placeholders and arguments filled in any locale, the language setting and
// the locale variables read from any text, and the time of day written in any locale.
//
// Input, one per line: a key or pattern, the stored language setting, LANG, LANGUAGE, a time
// zone, and a text argument (the rest of the input).
#include "core/text/AppStrings.h"
#include "core/text/Placeholders.h"
#include "core/text/SystemLocale.h"
#include "core/text/TimeOfDay.h"
#include "core/text/Utf8.h"
#include "support/Fields.h"
#include "support/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto parts = fuzz::fields(input, 6);
    const std::string key(parts[0]);
    const std::string stored(parts[1]);
    const std::string lang(parts[2]);
    const std::string language(parts[3]);
    const std::string zone(parts[4]);
    const std::string text(parts[5]);

    const EnvironmentLookup variable = [&](const std::string& name) -> std::optional<std::string> {
        if (name == "LANG" || name == "LC_ALL")
            return lang;
        if (name == "LANGUAGE")
            return language;
        return std::nullopt;
    };
    AppStrings::Environment environment = AppStrings::defaultEnvironment();
    environment.storedLanguage = [&] { return std::optional<std::string>(stored); };
    environment.variable = variable;
    AppStrings::setEnvironment(environment);

    const std::vector<FormatArgument> arguments{text, static_cast<std::int64_t>(size) - 1000, size * 0.25, text};
    const std::string locale = currentLocaleIdentifier(variable);
    for (const std::string& loc : {locale, stored, lang}) {
        fuzz::check(fillPlaceholders(key, arguments, loc, PlaceholderCheck::lenient).has_value(),
                    "a lenient fill failed");
        fillPlaceholders(key, arguments, loc, PlaceholderCheck::strict);
        formatTimeOfDay(fuzz::fuzzNow(), loc, zone);
    }
    preferredLanguages(variable);
    AppStrings::languageCode();
    AppStrings::text(key);
    const std::string formatted = AppStrings::format(key, arguments);
    AppStrings::format(key, arguments, stored);
    AppStrings::format(key, {}, "es");
    if (isValidUtf8(key) && isValidUtf8(text))
        fuzz::check(isValidUtf8(formatted), "formatting valid text gave malformed text");
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
    return 0;
}
