/*
 * Checks that a time of day is written in the conventions of the given locale, and that a locale
 * ICU cannot use still gives readable text.
 */
#include "core/text/TimeOfDay.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <string>

namespace quillbrook {
namespace {

// 2023-11-16 15:04:05 UTC
const Date kAfternoon = dateFromUnixSeconds(1'700'147'045.0);
// U+202F, a narrow no-break space, stands before PM, so an ordinary space here would not match.
const std::string kUsAfternoon = "3:04:05\u202FPM";

TEST(TimeOfDayTest, LocalesIcuCannotUseFallBackToUnitedStatesEnglish) {
    // Twelve or more letters make a bogus locale, which ICU's formatters must never be given.
    for (const char* locale :
         {"aaaaaaaaaaaa", "aaaaaaaaaaaa.UTF-8", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(formatTimeOfDay(kAfternoon, locale, "UTC"), kUsAfternoon);
    }
    EXPECT_EQ(formatTimeOfDay(kAfternoon, "es_ES", "UTC"), "15:04:05");
}

TEST(TimeOfDayTest, ABogusDefaultLocaleFallsBackToo) {
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    // The default locale is shared by the whole process, so the saved one is put back before any
    // expectation runs.
    icu::Locale::setDefault(icu::Locale("aaaaaaaaaaaa"), status);
    const bool bogus = icu::Locale::getDefault().isBogus();
    const std::string written = formatTimeOfDay(kAfternoon);
    // ICU functions return at once when handed a failed status, so without this reset the restore
    // could be skipped.
    status = U_ZERO_ERROR;
    icu::Locale::setDefault(saved, status);
    if (bogus) {
        EXPECT_NE(written.find("04:05"), std::string::npos) << written;
    }
    EXPECT_FALSE(written.empty());
}

} // namespace
} // namespace quillbrook
