/*
 * Turns a locale identifier of unknown quality into an ICU locale that has a language. The text is
 * first checked by shape, subtag by subtag, and ICU sees it only if it passes; ICU's own answer is
 * then checked as well. Whatever fails either check becomes United States English and is logged,
 * except an empty identifier, which falls back silently. The process's default locale is taken
 * apart and sent through the same path.
 */
#include "core/text/IcuLocale.h"

#include "core/log/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace quillbrook {
namespace icu_locale_detail {

constexpr std::size_t kLongestIdentifier = 64;

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// True for an empty text, so callers test the size as well.
bool all(std::string_view text, bool (*test)(char)) {
    for (const char c : text)
        if (!test(c))
            return false;
    return true;
}
bool isAlphanumeric(char c) {
    return isAlpha(c) || isDigit(c);
}

// The loop runs one past the end so that the last subtag is pushed too. There is always at least
// one part, which lets the caller read the first unchecked; "es--MX" gives an empty middle part,
// which is then refused.
std::vector<std::string_view> subtags(std::string_view identifier) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= identifier.size(); ++i)
        if (i == identifier.size() || identifier[i] == '-' || identifier[i] == '_') {
            parts.push_back(identifier.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

bool isWellFormed(std::string_view identifier) {
    if (identifier.empty() || identifier.size() > kLongestIdentifier)
        return false;
    const std::vector<std::string_view> parts = subtags(identifier);
    std::size_t next = 0;
    const std::string_view language = parts[next++];
    if (language.size() < 2 || language.size() > 3 || !all(language, isAlpha))
        return false;
    if (next < parts.size() && parts[next].size() == 4 && all(parts[next], isAlpha))
        ++next;
    if (next < parts.size() && ((parts[next].size() == 2 && all(parts[next], isAlpha)) ||
                                (parts[next].size() == 3 && all(parts[next], isDigit))))
        ++next;
    // Whatever is left must be a variant, so a subtag out of order or repeated is refused here
    // unless it has a variant's shape. "es_ES.UTF-8" splits into "es", "ES.UTF" and "8", and the
    // dot fails the second.
    for (; next < parts.size(); ++next) {
        const std::string_view variant = parts[next];
        const bool longVariant = variant.size() >= 5 && variant.size() <= 8 && all(variant, isAlphanumeric);
        const bool digitVariant = variant.size() == 4 && isDigit(variant[0]) && all(variant, isAlphanumeric);
        if (!longVariant && !digitVariant)
            return false;
    }
    return true;
}

// Says once, until another identifier is refused, that one was: the locale is read on every
// redraw.
void reportRefused(std::string_view identifier) {
    static std::mutex mutex;
    static std::string lastRefused;
    {
        const std::lock_guard lock(mutex);
        if (lastRefused == identifier)
            return;
        lastRefused = identifier;
    }
    // Logged after the lock is released, so other threads do not wait on the log.
    logWarning(LogArea::text, "the locale is not one ICU can use; dates and numbers are written in en_US");
}

} // namespace icu_locale_detail

icu::Locale icuLocale(std::string_view identifier) {
    using namespace icu_locale_detail;
    if (isWellFormed(identifier)) {
        std::string tag(identifier);
        // Language tags are joined by hyphens, so "es_MX" is handed over as "es-MX".
        for (char& c : tag)
            if (c == '_')
                c = '-';
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
        // "und" reads as the root locale, which has no language.
        if (U_SUCCESS(status) && !locale.isBogus() && *locale.getLanguage() != '\0')
            return locale;
    }
    if (!identifier.empty())
        reportRefused(identifier);
    return icu::Locale::getUS();
}

icu::Locale defaultIcuLocale() {
    const icu::Locale& locale = icu::Locale::getDefault();
    if (locale.isBogus())
        return icuLocale("");
    std::string identifier = locale.getLanguage();
    // Rebuilt from its parts, "sr_Latn_RS" for example, so that variants and keywords of the
    // default locale do not get the whole identifier refused.
    for (const char* part : {locale.getScript(), locale.getCountry()})
        if (*part != '\0')
            identifier += std::string("_") + part;
    return icuLocale(identifier);
}

} // namespace quillbrook
