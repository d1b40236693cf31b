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

} // namespace quillbrook
