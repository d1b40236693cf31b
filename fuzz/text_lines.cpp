// The one-line and character rules on any bytes: trimming, line-break removal, grapheme counts
// and prefixes, canonical order and caseless matching, and the names a folder suggests.
#include "core/text/CanonicalOrder.h"
#include "core/text/CaselessMatch.h"
#include "core/text/Graphemes.h"
#include "core/text/Utf8.h"
#include "core/text/Whitespace.h"
#include "core/workspace/ProjectFolder.h"
#include "support/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Malformed input may stay malformed, so the checks written as "!valid || ..." ask for valid
    // output just when the input was valid.
    const bool valid = isValidUtf8(input);

    const std::string oneLine = removeLineBreaks(input);
    fuzz::check(!containsLineBreak(oneLine), "a text without line breaks still holds one");
    fuzz::check(!valid || isValidUtf8(oneLine), "removing line breaks broke valid text");

    const std::string trimmed = trimWhitespace(input);
    fuzz::check(trimmed.size() <= input.size(), "trimming made the text longer");
    // Trimming must reach its end in one pass: a second pass that still finds something to cut
    // means the first stopped early.
    fuzz::check(trimWhitespace(trimmed) == trimmed, "trimming twice trims more");
    fuzz::check(!valid || isValidUtf8(trimmed), "trimming broke valid text");
    const std::string spacesTrimmed = trimSpacesAndTabs(input);
    fuzz::check(!valid || isValidUtf8(spacesTrimmed), "trimming spaces broke valid text");

    const std::size_t count = graphemeCount(input);
    fuzz::check(count <= input.size(), "more characters than bytes");
    // Covers both ends and the middle: a count of 5 gives prefixes of 0, 1, 2 and 5 characters.
    // For an empty input the 1 asks for more than there is, which is why the check on the count
    // below says "at most".
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, count / 2, count}) {
        const std::string prefix = graphemePrefix(input, n);
        fuzz::check(input.starts_with(prefix), "a character prefix is not a prefix");
        fuzz::check(graphemeCount(prefix) <= n, "a character prefix holds too many characters");
    }
    // The loop has shown that this prefix starts the input, so an equal size means that no byte
    // was lost, malformed bytes included.
    fuzz::check(graphemePrefix(input, count).size() == input.size(), "the whole prefix is not the whole text");

    const std::string canonical = canonicalForm(input);
    // Not tied to the input being valid: malformed bytes too must come out as valid UTF-8.
    fuzz::check(isValidUtf8(canonical), "the canonical form is not valid text");
    fuzz::check(canonicalForm(canonical) == canonical, "the canonical form is not stable");
    // An ordering used for sorting must be irreflexive; a text less than itself would break the
    // contract of std::sort.
    fuzz::check(!canonicallyLess(input, input), "a text orders before itself");
    fuzz::check(equalIgnoringCase(input, input, "en"), "a text differs from itself");
    // Turkish pairs the dotted and dotless i differently from English, so its case rules get a
    // check of their own.
    fuzz::check(equalIgnoringCase(input, input, "tr"), "a text differs from itself in Turkish");

    // The input may be empty, blank or malformed, and a one-line name of 1 to 40 characters must
    // still come out.
    const std::string name = ProjectFolder::suggestedName(input);
    fuzz::check(!name.empty(), "a folder suggests an empty name");
    fuzz::check(!containsLineBreak(name), "a folder suggests a name of several lines");
    fuzz::check(graphemeCount(name) <= 40, "a folder suggests a name over 40 characters");
    if (ProjectFolder::isValidNewFolderName(input)) {
        // The rules are checked on the trimmed text, so white space around an accepted name does
        // not count against it.
        fuzz::check(!containsLineBreak(trimmed), "a folder name of several lines is accepted");
        fuzz::check(trimmed.find('/') == std::string::npos, "a folder name with a slash is accepted");
    }
    return 0;
}
