#pragma once

#include "core/transport/HttpHeaders.h"

#include <string>

namespace quillbrook {

// One request as a provider client builds it.
struct HttpRequest {
    std::string method = "GET";
    // Absolute URL, query included; empty means the request has no URL.
    std::string url;
    HttpHeaders headers;
    std::string body;
};

} // namespace quillbrook
