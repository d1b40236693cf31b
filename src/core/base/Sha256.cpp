/*
 * Hashes the bytes in one OpenSSL call and writes the digest as hexadecimal text, throwing when
 * the call fails.
 */
#include "core/base/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace quillbrook {

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available.");
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: byte 0xA5 is written "a5".
        text.push_back(kHexDigits[digest[i] >> 4]);
        text.push_back(kHexDigits[digest[i] & 0x0F]);
    }
    return text;
}

} // namespace quillbrook
