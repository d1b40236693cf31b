/*
 * Splits a decoding failure in two: the decoder's message goes to the log, shortened, while the
 * caller gets an exception whose fixed sentence names only the provider. undecodableAnswer returns
 * that exception instead of throwing it, so the throw is left to the caller.
 */
#include "core/transport/UndecodableAnswer.h"

#include "core/log/Log.h"
#include "core/transport/RequestSummary.h"

namespace quillbrook {
namespace undecodable_answer_detail {

// The decoder's detail can quote the body; a few hundred bytes say enough in a log.
constexpr std::size_t kMaxDetailBytes = 300;

} // namespace undecodable_answer_detail

// sentence is static, so it can run for the base class before m_provider exists.
UndecodableAnswer::UndecodableAnswer(std::string_view provider)
    : DecodingError(sentence(provider)), m_provider(provider) {}

std::string UndecodableAnswer::sentence(std::string_view provider) {
    return std::string(provider) +
           " returned an answer that could not be read. Previously fetched data is unchanged.";
}

UndecodableAnswer undecodableAnswer(std::string_view provider, const HttpRequest& request,
                                    const DecodingError& detail) {
    std::string reason = detail.what();
    // The limit counts bytes: a message of 1000 keeps its first 300.
    if (reason.size() > undecodable_answer_detail::kMaxDetailBytes)
        reason.resize(undecodable_answer_detail::kMaxDetailBytes);
    logWarning(LogArea::transport, std::string(provider) + " answer to " + requestSummary(request) +
                                       " could not be decoded: " + reason);
    return UndecodableAnswer(provider);
}

} // namespace quillbrook
