/*
 * Maps the kind of a ToolError to its fixed sentence. The sentences are string literals, so the
 * returned pointer outlives the error object and what() can pass it on without allocating.
 */
#include "core/tools/ToolError.h"

namespace quillbrook {

const char* ToolError::errorDescription() const noexcept {
    switch (m_kind) {
    case Kind::invalidBase64:
        return "Enter valid Base64 containing UTF-8 text.";
    case Kind::invalidTimestamp:
        return "Enter Unix seconds or milliseconds, between years 0001 and 9999.";
    case Kind::tooLarge:
        return "Keep the input under 1 MB.";
    case Kind::invalidURLEncoding:
        return "This text is not valid percent-encoding.";
    case Kind::invalidJWT:
        return "Enter a JWT with three dot-separated parts whose header and payload are JSON.";
    case Kind::invalidDate:
        return "Enter an ISO 8601 date such as 2026-09-17T10:00:00Z.";
    case Kind::invalidNumber:
        return "Enter a non-negative whole number: 255, 0xff, 0b1111 or 0o17.";
    case Kind::numberTooLarge:
        return "This number is too large: the largest is 9223372036854775807 (0x7fffffffffffffff).";
    case Kind::resultTooLarge:
        return "The result would be over 4 MB, so it is not shown.";
    }
    // Reached only for a value outside the enumerators. With no default label, compilers can warn
    // about a new kind that lacks a case.
    return "";
}

} // namespace quillbrook
