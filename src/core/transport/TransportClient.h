#pragma once

#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/transport/ConditionalTransport.h"
#include "core/transport/HttpSession.h"

#include <memory>
#include <optional>
#include <string>

namespace quillbrook {

// What every provider client built on the conditional transport shares: its own transport
// over the given session, or over a new one from ProviderSession::make() when none is given,
// and one clock that both the client (snapshot stamps) and its transport (pauses, poll
// intervals) read; the system clock when none is given.
// Copies share the transport, so a client can be copied and used from several threads.
class TransportClient {
public:
    explicit TransportClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {});

    // Empties the stored answers; requests under way end with CancelledError. Pauses stay.
    void clearCache() const;

protected:
    ConditionalTransport& transport() const { return *m_transport; }
    // The present moment on the client's clock.
    Date now() const { return m_clock(); }

    // The retry date of "Bearer " + value, or of the uncredentialed requests when the value
    // is absent or empty.
    std::optional<Date> bearerRetryDate(const std::optional<std::string>& value) const;

private:
    Clock m_clock;
    std::shared_ptr<ConditionalTransport> m_transport;
};

} // namespace quillbrook
