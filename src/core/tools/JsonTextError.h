#pragma once

#include "core/json/StrictJson.h"
#include "core/text/TextKey.h"

#include <cstddef>
#include <string_view>

namespace quillbrook {

// Why a text is not the JSON the JSON tools read, and where: the line and column (both from 1,
// the column counted in characters) of the byte where reading stopped. `description` is the
// sentence in the panel's language; what() is the same in English.
class JsonTextError : public DecodingError {
public:
    enum class Problem {
        endedEarly,
        unexpectedCharacter,
        textAfterValue,
        invalidString,
        numberTooLarge,
        nestedTooDeep,
        nulCharacter,
        notContainer,
        tooLarge,
    };

    // `offset` is a byte offset into `text` (its size for the end of the text).
    JsonTextError(Problem problem, std::string_view text, std::size_t offset);

    Problem problem() const { return m_problem; }
    std::size_t line() const { return m_line; }
    std::size_t column() const { return m_column; }
    TextKey description() const;

private:
    JsonTextError(Problem problem, std::size_t offset, std::size_t line, std::size_t column);
    static TextKey describe(Problem problem, std::size_t line, std::size_t column);

    Problem m_problem;
    std::size_t m_line;
    std::size_t m_column;
};

} // namespace quillbrook
