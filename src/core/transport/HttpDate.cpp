/*
 * Turns text into a date by way of ICU and into a number by way of from_chars. Both functions
 * accept a text only when it is used up to its last character, and neither keeps state between
 * calls.
 */
#include "core/transport/HttpDate.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <memory>

namespace quillbrook {

std::optional<Date> parseHttpDate(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString("EEE, dd MMM yyyy HH:mm:ss zzz"),
                                 icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status))
        return std::nullopt;
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString("GMT")));
    // Strict parsing refuses a day such as 32 January, which ICU would otherwise roll over into
    // February.
    format.setLenient(false);
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate parsed = format.parse(source, position);
    // A successful parse may stop early, so trailing text shows only as an index short of the
    // length.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length())
        return std::nullopt;
    // UDate counts milliseconds since 1970: 1500 becomes 1.5 seconds.
    return dateFromUnixSeconds(parsed / 1000.0);
}

std::optional<double> parseWholeNumber(std::string_view text) {
    // One sign at most: from_chars reads "-" itself, so a "+" is taken off only when no sign
    // follows it ("+-5" is no number).
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-'))
        return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // A number beyond the range of double, such as "1e999", sets ec and is refused.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace quillbrook
