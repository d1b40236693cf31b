/*
 * Turns one focus record into a JSON object and back, carrying the finish date as a number of
 * seconds; decoding checks for an object before it reads the keys.
 */
#include "core/state/FocusRecord.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

nlohmann::json FocusRecord::toJson() const {
    return nlohmann::json{{"finishedAt", referenceSeconds(finishedAt)}, {"minutes", minutes}};
}

FocusRecord FocusRecord::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "focus record");
    return FocusRecord{dateFromReferenceSeconds(json::requireNumber(value, "finishedAt")),
                       json::requireInt(value, "minutes")};
}

} // namespace quillbrook
