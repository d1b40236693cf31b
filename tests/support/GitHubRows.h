#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>

namespace quillbrook::test {

// A JSON list of `count` repositories as GitHub lists them, named prefix0, prefix1, …
nlohmann::json repositoryRows(const std::string& prefix, std::size_t count);

} // namespace quillbrook::test
