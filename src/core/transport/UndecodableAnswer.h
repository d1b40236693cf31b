#pragma once

#include "core/json/StrictJson.h"
#include "core/transport/HttpRequest.h"

#include <string>
#include <string_view>

namespace quillbrook {

// A provider's answer whose body is not what the provider documents. Its sentence names the
// provider in plain words; the decoder's own detail goes to the log, never to the user.
// It is a DecodingError, so callers that treat any undecodable body alike still catch it.
class UndecodableAnswer : public DecodingError {
public:
    // `provider` as users know it: "GitHub", "Vercel", "Stripe", "Linear".
    explicit UndecodableAnswer(std::string_view provider);

    const std::string& provider() const { return m_provider; }

    // "GitHub returned an answer that could not be read. Previously fetched data is unchanged."
    static std::string sentence(std::string_view provider);

private:
    std::string m_provider;
};

// Logs why the answer to `request` could not be decoded (the decoder's detail, the request's
// method and address without query) and returns the error to throw in its place.
UndecodableAnswer undecodableAnswer(std::string_view provider, const HttpRequest& request,
                                    const DecodingError& detail);

} // namespace quillbrook
