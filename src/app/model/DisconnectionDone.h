#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quillbrook {

// How a disconnection ends, told once it has: none when the connection is gone, else the sentence
// of why it stays (the keyring kept the key, or did not answer). A keyring that did not answer
// may remove the key once it resumes: then it is told a second time, with none.
using DisconnectionDone = std::function<void(const std::optional<std::string>& failure)>;

} // namespace quillbrook
