#pragma once

#include <exception>

namespace quillbrook {

// The errors of the developer tools. Each kind has one fixed English sentence, returned by what()
// and errorDescription(); the tools page shows it in place of a result.
class ToolError : public std::exception {
public:
    enum class Kind {
        invalidBase64,
        invalidTimestamp,
        tooLarge,
        invalidURLEncoding,
        invalidJWT,
        invalidDate,
        invalidNumber,
        // A whole number the number bases cannot hold: above 9223372036854775807.
        numberTooLarge,
        // The result would be longer than kDeveloperToolResultLimit.
        resultTooLarge,
    };

    explicit ToolError(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    const char* errorDescription() const noexcept;
    const char* what() const noexcept override { return errorDescription(); }

    friend bool operator==(const ToolError& a, const ToolError& b) { return a.m_kind == b.m_kind; }

private:
    Kind m_kind;
};

} // namespace quillbrook
