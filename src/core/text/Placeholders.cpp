/*
 * Fills a pattern's placeholders with typed arguments in one left-to-right pass.
 * `fillPlaceholders` copies the plain stretches and, at each '%', lets `parsePlaceholder` turn the
 * characters into a `Placeholder`; `render` then matches its conversion with the argument's type,
 * and `padded` adds sign and width. Both steps report failure as an empty optional, which the main
 * loop turns into a failed fill when strict or into the pattern's own characters when lenient. One
 * `DecimalSeparator` is shared by all placeholders of a fill. Filled text goes straight to the
 * output and is never scanned again, so a '%' inside an argument stays a plain character.
 */
#include "core/text/Placeholders.h"

#include "core/text/BidiIsolation.h"
#include "core/text/IcuLocale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace quillbrook {
namespace placeholders_detail {

// Limits that keep a malformed pattern from asking for huge padding.
constexpr std::size_t kMaxWidth = 256;
constexpr int kMaxPrecision = 64;

enum class Conversion { text, integer, fixed, scientific, general };

struct Placeholder {
    std::size_t position = 0; // 1-based when numbered, 0 for the next argument in turn
    bool leftAlign = false;
    bool zeroPad = false;
    bool plusSign = false;
    bool spaceSign = false;
    std::size_t width = 0;
    // Absent and zero differ: "%f" has none and gets six fraction digits, while "%.f" has zero and
    // gets no fraction. Only the fixed, scientific and general conversions read it.
    std::optional<int> precision;
    Conversion conversion = Conversion::text;
    bool upperCase = false;
};

// Reads decimal digits; nothing when there are none or the value exceeds `limit`.
std::optional<std::size_t> readNumber(std::string_view pattern, std::size_t& index, std::size_t limit) {
    const std::size_t start = index;
    std::size_t value = 0;
    while (index < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[index]))) {
        value = value * 10 + static_cast<std::size_t>(pattern[index] - '0');
        // Checked after every digit, so `value` never grows far past `limit` and a run of digits
        // of any length cannot overflow it. On this return `index` stands inside the number, so
        // the caller has to rewind or give up.
        if (value > limit)
            return std::nullopt;
        ++index;
    }
    if (index == start)
        return std::nullopt;
    return value;
}

// Parses the placeholder whose '%' is at pattern[index - 1]; advances `index` past it on success.
std::optional<Placeholder> parsePlaceholder(std::string_view pattern, std::size_t& index) {
    // Parsing moves the copy `i`; `index` is written only at the very end. After a failure the
    // caller therefore still stands just behind the '%' and can go on from there.
    Placeholder placeholder;
    std::size_t i = index;

    // A leading number is a position when '$' follows it, otherwise the width.
    const std::size_t digitsStart = i;
    // A first '0' is left for the flag loop: "%05d" means zero padding and width 5, not a
    // position.
    if (i < pattern.size() && pattern[i] != '0' && std::isdigit(static_cast<unsigned char>(pattern[i]))) {
        const std::optional<std::size_t> number = readNumber(pattern, i, 1000);
        if (number && i < pattern.size() && pattern[i] == '$') {
            placeholder.position = *number;
            ++i;
        } else {
            // The digits were no position, so they are read again as a width. In "%12d" the 12 is
            // read, no '$' follows, `i` goes back to the '1', the flag loop stops at once and the
            // width becomes 12.
            i = digitsStart;
        }
    }
    // Flags may come in any order and may repeat. A '0' met here is always a flag, so the width
    // that follows starts with a digit from 1 to 9.
    for (; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '-')
            placeholder.leftAlign = true;
        else if (c == '0')
            placeholder.zeroPad = true;
        else if (c == '+')
            placeholder.plusSign = true;
        else if (c == ' ')
            placeholder.spaceSign = true;
        else
            break;
    }
    if (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i]))) {
        const std::optional<std::size_t> width = readNumber(pattern, i, kMaxWidth);
        if (!width)
            return std::nullopt;
        placeholder.width = *width;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        std::size_t precision = 0;
        if (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i]))) {
            const std::optional<std::size_t> read = readNumber(pattern, i, kMaxPrecision);
            if (!read)
                return std::nullopt;
            precision = *read;
        }
        placeholder.precision = static_cast<int>(precision);
    }
    // Length letters change nothing: every whole number is 64 bits wide here.
    while (i < pattern.size() && std::string_view("hlqLzjt").find(pattern[i]) != std::string_view::npos)
        ++i;
    // The pattern ended before a conversion letter, as in "50%" or "%5".
    if (i >= pattern.size())
        return std::nullopt;
    switch (pattern[i]) {
    case '@':
        placeholder.conversion = Conversion::text;
        break;
    case 'd':
    case 'i':
    case 'u':
        placeholder.conversion = Conversion::integer;
        break;
    case 'f':
    case 'F':
        placeholder.conversion = Conversion::fixed;
        break;
    case 'e':
    case 'E':
        placeholder.conversion = Conversion::scientific;
        break;
    case 'g':
    case 'G':
        placeholder.conversion = Conversion::general;
        break;
    default:
        return std::nullopt;
    }
    // Matters for letters in the number itself: "%E" writes the exponent as 'E', and "%F" writes
    // "INF" and "NAN".
    placeholder.upperCase = std::isupper(static_cast<unsigned char>(pattern[i])) != 0;
    index = i + 1;
    return placeholder;
}

