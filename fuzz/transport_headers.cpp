// The conditional transport reading fuzzed answer heads: rate-limit resets, Retry-After, poll
// intervals and ETags, over a run of requests of one URL. The pause rule only ever asks to wait
// until a later moment, the whole-number reader takes one sign at most, a 304 replays exactly
// the body stored with the last ETag, and no ETag an answer carries makes later reads fail.
#include "core/transport/ConditionalTransport.h"
#include "core/transport/HttpDate.h"
#include "support/FuzzChecks.h"
#include "support/ReplaySession.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

namespace {

void checkHeaderReaders(const HttpResponse& response, Date at) {
    for (const auto& [name, value] : response.headers.fields()) {
        if (const auto number = parseWholeNumber(value)) {
            std::string_view digits = value;
            if (digits.starts_with('+') || digits.starts_with('-'))
                digits.remove_prefix(1);
            fuzz::check(!digits.starts_with('+') && !digits.starts_with('-'), "a whole number with two signs reads");
        }
        if (const auto date = parseHttpDate(value))
            fuzz::check(std::isfinite(unixSeconds(*date)), "an HTTP date reads as no moment");
    }
    if (const auto deadline = ConditionalTransport::retryDeadline(response, at))
        fuzz::check(*deadline > at && std::isfinite(unixSeconds(*deadline)), "a pause ends before it starts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto session = std::make_shared<fuzz::ReplaySession>(input);
    for (const std::string& answer : session->answers())
        checkHeaderReaders(fuzz::ReplaySession::parseAnswer(answer), fuzz::fuzzNow());

    Date now = fuzz::fuzzNow();
    ConditionalTransport transport(session, [&] { return now; });
    HttpRequest request;
    request.url = "https://api.example.com/v1/items";
    request.headers.set("Authorization", "Bearer fuzz");

    // What the transport must have stored: the body of the last 200 with an ETag.
    std::optional<std::string> stored;
    for (std::size_t attempt = 0; attempt < session->answers().size() + 2; ++attempt) {
        const std::size_t taken = session->answersTaken();
        std::optional<HttpResponse> response;
        fuzz::expectDocumentedErrors([&] {
            try {
                response = transport.data(request, {});
            } catch (const TransportError& error) {
                // The request itself is safe: only a stored ETag sent back could make it unsafe.
                fuzz::check(error.kind() != TransportError::Kind::unsafeHeader, "a stored ETag makes later reads unsafe");
                throw;
            }
        });
        const bool sent = session->answersTaken() > taken;
        if (sent) {
            const HttpResponse answer = fuzz::ReplaySession::parseAnswer(session->answers()[taken]);
            if (answer.status == 304) {
                fuzz::check(!response || (stored && response->body == *stored), "a 304 replays something else");
            } else if (answer.status >= 100 && answer.status <= 599) {
                const auto etag = answer.headers.value("ETag");
                stored.reset();
                if (answer.status == 200 && etag && !etag->empty() &&
                    answer.body.size() <= ConditionalTransport::kMaxCachedBodyBytes)
                    stored = answer.body;
            }
        }
        if (const auto retry = transport.retryDate(std::string("Bearer fuzz")))
            fuzz::check(*retry > now, "a pending pause lies in the past");
        now += Seconds(61.0);
    }
    // Requests of any method go through the pause rule alone.
    request.method = "POST";
    fuzz::expectDocumentedErrors([&] { transport.perform(request, {}); });
    return 0;
}
