#include "core/text/BidiIsolation.h"

#include "core/text/Utf8.h"

#include <unicode/uchar.h>

#include <vector>

namespace quillbrook {
namespace bidi_isolation_detail {

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopIsolate = "\u2069";
constexpr std::string_view kPopFormatting = "\u202C";

// One paragraph of the text, balanced and isolated where its direction reaches out.
std::string isolatedParagraph(std::string_view paragraph) {
    std::string balanced;
    balanced.reserve(paragraph.size() + 8);
    // The open scopes, innermost last: true for an isolate, false for an embedding or override.
    std::vector<bool> open;
    std::size_t openIsolates = 0;
    bool reachesOut = false;
    forEachScalar(paragraph, [&](std::int32_t c, std::string_view bytes) {
        if (c < 0) {
            balanced.append(bytes);
            return;
        }
        switch (u_charDirection(c)) {
        case U_LEFT_TO_RIGHT_EMBEDDING:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_LEFT_TO_RIGHT_OVERRIDE:
        case U_RIGHT_TO_LEFT_OVERRIDE:
            open.push_back(false);
            reachesOut = reachesOut || openIsolates == 0;
            break;
        case U_LEFT_TO_RIGHT_ISOLATE:
        case U_RIGHT_TO_LEFT_ISOLATE:
        case U_FIRST_STRONG_ISOLATE:
            open.push_back(true);
            ++openIsolates;
            break;
        case U_POP_DIRECTIONAL_FORMAT:
            // Closes the innermost embedding, never past an isolate: one that closes nothing of
            // this text would close a scope of the text around it.
            if (open.empty() || open.back())
                return;
            open.pop_back();
            break;
        case U_POP_DIRECTIONAL_ISOLATE:
            // Closes the innermost isolate and every embedding opened inside it.
            if (openIsolates == 0)
                return;
            while (!open.back())
                open.pop_back();
            open.pop_back();
            --openIsolates;
            break;
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_ARABIC_NUMBER:
            reachesOut = reachesOut || openIsolates == 0;
            break;
        default:
            break;
        }
        balanced.append(bytes);
    });
    for (auto scope = open.rbegin(); scope != open.rend(); ++scope)
        balanced.append(*scope ? kPopIsolate : kPopFormatting);
    if (!reachesOut)
        return balanced;
    std::string isolated;
    isolated.reserve(balanced.size() + kFirstStrongIsolate.size() + kPopIsolate.size());
    isolated.append(kFirstStrongIsolate);
    isolated.append(balanced);
    isolated.append(kPopIsolate);
    return isolated;
}

} // namespace bidi_isolation_detail

std::string bidiIsolated(std::string_view utf8) {
    using bidi_isolation_detail::isolatedParagraph;
    std::string out;
    std::size_t start = 0;
    std::size_t offset = 0;
    // A paragraph break ends every directional scope: each paragraph is balanced and isolated alone.
    while (offset < utf8.size()) {
        const Utf8Scalar scalar = scalarAt(utf8, offset);
        if (scalar.value >= 0 && u_charDirection(scalar.value) == U_BLOCK_SEPARATOR) {
            out += isolatedParagraph(utf8.substr(start, offset - start));
            out.append(utf8.substr(offset, scalar.length));
            start = offset + scalar.length;
        }
        offset += scalar.length;
    }
    if (start == 0)
        return isolatedParagraph(utf8);
    out += isolatedParagraph(utf8.substr(start));
    return out;
}

} // namespace quillbrook
