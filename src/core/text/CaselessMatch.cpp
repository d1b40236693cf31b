#include "core/text/CaselessMatch.h"

#include "core/text/IcuLocale.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace quillbrook {
namespace caseless_match_detail {

// NFC, case folding (Turkic rules for Turkish and Azerbaijani), NFC again. Composing first keeps
// a capital dotted I whole, so the Turkic rules fold it to a plain i.
icu::UnicodeString caselessForm(std::string_view utf8, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error("The text library cannot normalise text.");
    const std::string_view language = locale.getLanguage();
    const uint32_t options =
        language == "tr" || language == "az" ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
    icu::UnicodeString folded = nfc->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))),
        status);
    folded.foldCase(options);
    icu::UnicodeString composed = nfc->normalize(folded, status);
    if (U_FAILURE(status))
        throw std::runtime_error("The text library cannot normalise text.");
    return composed;
}

} // namespace caseless_match_detail

bool equalIgnoringCase(std::string_view a, std::string_view b, const std::string& localeId) {
    const icu::Locale locale = localeId.empty() ? defaultIcuLocale() : icuLocale(localeId);
    return caseless_match_detail::caselessForm(a, locale) == caseless_match_detail::caselessForm(b, locale);
}

bool containsIgnoringCase(std::string_view text, std::string_view part, const std::string& localeId) {
    // ICU finds an empty text nowhere.
    if (part.empty())
        return true;
    const icu::Locale locale = localeId.empty() ? defaultIcuLocale() : icuLocale(localeId);
    return caseless_match_detail::caselessForm(text, locale)
               .indexOf(caseless_match_detail::caselessForm(part, locale)) >= 0;
}

} // namespace quillbrook
