#pragma once

#include "core/transport/HttpSession.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook::fuzz {

// An HttpSession that answers from a fuzzer's input, so a client reads the fuzzed bytes as if a
// provider had sent them. The input is cut into answers at every kAnswerSeparator; each request
// takes the next answer, and a request after the last one fails as a lost connection. Like the
// real session, it refuses a request with an unsafe header name or value before answering.
//
// An answer is a body with status 200, unless it starts with a head: "HTTP <status>" and header
// lines "Name: value" up to an empty line, then the body. Every line ends with "\n".
class ReplaySession : public HttpSession {
public:
    static constexpr std::string_view kAnswerSeparator = "\n--answer--\n";

    explicit ReplaySession(std::string_view input);

    HttpResponse send(const HttpRequest& request, const CancellationToken& cancellation) override;

    // One answer as ReplaySession reads it.
    static HttpResponse parseAnswer(std::string_view answer);

    // Every answer of the input, and how many requests have taken one so far.
    const std::vector<std::string>& answers() const { return m_answers; }
    std::size_t answersTaken() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_answers;
    std::size_t m_next = 0;
};

} // namespace quillbrook::fuzz
