/*
 * Checks that a sentence mixing our words with outside text stays bounded, on one line and
 * directionally contained. One pass over the scalars tracks open bidirectional scopes and notes
 * the depth at each byte. A second pass finds our words in order and uses those depths to see that
 * they stand outside every scope. Faults are gathered as lines, so an empty result means none was
 * found.
 */
#include "support/SentenceCheck.h"

#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"
#include "core/text/Whitespace.h"

#include <unicode/uchar.h>

namespace quillbrook::test {

std::string sentenceFaults(std::string_view sentence, const std::vector<std::string>& ownWords,
                           std::size_t bound) {
    std::string faults;
    const auto fault = [&faults](const std::string& line) {
        // A fault already in the report is not added again, so a repeated character yields one
        // line.
        if (faults.find(line) == std::string::npos)
            faults += line + "\n";
    };
    if (sentence.size() > bound)
        fault("holds " + std::to_string(sentence.size()) + " bytes (bound " + std::to_string(bound) + ")");
    if (MarkLimit::exceeded(sentence))
        fault("holds a character past the marks limit");
    // The directional scope open at each byte: 0 outside every one, as the bidirectional algorithm
    // counts them (an isolate's closer closes the embeddings inside it).
    std::vector<std::size_t> depth(sentence.size() + 1, 0);
    // A stack of open scopes: true for an isolate, false for an embedding or override.
    std::vector<bool> open;
    std::size_t openIsolates = 0;
    for (std::size_t offset = 0; offset < sentence.size();) {
        const Utf8Scalar scalar = scalarAt(sentence, offset);
        const std::int32_t c = scalar.value;
        // Stored before the scalar acts, so an opener has the depth outside it and a closer the
        // depth inside. For a, isolate opener, b, closer, c the depths are 0, 0, 1, 1, 0.
        for (std::size_t byte = offset; byte < offset + scalar.length; ++byte)
            depth[byte] = open.size();
        offset += scalar.length;
        // A negative value has no direction to look up; its bytes already have their depth.
        if (c < 0)
            continue;
        if (isLineBreakScalar(static_cast<char32_t>(c)) || u_charDirection(c) == U_BLOCK_SEPARATOR)
            fault("holds a line or paragraph break");
        switch (u_charDirection(c)) {
        case U_LEFT_TO_RIGHT_EMBEDDING:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_LEFT_TO_RIGHT_OVERRIDE:
        case U_RIGHT_TO_LEFT_OVERRIDE:
            if (openIsolates == 0)
                fault("opens an embedding or override outside an isolate");
            open.push_back(false);
            break;
        case U_LEFT_TO_RIGHT_ISOLATE:
        case U_RIGHT_TO_LEFT_ISOLATE:
        case U_FIRST_STRONG_ISOLATE:
            open.push_back(true);
            ++openIsolates;
            break;
        case U_POP_DIRECTIONAL_FORMAT:
            // With an isolate on top, this closer cannot reach an embedding opened outside that
            // isolate.
            if (open.empty() || open.back())
                fault("closes an embedding it did not open");
            else
                open.pop_back();
            break;
        case U_POP_DIRECTIONAL_ISOLATE:
            if (openIsolates == 0) {
                fault("closes an isolate it did not open");
                break;
            }
            // Drops the embeddings opened inside the isolate, then the isolate. The count above
            // zero guarantees a true entry, so the stack cannot run empty here.
            while (!open.back())
                open.pop_back();
            open.pop_back();
            --openIsolates;
            break;
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_ARABIC_NUMBER:
            if (openIsolates == 0)
                fault("holds right-to-left text outside an isolate");
            break;
        default:
            break;
        }
    }
    if (!open.empty())
        fault("leaves " + std::to_string(open.size()) + " directional scopes open");
    std::size_t from = 0;
    for (const std::string& word : ownWords) {
        const std::size_t at = sentence.find(word, from);
        if (at == std::string_view::npos) {
            fault("lacks our words '" + word + "' (in this order)");
            // Without this word there is no position from which to look for the next ones.
            break;
        }
        for (std::size_t byte = at; byte < at + word.size(); ++byte)
            if (depth[byte] > 0) {
                fault("holds our words '" + word + "' inside a scope of the outside text");
                break;
            }
        // The next search starts after this word, which enforces the order and lets a repeated
        // word match its own occurrence.
        from = at + word.size();
    }
    return faults;
}

} // namespace quillbrook::test
