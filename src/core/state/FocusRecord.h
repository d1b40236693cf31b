#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace quillbrook {

// One completed focus session.
struct FocusRecord {
    Date finishedAt;
    std::int64_t minutes = 0;

    // {"finishedAt": seconds since 2001-01-01, "minutes": whole number}.
    nlohmann::json toJson() const;
    // Throws DecodingError for a missing key or a wrong type.
    static FocusRecord fromJson(const nlohmann::json& value);

    friend bool operator==(const FocusRecord&, const FocusRecord&) = default;
};

} // namespace quillbrook
