#include "core/text/SystemLocale.h"

#include <cstdlib>
#include <string_view>

namespace quillbrook {
namespace system_locale_detail {

// The first of the variables that is set and not empty.
std::optional<std::string> firstSet(const EnvironmentLookup& variable,
                                    std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::optional<std::string> value = variable(name);
        if (value && !value->empty())
            return value;
    }
    return std::nullopt;
}

// "es_MX.UTF-8@euro" → language "es", territory "MX"; nothing for "C", "POSIX" and malformed names.
struct LocaleName {
    std::string language;
    std::string territory;
};

bool isAsciiAlpha(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

std::optional<LocaleName> parseLocaleName(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX")
        return std::nullopt;
    const std::size_t separator = name.find_first_of("_-");
    LocaleName parsed;
    parsed.language = std::string(name.substr(0, separator));
    if (separator != std::string_view::npos)
        parsed.territory = std::string(name.substr(separator + 1));
    if (!isAsciiAlpha(parsed.language) || parsed.language.size() > 8)
        return std::nullopt;
    for (char& c : parsed.language)
        c = static_cast<char>(c | 0x20);
    if (!parsed.territory.empty() &&
        parsed.territory.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos)
        parsed.territory.clear();
    return parsed;
}

} // namespace system_locale_detail

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr)
            return std::nullopt;
        return std::string(value);
    };
}

std::vector<std::string> preferredLanguages(const EnvironmentLookup& variable) {
    using namespace system_locale_detail;
    std::vector<std::string> languages;
    const std::optional<std::string> messages = firstSet(variable, {"LC_ALL", "LC_MESSAGES", "LANG"});
    const std::optional<LocaleName> messagesLocale = messages ? parseLocaleName(*messages) : std::nullopt;
    if (!messagesLocale)
        return languages;

    const auto add = [&languages](const LocaleName& locale) {
        languages.push_back(locale.territory.empty() ? locale.language
                                                     : locale.language + "-" + locale.territory);
    };
    if (const std::optional<std::string> list = variable("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const std::optional<LocaleName> entry = parseLocaleName(rest.substr(0, colon)))
                add(*entry);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    add(*messagesLocale);
    return languages;
}

std::string currentLocaleIdentifier(const EnvironmentLookup& variable) {
    using namespace system_locale_detail;
    const std::optional<std::string> numeric = firstSet(variable, {"LC_ALL", "LC_NUMERIC", "LANG"});
    const std::optional<LocaleName> locale = numeric ? parseLocaleName(*numeric) : std::nullopt;
    if (!locale)
        return "en_US_POSIX";
    return locale->territory.empty() ? locale->language : locale->language + "_" + locale->territory;
}

} // namespace quillbrook
