/*
 * Composes UTF-8 text to NFC through ICU's UTF-16 strings and orders texts by the resulting bytes.
 * Without a normalizer the input comes back byte for byte; if composing itself fails, it comes
 * back uncomposed, with malformed bytes already replaced by U+FFFD.
 */
#include "core/text/CanonicalOrder.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace quillbrook {

std::string canonicalForm(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (U_FAILURE(status) || nfc == nullptr)
        return std::string(utf8);
    const icu::UnicodeString composed = nfc->normalize(source, status);
    std::string out;
    if (U_FAILURE(status)) {
        source.toUTF8String(out);
        return out;
    }
    composed.toUTF8String(out);
    return out;
}

bool canonicallyLess(std::string_view a, std::string_view b) {
    // UTF-8 byte order is code point order.
    return canonicalForm(a) < canonicalForm(b);
}

} // namespace quillbrook
