/*
 * Picks CurlSession with its default options as the implementation behind the HttpSession
 * interface.
 */
#include "core/transport/ProviderSession.h"

#include "core/transport/CurlSession.h"

namespace quillbrook {

std::shared_ptr<HttpSession> ProviderSession::make() {
    return std::make_shared<CurlSession>();
}

} // namespace quillbrook
