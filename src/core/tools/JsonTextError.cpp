/*
 * Turns a failure to read JSON into an exception that knows its kind, byte offset, line and
 * column. The public constructor works out the place from the text and delegates to the private
 * one, which gives the base class an English message and stores the numbers. The text itself is
 * not kept, so description builds its sentence from the stored fields alone.
 */
#include "core/tools/JsonTextError.h"

#include "core/tools/JsonTree.h"

#include <algorithm>

namespace quillbrook {
namespace json_text_error_detail {

struct Place {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The line and the column of a byte: lines end at a line feed; the column counts the characters
// before it on its line, each UTF-8 sequence as one.
Place placeOf(std::string_view text, std::size_t offset) {
    Place place;
    // An offset past the end counts as the end of the text.
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a character and add nothing, so a two-byte "é"
            // moves the column by one.
            ++place.column;
        }
    }
    return place;
}

} // namespace json_text_error_detail

JsonTextError::JsonTextError(Problem problem, std::string_view text, std::size_t offset)
    : JsonTextError(problem, offset, json_text_error_detail::placeOf(text, offset).line,
                    json_text_error_detail::placeOf(text, offset).column) {}

// The message is built before the members exist, which is why describe is static and takes its
// values as parameters.
JsonTextError::JsonTextError(Problem problem, std::size_t offset, std::size_t line, std::size_t column)
    : DecodingError(resolve(describe(problem, line, column), "en"), offset), m_problem(problem), m_line(line),
      m_column(column) {}

TextKey JsonTextError::description() const {
    return describe(m_problem, m_line, m_column);
}

TextKey JsonTextError::describe(Problem problem, std::size_t line, std::size_t column) {
    // The values fill the placeholders in order, so each sentence must name the line before the
    // column.
    const auto at = [line, column](const char* sentence) { return TextKey(sentence, {line, column}); };
    switch (problem) {
    case Problem::endedEarly:
        return at("Not valid JSON at line %lld, column %lld: the text ends before the value is complete.");
    case Problem::unexpectedCharacter:
        return at("Not valid JSON at line %lld, column %lld: unexpected character.");
    case Problem::textAfterValue:
        return at("Not valid JSON at line %lld, column %lld: more text follows the value.");
    case Problem::invalidString:
        return at("Not valid JSON at line %lld, column %lld: a string holds an unescaped control character, "
                  "a wrong escape or invalid UTF-8.");
    case Problem::numberTooLarge:
        return at("Not valid JSON at line %lld, column %lld: the number is too large.");
    case Problem::nestedTooDeep:
        // The third placeholder takes the depth cap, 512, from the constant the reader enforces.
        return TextKey("Not valid JSON at line %lld, column %lld: arrays and objects nest more than %lld "
                       "levels deep.",
                       {line, column, JsonTree::kMaximumDepth});
    case Problem::nulCharacter:
        return at("Not valid JSON at line %lld, column %lld: the text holds a NUL character.");
    case Problem::notContainer:
        return TextKey("Not valid JSON: the top level must be an object or an array.");
    case Problem::tooLarge:
        return TextKey("Not valid JSON: the text is too large.");
    }
    // Reached only with a value that is no enumerator, so that every path returns a sentence.
    return TextKey("Not valid JSON: the text is too large.");
}

} // namespace quillbrook
