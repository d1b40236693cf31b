/*
 * Cuts the fuzzed input into answers once, in the constructor, and hands them out one per request.
 * send checks cancellation and the request's headers before it takes an answer, so a refused
 * request uses none up. The index of the next answer is shared between threads and guarded by the
 * mutex; the answers themselves do not change after construction. Parsing works on a copy, outside
 * the lock.
 */
#include "support/ReplaySession.h"

#include "core/transport/HttpHeaders.h"
#include "core/transport/TransportError.h"

#include <charconv>

namespace quillbrook::fuzz {

namespace {

constexpr std::string_view kHead = "HTTP ";

// The next line of `text` without its "\n"; the rest stays in `text`.
std::string_view takeLine(std::string_view& text) {
    // Without a line feed, substr with npos takes all that is left and the text becomes empty,
    // which ends the header loop in parseAnswer.
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

} // namespace

ReplaySession::ReplaySession(std::string_view input) {
    while (true) {
        const std::size_t cut = input.find(kAnswerSeparator);
        // There is one answer more than there are separators, so an empty input still gives one
        // answer: status 200 with an empty body.
        m_answers.emplace_back(input.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        input.remove_prefix(cut + kAnswerSeparator.size());
    }
}

HttpResponse ReplaySession::parseAnswer(std::string_view answer) {
    HttpResponse response;
    response.status = 200;
    if (!answer.starts_with(kHead)) {
        response.body = std::string(answer);
        return response;
    }
    std::string_view rest = answer;
    const std::string_view statusLine = takeLine(rest).substr(kHead.size());
    // from_chars leaves the 0 in place when no number follows the head or it does not fit an int,
    // and it stops at the first non-digit: "HTTP 304 x" gives 304.
    int status = 0;
    std::from_chars(statusLine.data(), statusLine.data() + statusLine.size(), status);
    response.status = status;
    while (!rest.empty()) {
        const std::string_view line = takeLine(rest);
        if (line.empty())
            break;
        // A line without a colon becomes a header whose name is the whole line and whose value is
        // empty.
        const std::size_t colon = line.find(':');
        std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        while (value.starts_with(' '))
            value.remove_prefix(1);
        response.headers.add(std::string(line.substr(0, colon)), std::string(value));
    }
    response.body = std::string(rest);
    return response;
}

std::size_t ReplaySession::answersTaken() const {
    std::lock_guard lock(m_mutex);
    return m_next;
}

HttpResponse ReplaySession::send(const HttpRequest& request, const CancellationToken& cancellation) {
    cancellation.throwIfCancelled();
    for (const auto& [name, value] : request.headers.fields()) {
        if (!isValidHeaderName(name) || !isSafeHeaderValue(value))
            throw TransportError(TransportError::Kind::unsafeHeader);
    }
    std::string answer;
    {
        std::lock_guard lock(m_mutex);
        if (m_next >= m_answers.size())
            throw TransportError(TransportError::Kind::networkConnectionLost);
        answer = m_answers[m_next++];
    }
    return parseAnswer(answer);
}

} // namespace quillbrook::fuzz
