#include "core/text/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace quillbrook {

std::size_t graphemeCount(std::string_view utf8) {
    if (utf8.empty())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_FAILURE(status) || !breaks) {
        utext_close(text);
        return utf8.size();
    }
    breaks->setText(text, status);
    std::size_t count = 0;
    if (U_SUCCESS(status)) {
        breaks->first();
        while (breaks->next() != icu::BreakIterator::DONE)
            ++count;
    } else {
        count = utf8.size();
    }
    utext_close(text);
    return count;
}

std::string graphemePrefix(std::string_view utf8, std::size_t count) {
    if (count == 0)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    std::size_t end = utf8.size();
    if (U_SUCCESS(status) && breaks) {
        breaks->setText(text, status);
        if (U_SUCCESS(status)) {
            breaks->first();
            std::size_t seen = 0;
            // Boundaries of a UTF-8 UText are byte offsets.
            for (int32_t boundary = breaks->next(); boundary != icu::BreakIterator::DONE; boundary = breaks->next()) {
                if (++seen == count) {
                    end = static_cast<std::size_t>(boundary);
                    break;
                }
            }
        }
    }
    utext_close(text);
    return std::string(utf8.substr(0, end));
}

} // namespace quillbrook
