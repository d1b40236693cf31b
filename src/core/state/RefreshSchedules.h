#pragma once

#include "core/base/Uuid.h"
#include "core/state/RefreshSchedule.h"

#include <nlohmann/json_fwd.hpp>

#include <map>

namespace quillbrook {

// One provider's schedules of every project, by project identifier.
using RefreshSchedules = std::map<Uuid, RefreshSchedule>;

// A JSON object keyed by each identifier's upper-case text.
nlohmann::json refreshSchedulesToJson(const RefreshSchedules& schedules);

// Reads identifiers in either case. Throws DecodingError when the value is not an object, a key is
// not an identifier or a schedule does not decode: the whole table is then unreadable.
RefreshSchedules refreshSchedulesFromJson(const nlohmann::json& value);

} // namespace quillbrook
