#pragma once

#include "core/transport/HttpRequest.h"

#include <string>

namespace quillbrook {

// What logs may say about a request: its method and its address without query or fragment
// ("GET https://api.github.com/repos/acme/site/pulls"). Never a header, a query value or the
// body, so no key or token can reach a log through it.
std::string requestSummary(const HttpRequest& request);

} // namespace quillbrook
