#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quillbrook {

// How a disconnection ends, told once it has: none when the connection is gone, else the sentence
// of why it stays (the keyring kept the key, or did not answer).
using DisconnectionDone = std::function<void(const std::optional<std::string>& failure)>;

} // namespace quillbrook
