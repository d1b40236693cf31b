#pragma once

#include "core/transport/HttpSession.h"
#include "core/transport/TransportError.h"

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillbrook::test {

// An HttpSession for client tests: records every request it is given (method, URL, headers,
// body, exactly as sent) and replays queued answers in order. An answer is either a response
// or an exception to throw (a TransportError, CancelledError, …).
//
// Answers queued for an exact URL are used first for that URL; the others serve any request
// in order. A request with no answer left throws std::logic_error naming it, so the test fails.
class FakeHttpSession : public HttpSession {
public:
    struct Answer {
        HttpResponse response;
        std::exception_ptr error; // thrown instead of answering when set
    };

    // Answers for any request, in order.
    void enqueue(HttpResponse response);
    void enqueue(int status, HttpHeaders headers = {}, std::string body = {});
    void enqueueError(std::exception_ptr error);
    void enqueueError(TransportError::Kind kind);

    // Answers for one exact URL, in order.
    void enqueueFor(const std::string& url, HttpResponse response);
    void enqueueErrorFor(const std::string& url, std::exception_ptr error);

    // Runs while a request is "on the network": after it was recorded, before it is answered.
    // Lets a test cancel, clear a cache or start another request mid-flight.
    void setOnSend(std::function<void(const HttpRequest&, const CancellationToken&)> hook);

    std::vector<HttpRequest> requests() const;
    std::size_t requestCount() const;
    // The last request sent; throws std::logic_error when none was.
    HttpRequest lastRequest() const;
    std::size_t pendingAnswers() const;

    HttpResponse send(const HttpRequest& request, const CancellationToken& cancellation) override;

private:
    mutable std::mutex m_mutex;
    std::vector<HttpRequest> m_requests;
    std::deque<Answer> m_answers;
    std::map<std::string, std::deque<Answer>> m_answersByUrl;
    std::function<void(const HttpRequest&, const CancellationToken&)> m_onSend;
};

} // namespace quillbrook::test
