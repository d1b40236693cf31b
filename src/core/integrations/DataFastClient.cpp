#include "core/integrations/DataFastClient.h"

#include "core/base/Calendar.h"
#include "core/base/Url.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/IntegrationRead.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/StatusRules.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace quillbrook {
namespace datafast_detail {

constexpr std::string_view kOverviewPath = "/api/v1/analytics/overview";
constexpr std::string_view kWebsitesPath = "/api/v1/admin/websites";
constexpr std::size_t kMinimumKeyLength = 9;

// A website the token cannot read: 404 for either kind of key, and 400 for an account token,
// which names the website in the request. Everything else as for every integration.
void accountTokenStatus(int status) {
    if (status == 404 || status == 400)
        throw IntegrationError(IntegrationError::Kind::websiteNotFound);
    ensureOK(status);
}

void siteKeyStatus(int status) {
    if (status == 404)
        throw IntegrationError(IntegrationError::Kind::websiteNotFound);
    ensureOK(status);
}

// The answer comes in three shapes: {"data": [overview, …]} (the first counts), {"data": overview},
// or the overview itself. A "data" that is an empty array, or null, is no answer.
DataFastOverview decodeOverview(std::string_view body) {
    const nlohmann::json root = json::parse(body);
    json::requireObject(root, "answer");
    DataFastOverview overview;
    const auto data = root.find("data");
    if (data == root.end()) {
        overview = DataFastOverview::fromJson(root);
    } else {
        std::optional<std::vector<DataFastOverview>> list;
        try {
            list = json::decodeArray(*data, "data", &DataFastOverview::fromJson);
        } catch (const DecodingError&) {
            // Not a list of overviews: read it as a single one below.
        }
        if (list && list->empty())
            throw DecodingError("data: an empty list holds no overview");
        overview = list ? list->front() : DataFastOverview::fromJson(*data);
    }
    if (!std::isfinite(overview.revenue) || !std::isfinite(overview.conversionRate))
        throw DecodingError("overview: revenue or conversion rate is not finite");
    return overview;
}

} // namespace datafast_detail

DataFastClient::DataFastClient(std::shared_ptr<HttpSession> session, Clock clock, std::string apiBase)
    : TransportClient(std::move(session), std::move(clock)), m_apiBase(std::move(apiBase)) {}

void DataFastClient::validateKey(std::string_view key) {
    if (!hasKeyForm(key, {kSiteKeyPrefix, kAccountTokenPrefix}, datafast_detail::kMinimumKeyLength))
        throw IntegrationError(IntegrationError::Kind::invalidKey);
}

DataFastSnapshot DataFastClient::fetch(std::string_view key, Date start, Date end,
                                       const std::optional<std::string>& websiteID,
                                       const CancellationToken& cancellation) const {
    validateKey(key);
    const Calendar utc = Calendar::utc();
    const Date startDay = utc.startOfDay(start);
    const Date endDay = utc.startOfDay(end);
    const bool accountToken = isAccountToken(key);

    // Date-only bounds are read in the website's own time zone unless one is named: naming UTC
    // makes the window the UTC days the snapshot says it covers.
    QueryItems query{
        {"startAt", formatUtcDay(startDay)}, {"endAt", formatUtcDay(endDay)}, {"timezone", "UTC"}};
    const std::string named = accountToken && websiteID ? *websiteID : std::string();
    if (!named.empty())
        query.emplace_back("websiteId", named);
    const HttpRequest request = bearerGetRequest(
        m_apiBase + std::string(datafast_detail::kOverviewPath) + "?" + queryString(query), key);
    DataFastSnapshot snapshot;
    snapshot.overview = readIntegrationAnswer(transport(), request,
                                              accountToken ? datafast_detail::accountTokenStatus
                                                           : datafast_detail::siteKeyStatus,
                                              datafast_detail::decodeOverview, cancellation);
    snapshot.websiteID = named;
    snapshot.fetchedAt = now();
    snapshot.start = startDay;
    snapshot.end = endDay;
    return snapshot;
}

std::vector<DataFastWebsite> DataFastClient::websites(std::string_view token,
                                                      const CancellationToken& cancellation) const {
    if (!isAccountToken(token))
        return {};
    const HttpRequest request =
        bearerGetRequest(m_apiBase + std::string(datafast_detail::kWebsitesPath), token);
    return readIntegrationAnswer(
        transport(), request, ensureOK,
        [](std::string_view body) {
            const nlohmann::json root = json::parse(body);
            json::requireObject(root, "answer");
            return json::decodeArray(json::requireArrayKey(root, "data"), "data", &DataFastWebsite::fromJson);
        },
        cancellation);
}

} // namespace quillbrook
