/*
 * Escapes and unescapes URL text, builds query strings and splits absolute URLs with libcurl's
 * parser. parseUrl filters the raw characters first, then copies each piece out of the curl
 * handle, so the returned parts own their text. Host comparison works on lower-cased copies and
 * needs no parsing.
 */
#include "core/base/Url.h"

#include "core/base/Hex.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace quillbrook {

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // The unsigned value matters: passing a negative char to std::isalnum is undefined. Other
        // bytes are escaped one by one, so "é" in UTF-8 becomes "%C3%A9".
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text; a trailing "%4" gives -1 and fails the whole
        // decoding. "%2F" gives 2 << 4 | 15 = 47, a slash.
        const int high = i + 2 < text.size() ? hexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded.push_back(static_cast<char>(high << 4 | low));
        i += 2;
    }
    return decoded;
}

std::string queryString(const QueryItems& items) {
    std::string out;
    for (const auto& [name, value] : items) {
        // Even a pair with an empty name and value adds "=", so `out` is empty only before the
        // first pair.
        if (!out.empty())
            out.push_back('&');
        out += percentEncode(name);
        out.push_back('=');
        out += percentEncode(value);
    }
    return out;
}

namespace url_detail {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// An absent piece and a failed lookup both give an empty string. libcurl allocates `value`, so it
// is copied and then released with curl_free.
std::string part(CURLU* url, CURLUPart which) {
    char* value = nullptr;
    if (curl_url_get(url, which, &value, 0) != CURLUE_OK || value == nullptr)
        return {};
    std::string out(value);
    curl_free(value);
    return out;
}

} // namespace url_detail

std::optional<UrlParts> parseUrl(std::string_view url) {
    using namespace url_detail;
    // Control characters and spaces never belong in a link we open.
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // This also refuses a NUL byte, at which the C string given to libcurl would end early.
        if (c <= 0x20 || c == 0x7F)
            return std::nullopt;
    }
    std::unique_ptr<CURLU, CurlUrlDeleter> handle(curl_url());
    if (!handle)
        return std::nullopt;
    const std::string text(url);
    // The flag admits schemes libcurl cannot transfer, so callers that need a certain scheme must
    // test `scheme` themselves, as LinkPolicy::check does.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    parts.scheme = lower(part(handle.get(), CURLUPART_SCHEME));
    parts.user = part(handle.get(), CURLUPART_USER);
    parts.password = part(handle.get(), CURLUPART_PASSWORD);
    parts.host = lower(part(handle.get(), CURLUPART_HOST));
    parts.port = part(handle.get(), CURLUPART_PORT);
    parts.path = part(handle.get(), CURLUPART_PATH);
    parts.query = part(handle.get(), CURLUPART_QUERY);
    parts.fragment = part(handle.get(), CURLUPART_FRAGMENT);
    if (parts.scheme.empty() || parts.host.empty())
        return std::nullopt;
    return parts;
}

bool hostIsOrUnder(std::string_view host, std::string_view domain) {
    const std::string h = url_detail::lower(std::string(host));
    const std::string d = url_detail::lower(std::string(domain));
    if (h == d)
        return true;
    // The dot before the suffix keeps "notgithub.com" from counting as under "github.com"; the
    // size test requires at least one character before that dot.
    return h.size() > d.size() + 1 && h.compare(h.size() - d.size(), d.size(), d) == 0 &&
           h[h.size() - d.size() - 1] == '.';
}

} // namespace quillbrook
