// URLs: percent-encoding round trips, query strings and the URL parser on any bytes.
#include "core/base/Url.h"
#include "support/Fields.h"
#include "support/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

namespace {

// Accepts the unreserved characters of RFC 3986 and the percent sign that opens an escape; the hex
// digits of an escape pass as letters and digits. Spelling out the ranges keeps the locale out of
// it, and bytes above 127 fail.
bool isUnreservedOrEscape(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '%';
}

bool hasNo(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string encoded = percentEncode(input);
    for (char c : encoded)
        fuzz::check(isUnreservedOrEscape(c), "percent-encoding left a reserved character");
    // An empty optional never equals a string, so a decode that fails is caught here as well as
    // one that gives other text.
    fuzz::check(percentDecode(encoded) == std::string(input), "percent-encoding does not decode back");
    // Raw input may hold a broken escape, and then there is nothing to compare. Otherwise an
    // escape such as "%41" shrinks from three bytes to one.
    if (const auto decoded = percentDecode(input))
        fuzz::check(decoded->size() <= input.size(), "percent-decoding made the text longer");

    const auto parts = fuzz::fields(input, 3);
    const std::string query = queryString({{std::string(parts[0]), std::string(parts[1])}, {"q", std::string(parts[2])}});
    // "&" and "=" are not in the list because the query itself needs them between and inside its
    // pairs.
    fuzz::check(hasNo(query, "#? \r\n"), "a query string holds a character that ends or breaks it");

    if (const auto url = parseUrl(input)) {
        fuzz::check(!url->scheme.empty(), "an absolute URL without a scheme");
        for (char c : url->scheme + url->host)
            fuzz::check(!(c >= 'A' && c <= 'Z'), "a scheme or host that is not lower-cased");
        fuzz::check(hasNo(url->host, "/?#@"), "a host holds a delimiter");
        // The colon is barred here but not in the host, since an IPv6 address contains colons.
        fuzz::check(hasNo(url->port, "/?#@:"), "a port holds a delimiter");
        fuzz::check(hasNo(url->path, "?#"), "a path holds a query or fragment");
        fuzz::check(hasNo(url->query, "#"), "a query holds a fragment");
        // A host is under itself, and under nothing its own name does not end with.
        if (!url->host.empty()) {
            fuzz::check(hostIsOrUnder(url->host, url->host), "a host is not under itself");
            // The longer name has one character more than the host, so it can't be its ending:
            // "a.io" is not under "xa.io".
            fuzz::check(!hostIsOrUnder(url->host, "x" + url->host), "a host is under a longer name");
        }
    }
    // Two unrelated texts have no known answer, so this call just has to return without crashing.
    hostIsOrUnder(parts[0], parts[1]);
    return 0;
}
