/*
 * Keeps header fields in a plain vector and finds them by a linear scan that ignores ASCII case,
 * so order and duplicates last until set or remove touches their name. The member functions store
 * what they are given; isValidHeaderName and isSafeHeaderValue are separate checks for callers to
 * run.
 */
#include "core/transport/HttpHeaders.h"

#include <algorithm>

namespace quillbrook {

namespace http_headers_detail {

// Unlike std::tolower this does not depend on the locale, and bytes outside A to Z come back
// unchanged.
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isTokenCharacter(unsigned char c) {
    if (c >= '0' && c <= '9')
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    static constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return kSymbols.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace http_headers_detail

bool headerNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (http_headers_detail::asciiLower(a[i]) != http_headers_detail::asciiLower(b[i]))
            return false;
    }
    return true;
}

bool isSafeHeaderValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool isValidHeaderName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return http_headers_detail::isTokenCharacter(static_cast<unsigned char>(c));
    });
}

HttpHeaders::HttpHeaders(std::initializer_list<Field> fields) : m_fields(fields) {}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const auto& field : m_fields) {
        if (headerNameEquals(field.first, name))
            return field.second;
    }
    return std::nullopt;
}

bool HttpHeaders::contains(std::string_view name) const {
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [&](const Field& field) { return headerNameEquals(field.first, name); });
}

void HttpHeaders::set(std::string_view name, std::string value) {
    auto first = std::find_if(m_fields.begin(), m_fields.end(),
                              [&](const Field& field) { return headerNameEquals(field.first, name); });
    if (first == m_fields.end()) {
        m_fields.emplace_back(std::string(name), std::move(value));
        return;
    }
    first->second = std::move(value);
    // Erasing moves the elements, so the place of the kept field is held as an index. The
    // predicate sees only the field, hence the counter, captured by reference so that copies of
    // the predicate share it. With matches at 1 and 3, field 1 stays and field 3 goes.
    const auto firstIndex = static_cast<std::size_t>(first - m_fields.begin());
    std::size_t index = 0;
    std::erase_if(m_fields, [&](const Field& field) {
        return index++ > firstIndex && headerNameEquals(field.first, name);
    });
}

void HttpHeaders::add(std::string name, std::string value) {
    m_fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::remove(std::string_view name) {
    std::erase_if(m_fields, [&](const Field& field) { return headerNameEquals(field.first, name); });
}

} // namespace quillbrook
