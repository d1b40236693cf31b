#pragma once

#include "core/transport/HttpHeaders.h"

#include <string>

namespace quillbrook {

// One HTTP answer: status, header fields in the order received, and the body bytes.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;
};

} // namespace quillbrook
