/*
 * Wires a client to one ConditionalTransport and forwards calls to it. The clock must be
 * initialised before the transport, which is built from m_clock; the member order in the header
 * sees to that.
 */
#include "core/transport/TransportClient.h"

#include "core/transport/ProviderSession.h"

namespace quillbrook {

TransportClient::TransportClient(std::shared_ptr<HttpSession> session, Clock clock)
    : m_clock(clockOrSystem(std::move(clock))),
      m_transport(std::make_shared<ConditionalTransport>(
          session ? std::move(session) : ProviderSession::make(), m_clock)) {}

void TransportClient::clearCache() const {
    m_transport->clearCache();
}

std::optional<Date> TransportClient::bearerRetryDate(const std::optional<std::string>& value) const {
    if (!value || value->empty())
        return m_transport->retryDate(std::nullopt);
    return m_transport->retryDate("Bearer " + *value);
}

} // namespace quillbrook
