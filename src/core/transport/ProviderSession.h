#pragma once

#include "core/transport/HttpSession.h"

#include <memory>

namespace quillbrook {

// Builds the HTTP session of one provider client. Every call gives a new session; nothing is
// shared between the sessions it makes.
class ProviderSession {
public:
    ProviderSession() = delete;
    static std::shared_ptr<HttpSession> make();
};

} // namespace quillbrook