// The decimal separator of a locale, looked up once per fill.
class DecimalSeparator {
public:
    explicit DecimalSeparator(const std::string& localeIdentifier) : m_localeIdentifier(localeIdentifier) {}

    const std::string& get() {
        // Looked up on first use, so a fill that writes no decimal point never asks ICU. The
        // fallback "." is kept as well, so a failed lookup is not repeated.
        if (!m_separator) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::DecimalFormatSymbols symbols(icuLocale(m_localeIdentifier), status);
            std::string separator;
            if (U_SUCCESS(status))
                symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)
                    .toUTF8String(separator);
            m_separator = separator.empty() ? "." : separator;
        }
        return *m_separator;
    }

private:
    std::string m_localeIdentifier;
    std::optional<std::string> m_separator;
};

std::string integerDigits(std::int64_t value) {
    // The longest 64-bit value, with its minus sign, takes 20 characters, so the conversion always
    // fits and its error code needs no check.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<std::string> numberText(double value, Conversion conversion, std::optional<int> precision,
                                      bool upperCase, DecimalSeparator& separator) {
    // Sized for the longest fixed form: a sign, 309 digits, a point and `kMaxPrecision` (64)
    // fraction digits make 375 characters. Raising that limit means checking this size again.
    std::array<char, 512> buffer{};
    std::to_chars_result result{};
    char* const begin = buffer.data();
    char* const end = buffer.data() + buffer.size();
    switch (conversion) {
    case Conversion::fixed:
        result = std::to_chars(begin, end, value, std::chars_format::fixed, precision.value_or(6));
        break;
    case Conversion::scientific:
        result = std::to_chars(begin, end, value, std::chars_format::scientific, precision.value_or(6));
        break;
    case Conversion::general:
        result =
            std::to_chars(begin, end, value, std::chars_format::general, std::max(1, precision.value_or(6)));
        break;
    case Conversion::text:
    case Conversion::integer:
        // The shortest form that reads back as the same number.
        result = std::to_chars(begin, end, value);
        break;
    }
    if (result.ec != std::errc())
        return std::nullopt;
    std::string text;
    // `std::to_chars` ignores locales and writes '.', which is swapped here for the locale's
    // separator. The separator is a string because it may take several bytes in UTF-8.
    for (const char* p = begin; p != result.ptr; ++p) {
        if (*p == '.')
            text += separator.get();
        else
            text += upperCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
    }
    return text;
}

