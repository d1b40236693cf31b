#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The one rule for links taken from provider data before anything opens them: https as written
// (lower case), the host as written is the provider's domain or, where allowed, one under it, and
// no user, password or port. Scheme and host are compared as written because the URL parser
// lower-cases both.
struct LinkPolicy {
    // The provider's web host ("github.com", "vercel.com", "sentry.io", …).
    std::string_view domain;
    // Whether hosts under `domain` ("acme.sentry.io") count too.
    bool subdomains = false;

    // The link when it passes, else none.
    std::optional<std::string> check(std::string_view link) const;
    bool allows(std::string_view link) const { return check(link).has_value(); }
};

} // namespace quillbrook
