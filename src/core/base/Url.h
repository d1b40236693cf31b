#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), so the
// result is safe as one path segment or one query name or value.
std::string percentEncode(std::string_view text);

// Decodes every "%XX" escape (either case of hexadecimal digits); nothing when a "%" is not
// followed by two hexadecimal digits. Other characters, "+" included, stay as they are.
std::optional<std::string> percentDecode(std::string_view text);

// "name=value&name=value" in the given order, each side percent-encoded.
using QueryItems = std::vector<std::pair<std::string, std::string>>;
std::string queryString(const QueryItems& items);

// The pieces of an absolute URL. Scheme and host are lower-cased; absent pieces are empty.
struct UrlParts {
    std::string scheme;
    std::string user;
    std::string password;
    std::string host;
    std::string port;
    std::string path;
    std::string query;
    std::string fragment;
};

// Parses an absolute URL; nothing when it is not one.
std::optional<UrlParts> parseUrl(std::string_view url);

// True when `host` equals `domain` or is a subdomain of it (ASCII, case-insensitive).
bool hostIsOrUnder(std::string_view host, std::string_view domain);

} // namespace quillbrook