// Characters, not bytes, decide the padding of UTF-8 text.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The sign goes in first because it counts towards the width: 5 under "%+4d" becomes "+5", then "
// +5". A body that already starts with '-' gets neither '+' nor a space.
std::string padded(std::string body, const Placeholder& placeholder, bool numeric) {
    if (numeric && !body.empty() && body.front() != '-') {
        if (placeholder.plusSign)
            body.insert(body.begin(), '+');
        else if (placeholder.spaceSign)
            body.insert(body.begin(), ' ');
    }
    const std::size_t length = characterCount(body);
    if (length >= placeholder.width)
        return body;
    const std::size_t fill = placeholder.width - length;
    // Left alignment is tested before zero padding and so wins over it: "%-05d" pads with spaces
    // on the right.
    if (placeholder.leftAlign)
        return body + std::string(fill, ' ');
    const bool finite = body.find_first_of("nN") == std::string::npos; // no padding zeros into "nan" or "inf"
    if (numeric && placeholder.zeroPad && finite) {
        // Zeros go between the sign and the digits: -5 under "%05d" has length 2, so three zeros
        // are inserted at position 1, giving "-0005".
        const std::size_t signLength =
            (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
        body.insert(signLength, std::string(fill, '0'));
        return body;
    }
    return std::string(fill, ' ') + body;
}

// The argument written for the placeholder; nothing when its type does not fit in a strict fill.
std::optional<std::string> render(const Placeholder& placeholder, const FormatArgument& argument,
                                  PlaceholderCheck check, DecimalSeparator& separator) {
    const FormatArgument::Value& value = argument.value();
    const bool strict = check == PlaceholderCheck::strict;
    switch (placeholder.conversion) {
    case Conversion::text:
        // A text placed into a sentence of ours keeps its direction to itself.
        if (const auto* text = std::get_if<std::string>(&value))
            return padded(bidiIsolated(*text), placeholder, false);
        if (strict)
            return std::nullopt;
        break;
    case Conversion::integer:
        if (const auto* number = std::get_if<std::int64_t>(&value))
            return padded(integerDigits(*number), placeholder, true);
        if (strict)
            return std::nullopt;
        break;
    case Conversion::fixed:
    case Conversion::scientific:
    case Conversion::general:
        if (const auto* number = std::get_if<double>(&value)) {
            if (auto text = numberText(*number, placeholder.conversion, placeholder.precision,
                                       placeholder.upperCase, separator))
                return padded(std::move(*text), placeholder, true);
            return std::nullopt;
        }
        // A whole number fits these conversions even in a strict fill: 3 under "%.1f" gives "3.0".
        // Above 2^53 the cast to double may round it.
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            if (auto text = numberText(static_cast<double>(*number), placeholder.conversion,
                                       placeholder.precision, placeholder.upperCase, separator))
                return padded(std::move(*text), placeholder, true);
            return std::nullopt;
        }
        if (strict)
            return std::nullopt;
        break;
    }
    // A lenient fill writes a mismatched argument in its plain form.
    if (const auto* text = std::get_if<std::string>(&value))
        return padded(bidiIsolated(*text), placeholder, false);
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return padded(integerDigits(*number), placeholder, true);
    // Reached by a double under "%d" or "%@" in a lenient fill: 2.5 comes out as "2.5", or "2,5"
    // where the locale uses a comma.
    return numberText(std::get<double>(value), Conversion::text, std::nullopt, false, separator);
}

} // namespace placeholders_detail

std::optional<std::string> fillPlaceholders(std::string_view pattern,
                                            const std::vector<FormatArgument>& arguments,
                                            const std::string& localeIdentifier, PlaceholderCheck check) {
    using namespace placeholders_detail;
    const bool strict = check == PlaceholderCheck::strict;
    DecimalSeparator separator(localeIdentifier);
    std::string out;
    out.reserve(pattern.size());
    // Moved on only by placeholders without a number; numbered ones leave it alone. In "%2$@ %@"
    // the first takes the second argument and the next takes the first.
    std::size_t nextArgument = 0;
    std::size_t index = 0;
    while (index < pattern.size()) {
        const std::size_t percent = pattern.find('%', index);
        if (percent == std::string_view::npos) {
            out.append(pattern.substr(index));
            break;
        }
        out.append(pattern.substr(index, percent - index));
        index = percent + 1;
        // Handled before parsing, so "%%" takes no argument and gives one '%'.
        if (index < pattern.size() && pattern[index] == '%') {
            out += '%';
            ++index;
            continue;
        }
        const std::optional<Placeholder> placeholder = parsePlaceholder(pattern, index);
        if (!placeholder) {
            if (strict)
                return std::nullopt;
            // `index` still stands just after the '%', so nothing is lost: "5%, say" comes out
            // unchanged, and no argument is used up.
            out += '%'; // written as it stands; the text after it follows as plain text
            continue;
        }
        const std::size_t argumentIndex =
            placeholder->position > 0 ? placeholder->position - 1 : nextArgument++;
        std::optional<std::string> text;
        // A position or turn past the last argument leaves `text` empty, which is treated like a
        // type that does not fit.
        if (argumentIndex < arguments.size())
            text = render(*placeholder, arguments[argumentIndex], check, separator);
        if (!text) {
            if (strict)
                return std::nullopt;
            // Here parsing did succeed, so `index` is past the placeholder and the whole of it is
            // copied. With no arguments, "100% done" parses "% d" as a whole number with the space
            // flag, yet still comes out as written.
            out.append(pattern.substr(percent, index - percent));
            continue;
        }
        out += *text;
    }
    return out;
}

} // namespace quillbrook
