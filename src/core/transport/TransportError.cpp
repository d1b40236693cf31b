/*
 * Maps each failure kind to a fixed string literal, so what() can return it without allocating or
 * throwing. The detail text takes no part in that sentence and is reachable only through detail().
 */
#include "core/transport/TransportError.h"

namespace quillbrook {

TransportError::TransportError(Kind kind, std::string detail) : m_kind(kind), m_detail(std::move(detail)) {}

const char* TransportError::what() const noexcept {
    return sentence(m_kind);
}

const char* TransportError::sentence(Kind kind) {
    // With no default label, compilers that check switches over enums can point out a new kind
    // that has no sentence. Kind::other leaves the switch, so it shares the general sentence below
    // with any value outside the enum.
    switch (kind) {
    case Kind::badUrl:
        return "The request could not be sent: its address is not valid.";
    case Kind::unsupportedUrl:
        return "The request was refused: only secure (https) addresses are allowed.";
    case Kind::unsafeHeader:
        return "The request was refused: a header contains a line break or control character.";
    case Kind::badServerResponse:
        return "The server returned an answer that could not be used.";
    case Kind::responseTooLarge:
        return "The server's answer was too large to read.";
    case Kind::timedOut:
        return "The request timed out.";
    case Kind::cannotFindHost:
        return "A server with the specified hostname could not be found.";
    case Kind::cannotConnectToHost:
        return "Could not connect to the server.";
    case Kind::networkConnectionLost:
        return "The network connection was lost.";
    case Kind::secureConnectionFailed:
        return "A secure connection to the server could not be made.";
    case Kind::other:
        break;
    }
    return "The request could not be completed.";
}

} // namespace quillbrook
