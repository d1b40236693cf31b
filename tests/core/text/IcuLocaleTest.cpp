// Every function that hands a locale to ICU, given identifiers ICU must never see as they are: a
// damaged language setting, a hand-edited settings file, LC_ALL. Each writes as United States
// English does, and none crashes (several crashed inside ICU's date formatters).
#include "core/text/IcuLocale.h"
#include "core/base/Calendar.h"
#include "core/integrations/PaymentTotals.h"
#include "core/text/AppStrings.h"
#include "core/text/CalendarText.h"
#include "core/text/CaselessMatch.h"
#include "core/text/DateTimeText.h"
#include "core/text/LocaleFormats.h"
#include "core/text/NumberText.h"
#include "core/text/Placeholders.h"
#include "core/text/TimeOfDay.h"
#include "core/text/WeekdayName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

// 2024-06-03 14:05:09 UTC, a Monday.
const Date kMoment = dateFromUnixSeconds(1'717'423'509.0);
// Three hours after the moment above. It serves as the present for the relative texts, so they do
// not depend on the clock.
const Date kLater = dateFromUnixSeconds(1'717'423'509.0 + 3 * 3600);

// One function under test, reduced to a mapping from a locale identifier to text, so that
// functions with quite different parameters can run through the same loop.
struct LocaleUse {
    const char* name;
    std::function<std::string(const std::string& locale)> write;
};

// Makes a single string of the seven names so they can be compared like any other result. The
// trailing space does not matter, since both sides of the comparison are built here.
std::string joined(const std::array<std::string, 7>& names) {
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}

// Each entry fixes every argument except the locale, so a difference between two results can only
// come from the identifier. Numbers and booleans are turned into text for the same reason. A new
// function that passes a locale to ICU needs an entry here, or the test below does not cover it.
std::vector<LocaleUse> everyLocaleUse() {
    return {
        {"formatTimeOfDay", [](const std::string& l) { return formatTimeOfDay(kMoment, l, "UTC"); }},
        {"formatShortTimeOfDay",
         [](const std::string& l) { return formatShortTimeOfDay(kMoment, l, "UTC"); }},
        {"formatAbbreviatedDateTime",
         [](const std::string& l) { return formatAbbreviatedDateTime(kMoment, l); }},
        {"firstWeekday", [](const std::string& l) { return std::to_string(firstWeekday(l)); }},
        {"veryShortWeekdayNames", [](const std::string& l) { return joined(veryShortWeekdayNames(l)); }},
        {"formatDateSkeleton",
         [](const std::string& l) { return formatDateSkeleton(kMoment, "EEEdMMM", l, "UTC"); }},
        {"formatShortTime", [](const std::string& l) { return formatShortTime(kMoment, l, "UTC"); }},
        {"formatRelativeDate", [](const std::string& l) { return formatRelativeDate(kMoment, kLater, l); }},
        {"formatUtcDateTime", [](const std::string& l) { return formatUtcDateTime(kMoment, l); }},
        {"formatUtcDayTitle", [](const std::string& l) { return formatUtcDayTitle(kMoment, l); }},
        {"UtcDayTitleFormatter", [](const std::string& l) { return UtcDayTitleFormatter(l)(kMoment); }},
        {"formatRelativeDateShort",
         [](const std::string& l) { return formatRelativeDateShort(kMoment, kLater, l); }},
        {"formatCompactNumber", [](const std::string& l) { return formatCompactNumber(1'234'567, l); }},
        {"formatPercent", [](const std::string& l) { return formatPercent(0.125, l); }},
        {"formatDecimal", [](const std::string& l) { return formatDecimal(1234.5, l, 1); }},
        {"narrowWeekdayName",
         [](const std::string& l) { return narrowWeekdayName(kMoment, Calendar::utc(), l); }},
        {"DateTimeText shortTime",
         [](const std::string& l) {
             // The formatter is built inside the call, so the identifier goes through its
             // construction as well as its formatting.
             return DateTimeText(DateTimeText::Style::shortTime, l, "UTC").format(kMoment);
         }},
        {"DateTimeText abbreviatedDateShortTime",
         [](const std::string& l) {
             return DateTimeText(DateTimeText::Style::abbreviatedDateShortTime, l, "UTC").format(kMoment);
         }},
        {"formatGroupedInteger", [](const std::string& l) { return formatGroupedInteger(1'234'567, l); }},
        {"equalIgnoringCase",
         [](const std::string& l) { return std::to_string(equalIgnoringCase("İ", "i", l)); }},
        {"containsIgnoringCase",
         [](const std::string& l) { return std::to_string(containsIgnoringCase("DİYARBAKIR", "diyar", l)); }},
        {"formatFixedDecimal", [](const std::string& l) { return formatFixedDecimal(12345.5, l, 2); }},
        {"formatCurrencyAmount", [](const std::string& l) { return formatCurrencyAmount(1234.5, "EUR", l); }},
        {"fillPlaceholders",
         [](const std::string& l) {
             // A failed fill becomes a visible word, so a failure caused by one identifier shows
             // up as a difference from the en_US text.
             return fillPlaceholders("%.2f", {1.5}, l, PlaceholderCheck::strict).value_or("(failed)");
         }},
        {"AppStrings::format", [](const std::string& l) { return AppStrings::format("%.2f", {1.5}, l); }},
        {"PaymentTotals::formatted",
         [](const std::string& l) { return PaymentTotals::formatted(123456, "EUR", l); }},
        {"PaymentTotals::Formatter",
         [](const std::string& l) { return PaymentTotals::Formatter("JPY", l)(1234567); }},
    };
}

TEST(IcuLocaleTest, EveryIcuCallerWritesAnUnusableLocaleAsUnitedStatesEnglish) {
    // The list covers empty and overlong names, plain words, calendar and number keywords, a
    // Unicode extension, broken UTF-8, a codeset suffix, empty subtags and stray separators or
    // line breaks. Several begin with a valid "es" or "tr", and even then the whole identifier is
    // refused; the valid beginning is not kept. The entry with a zero byte passes its length of 6,
    // because otherwise the string would end at that byte and become the valid "es".
    const std::vector<std::string> hostile = {
        "",
        "aaaaaaaaaaaa",
        "Spanish (Mexico)",
        "spanish",
        "@@@",
        std::string(300, 'a'),
        "es_" + std::string(300, 'A'),
        "es_ES@calendar=hebrew",
        "es_ES@calendar=" + std::string(200, 'x'),
        "es_ES@numbers=arab;currency=JPY",
        "es-u-nu-arab",
        "es\xff\xfe",
        "\xc3",
        std::string("es\0_MX", 6),
        "es_ES.UTF-8",
        "es MX",
        "es__MX",
        "-es",
        "es-",
        "tr\n",
    };
    for (const LocaleUse& use : everyLocaleUse()) {
        SCOPED_TRACE(use.name);
        // The reference comes from the same function in the same process, so functions without a
        // time zone argument can be compared too.
        const std::string english = use.write("en_US");
        // Without this, a function that wrote nothing for any locale would pass every comparison
        // below.
        ASSERT_FALSE(english.empty());
        for (const std::string& locale : hostile) {
            // Cut to 40 bytes because some identifiers run to 300 characters, and printed through
            // gtest so that zero bytes and broken UTF-8 are escaped in the message.
            SCOPED_TRACE(testing::PrintToString(locale.substr(0, 40)));
            EXPECT_EQ(use.write(locale), english);
        }
    }
}

TEST(IcuLocaleTest, WellFormedIdentifiersKeepTheirLocale) {
    struct Case {
        const char* identifier;
        // The name ICU itself gives the locale: language in lower case, region and variant in
        // upper case, joined by underscores.
        const char* icuName;
    };
    // Hyphens and underscores are both accepted and case is normalised. A variant without a region
    // leaves the region's place empty, so "de-1996" becomes "de__1996" with two underscores.
    constexpr Case kCases[] = {
        {"es", "es"},
        {"es-MX", "es_MX"},
        {"es_MX", "es_MX"},
        {"ES-mx", "es_MX"},
        {"es-419", "es_419"},
        {"sr-Latn-RS", "sr_Latn_RS"},
        {"zh_Hant", "zh_Hant"},
        {"en_US_POSIX", "en_US_POSIX"},
        {"en-posix", "en__POSIX"},
        {"ca-ES-valencia", "ca_ES_VALENCIA"},
        {"de-1996", "de__1996"},
        // The root locale has no language of its own.
        {"und", "en_US"},
        {"root", "en_US"},
        {"C", "en_US"},
    };
    for (const Case& item : kCases) {
        SCOPED_TRACE(item.identifier);
        const icu::Locale locale = icuLocale(item.identifier);
        EXPECT_FALSE(locale.isBogus());
        // Compares the characters, since both sides are C strings and a plain equality check would
        // compare pointers.
        EXPECT_STREQ(locale.getName(), item.icuName);
    }
}

TEST(IcuLocaleTest, TheDefaultLocaleKeepsItsLanguageScriptAndRegionOnly) {
    // ICU's default locale belongs to the whole process, so it is kept here and put back at the
    // end.
    const icu::Locale saved = icu::Locale::getDefault();
    // Makes the identifier ICU's default, then reads back the name that is left of it after
    // defaultIcuLocale has reduced it.
    const auto defaultFrom = [](const char* identifier) {
        // ICU calls do nothing when handed a status that already holds a failure, so each call
        // starts with a fresh one.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(identifier), status);
        return std::string(defaultIcuLocale().getName());
    };
    // As ICU reads LC_ALL=es_ES@calendar=hebrew, and a LANG of a twelve-letter word.
    EXPECT_EQ(defaultFrom("es_ES_CALENDAR=HEBREW"), "es_ES");
    // The calendar is dropped both as a keyword and, in the line above, where ICU took it for a
    // variant.
    EXPECT_EQ(defaultFrom("es_ES@calendar=hebrew"), "es_ES");
    EXPECT_EQ(defaultFrom("sr_Latn_RS"), "sr_Latn_RS");
    // A twelve-letter word is no usable language, so the result is United States English and not a
    // locale without a language.
    EXPECT_EQ(defaultFrom("aaaaaaaaaaaa"), "en_US");
    UErrorCode status = U_ZERO_ERROR;
    // The checks above do not stop the test when they fail, so this line is still reached. Without
    // it, later tests would run with the twelve-letter word as the default locale.
    icu::Locale::setDefault(saved, status);
}

} // namespace
} // namespace quillbrook
