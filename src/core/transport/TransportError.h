#pragma once

#include <exception>
#include <string>

namespace quillbrook {

// A request that did not produce an HTTP answer the caller can use: it could not be sent,
// the connection failed or timed out, or the answer was not usable. HTTP statuses are never
// reported through this error; they reach the caller as ordinary answers.
class TransportError : public std::exception {
public:
    enum class Kind {
        badUrl,            // no URL, a malformed one, or a method the operation does not take
        unsupportedUrl,    // a scheme other than https (or a non-loopback http URL in tests)
        unsafeHeader,      // a header name or value with a control character or line break
        badServerResponse, // not an HTTP answer, or a 304 with nothing stored to replay
        responseTooLarge,  // the answer's body passed the session's size limit
        timedOut,
        cannotFindHost,
        cannotConnectToHost,
        networkConnectionLost,
        secureConnectionFailed, // TLS handshake or certificate verification failed
        other,
    };

    // `detail` is the HTTP library's own message, kept for logs; it never carries a header value.
    explicit TransportError(Kind kind, std::string detail = {});

    Kind kind() const { return m_kind; }
    const std::string& detail() const { return m_detail; }
    // The fixed sentence of the kind.
    const char* what() const noexcept override;

    static const char* sentence(Kind kind);

private:
    Kind m_kind;
    std::string m_detail;
};

} // namespace quillbrook
