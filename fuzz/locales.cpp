// Locales: any identifier through the locale gate, and through every function that hands a
// locale to ICU. The gate gives a usable locale with a language of its own; an identifier it
// refuses writes exactly as United States English does.
//
// Input, one per line: the locale identifier, a time zone, and a text (the rest of the input)
// matched without case.
#include "core/base/Calendar.h"
#include "core/integrations/PaymentTotals.h"
#include "core/text/CalendarText.h"
#include "core/text/CaselessMatch.h"
#include "core/text/DateTimeText.h"
#include "core/text/IcuLocale.h"
#include "core/text/LocaleFormats.h"
#include "core/text/NumberText.h"
#include "core/text/Placeholders.h"
#include "core/text/TimeOfDay.h"
#include "core/text/WeekdayName.h"
#include "support/Fields.h"
#include "support/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using namespace quillbrook;

namespace {

// What the locale writes, one line per function.
std::string written(const std::string& locale, const std::string& zone) {
    const Date now = fuzz::fuzzNow();
    const Date earlier = dateFromUnixSeconds(unixSeconds(now) - 5000);
    std::string text;
    const auto add = [&text](const std::string& line) { text += line + "\n"; };
    add(formatTimeOfDay(now, locale, zone));
    add(formatShortTimeOfDay(now, locale, zone));
    add(formatAbbreviatedDateTime(now, locale));
    add(std::to_string(firstWeekday(locale)));
    for (const std::string& name : veryShortWeekdayNames(locale))
        add(name);
    add(formatDateSkeleton(now, "EEEdMMM", locale, zone));
    add(formatShortTime(now, locale, zone));
    add(formatRelativeDate(earlier, now, locale));
    add(formatUtcDateTime(now, locale));
    add(UtcDayTitleFormatter(locale)(now));
    add(formatRelativeDateShort(earlier, now, locale));
    add(formatCompactNumber(1'234'567, locale));
    add(formatPercent(0.125, locale));
    add(formatDecimal(1234.5, locale, 1));
    add(narrowWeekdayName(now, Calendar(zone), locale));
    add(DateTimeText(DateTimeText::Style::abbreviatedDateShortTime, locale, zone).format(now));
    add(formatGroupedInteger(-1'234'567, locale));
    add(formatFixedDecimal(12345.5, locale, 2));
    add(formatCurrencyAmount(1234.5, "EUR", locale));
    add(fillPlaceholders("%.2f %lld", {1.5, std::int64_t{42}}, locale, PlaceholderCheck::strict).value_or("-"));
    add(PaymentTotals::formatted(123456, "EUR", locale));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto parts = fuzz::fields(input, 3);
    const std::string identifier(parts[0]);
    const std::string zone(parts[1].substr(0, 64));

    const icu::Locale locale = icuLocale(identifier);
    fuzz::check(!locale.isBogus(), "the gate gave a bogus locale");
    const std::size_t language = std::strlen(locale.getLanguage());
    fuzz::check(language == 2 || language == 3, "the gate gave a locale without a language");

    const std::string writes = written(identifier, zone);
    if (std::string_view(locale.getName()) == "en_US")
        fuzz::check(writes == written("en_US", zone), "a refused locale writes otherwise than en_US");
    equalIgnoringCase(parts[2], identifier, identifier);
    containsIgnoringCase(parts[2], identifier, identifier);
    return 0;
}
