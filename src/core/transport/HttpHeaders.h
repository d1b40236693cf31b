#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {

// HTTP header fields in the order they were added or received. Names are compared without
// regard to ASCII case, as HTTP prescribes; values are kept byte for byte.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields);

    // The value of the first field with this name, or nothing.
    std::optional<std::string> value(std::string_view name) const;
    bool contains(std::string_view name) const;

    // Replaces every field of that name by one field at the place of the first (or at the end).
    void set(std::string_view name, std::string value);
    // Appends a field, keeping any earlier field of the same name.
    void add(std::string name, std::string value);
    void remove(std::string_view name);

    const std::vector<Field>& fields() const { return m_fields; }
    bool empty() const { return m_fields.empty(); }
    std::size_t size() const { return m_fields.size(); }

    friend bool operator==(const HttpHeaders&, const HttpHeaders&) = default;

private:
    std::vector<Field> m_fields;
};

// ASCII case-insensitive equality, for header names.
bool headerNameEquals(std::string_view a, std::string_view b);

// True when the text may stand as a header value: no control character (CR, LF, NUL, tab
// or any other byte below 0x20, nor DEL). Clients check keys with it before building a
// request so they can report a bad key; the transport refuses such requests as well.
bool isSafeHeaderValue(std::string_view value);

// True when the text is a non-empty HTTP token (the characters a field name may use).
bool isValidHeaderName(std::string_view name);

} // namespace quillbrook
