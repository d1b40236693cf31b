#pragma once

#include <string>

namespace quillbrook {

// Where Spotify covers may come from: the scheme and the exact authority (host, and a port only
// when one is named here). The product's value is https on Spotify's image server with no port;
// loopback tests name a plain-http server on 127.0.0.1 and its port.
struct ArtworkHost {
    std::string scheme = "https";
    std::string host = "i.scdn.co";
    std::string port;

    static ArtworkHost spotify() { return {}; }
    // "host" or "host:port".
    std::string authority() const { return port.empty() ? host : host + ":" + port; }
};

} // namespace quillbrook
