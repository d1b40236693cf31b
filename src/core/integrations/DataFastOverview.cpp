#include "core/integrations/DataFastOverview.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

DataFastOverview DataFastOverview::fromJson(const nlohmann::json& object) {
    json::requireObject(object, "overview");
    DataFastOverview overview;
    overview.visitors = json::optionalInt(object, "visitors").value_or(0);
    overview.pageviews = json::optionalInt(object, "pageviews").value_or(0);
    overview.sessions = json::optionalInt(object, "sessions").value_or(0);
    overview.revenue = json::optionalNumber(object, "revenue").value_or(0);
    overview.payments = json::optionalInt(object, "payments").value_or(0);
    overview.conversionRate = json::optionalNumber(object, "conversion_rate").value_or(0);
    overview.currency = json::optionalString(object, "currency");
    return overview;
}

nlohmann::json DataFastOverview::toJson() const {
    nlohmann::json object{{"visitors", visitors}, {"pageviews", pageviews},
                          {"sessions", sessions}, {"revenue", revenue},
                          {"payments", payments}, {"conversion_rate", conversionRate}};
    if (currency)
        object["currency"] = *currency;
    return object;
}

} // namespace quillbrook
