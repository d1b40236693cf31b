#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// Every run of characters between white space with its first character in title case and the
// others in lower case, by the simple case mappings (no locale): "ACTIVE HEALTHY" becomes
// "Active Healthy", "waiting_for_resource" becomes "Waiting_for_resource". White space stays as
// it is; malformed bytes become U+FFFD.
std::string capitalizedWords(std::string_view utf8);

} // namespace quillbrook
