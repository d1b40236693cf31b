#pragma once

#include <string>

namespace quillbrook {

// One release the update feed announces: its dotted version number ("1.2.0") and the https page
// that tells the user how to get it.
struct UpdateRelease {
    std::string version;
    std::string url;

    bool operator==(const UpdateRelease&) const = default;
};

} // namespace quillbrook
