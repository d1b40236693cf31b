/*
 * Lets client code run without a network by serving scripted answers. The enqueue methods fill one
 * general queue and one queue per exact URL; send() records the request, takes its answer, runs
 * the hook and then returns or throws. One mutex guards the queues, the record and the hook, so
 * tests may queue or inspect from other threads. Answers must be queued before the request that
 * needs them.
 */
#include "support/FakeHttpSession.h"

#include <stdexcept>

namespace quillbrook::test {

void FakeHttpSession::enqueue(HttpResponse response) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(Answer{std::move(response), nullptr});
}

// Takes no lock itself: the overload it calls locks m_mutex, which is not recursive.
void FakeHttpSession::enqueue(int status, HttpHeaders headers, std::string body) {
    enqueue(HttpResponse{status, std::move(headers), std::move(body)});
}

void FakeHttpSession::enqueueError(std::exception_ptr error) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(Answer{{}, std::move(error)});
}

void FakeHttpSession::enqueueError(TransportError::Kind kind) {
    enqueueError(std::make_exception_ptr(TransportError(kind)));
}

void FakeHttpSession::enqueueFor(const std::string& url, HttpResponse response) {
    std::lock_guard lock(m_mutex);
    m_answersByUrl[url].push_back(Answer{std::move(response), nullptr});
}

void FakeHttpSession::enqueueErrorFor(const std::string& url, std::exception_ptr error) {
    std::lock_guard lock(m_mutex);
    m_answersByUrl[url].push_back(Answer{{}, std::move(error)});
}

void FakeHttpSession::setOnSend(std::function<void(const HttpRequest&, const CancellationToken&)> hook) {
    std::lock_guard lock(m_mutex);
    m_onSend = std::move(hook);
}

std::vector<HttpRequest> FakeHttpSession::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::size_t FakeHttpSession::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

// Returns a copy, so the result stays valid when later requests grow the list.
HttpRequest FakeHttpSession::lastRequest() const {
    std::lock_guard lock(m_mutex);
    if (m_requests.empty())
        throw std::logic_error("FakeHttpSession: no request was sent");
    return m_requests.back();
}

std::size_t FakeHttpSession::pendingAnswers() const {
    std::lock_guard lock(m_mutex);
    std::size_t count = m_answers.size();
    for (const auto& [url, answers] : m_answersByUrl)
        count += answers.size();
    return count;
}

HttpResponse FakeHttpSession::send(const HttpRequest& request, const CancellationToken& cancellation) {
    Answer answer;
    std::function<void(const HttpRequest&, const CancellationToken&)> hook;
    {
        std::lock_guard lock(m_mutex);
        // Recorded before an answer is looked for, so a request that fails for want of one still
        // counts.
        m_requests.push_back(request);
        auto byUrl = m_answersByUrl.find(request.url);
        // A drained URL keeps its empty queue in the map, hence the second test; such a request
        // falls back to the general queue.
        if (byUrl != m_answersByUrl.end() && !byUrl->second.empty()) {
            answer = std::move(byUrl->second.front());
            byUrl->second.pop_front();
        } else if (!m_answers.empty()) {
            answer = std::move(m_answers.front());
            m_answers.pop_front();
        } else {
            throw std::logic_error("FakeHttpSession: no answer queued for " + request.method + " " +
                                   request.url);
        }
        hook = m_onSend;
    }
    // Runs with the lock released so that the hook can call this object again. The answer is
    // already taken: with A and B queued, a request sent from the hook gets B and the outer one
    // still gets A.
    if (hook)
        hook(request, cancellation);
    if (answer.error)
        std::rethrow_exception(answer.error);
    return answer.response;
}

} // namespace quillbrook::test
