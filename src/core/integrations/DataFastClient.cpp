#include "core/integrations/DataFastClient.h"

#include "core/base/Calendar.h"
#include "core/base/Url.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/StatusRules.h"
#include "core/json/StrictJson.h"
#include "core/transport/ConditionalTransport.h"
#include "core/transport/HttpRequest.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace quillbrook {
namespace datafast_detail {

constexpr std::string_view kUserAgent = "Quillbrook/1.0";
constexpr std::string_view kOverviewPath = "/api/v1/analytics/overview";
constexpr std::string_view kWebsitesPath = "/api/v1/admin/websites";
constexpr std::size_t kMinimumKeyLength = 9;

HttpRequest makeRequest(std::string url, std::string_view key) {
    HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.headers.set("Authorization", "Bearer " + std::string(key));
    request.headers.set("User-Agent", std::string(kUserAgent));
    return request;
}

// The answer comes in three shapes: {"data": [overview, …]} (the first counts), {"data": overview},
// or the overview itself. A "data" that is an empty array, or null, is no answer.
DataFastOverview decodeOverview(const std::string& body) {
    const nlohmann::json root = json::parse(body);
    json::requireObject(root, "answer");
    DataFastOverview overview;
    const auto data = root.find("data");
    if (data == root.end()) {
        overview = DataFastOverview::fromJson(root);
    } else {
        std::optional<DataFastOverview> first;
        bool readAsList = false;
        if (data->is_array()) {
            try {
                std::vector<DataFastOverview> list;
                for (const nlohmann::json& element : *data)
                    list.push_back(DataFastOverview::fromJson(element));
                readAsList = true;
                if (!list.empty())
                    first = list.front();
            } catch (const DecodingError&) {
                readAsList = false;
            }
        }
        if (readAsList && !first)
            throw DecodingError("data: empty list of overviews");
        overview = first ? *first : DataFastOverview::fromJson(*data);
    }
    if (!std::isfinite(overview.revenue) || !std::isfinite(overview.conversionRate))
        throw DecodingError("overview: revenue or conversion rate is not finite");
    return overview;
}

} // namespace datafast_detail

DataFastClient::DataFastClient(std::shared_ptr<HttpSession> session, std::string apiBase)
    : TransportClient(std::move(session)), m_apiBase(std::move(apiBase)) {}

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

    QueryItems query{{"startAt", formatUtcDay(startDay)}, {"endAt", formatUtcDay(endDay)}};
    if (accountToken && websiteID && !websiteID->empty())
        query.emplace_back("websiteId", *websiteID);
    const HttpRequest request = datafast_detail::makeRequest(
        m_apiBase + std::string(datafast_detail::kOverviewPath) + "?" + queryString(query), key);

    const HttpResponse response = transport().data(request, cancellation);
    if (response.status == 404 || (response.status == 400 && accountToken))
        throw IntegrationError(IntegrationError::Kind::websiteNotFound);
    ensureOK(response.status);

    DataFastSnapshot snapshot;
    try {
        snapshot.overview = datafast_detail::decodeOverview(response.body);
    } catch (const DecodingError&) {
        transport().invalidate(request);
        throw IntegrationError(IntegrationError::Kind::response);
    }
    snapshot.fetchedAt = currentDate();
    snapshot.start = startDay;
    snapshot.end = endDay;
    return snapshot;
}

std::vector<DataFastWebsite> DataFastClient::websites(std::string_view token,
                                                      const CancellationToken& cancellation) const {
    if (!isAccountToken(token))
        return {};
    const HttpRequest request =
        datafast_detail::makeRequest(m_apiBase + std::string(datafast_detail::kWebsitesPath), token);
    const HttpResponse response = transport().data(request, cancellation);
    ensureOK(response.status);
    try {
        const nlohmann::json root = json::parse(response.body);
        json::requireObject(root, "answer");
        const nlohmann::json& data = json::requireArrayKey(root, "data");
        std::vector<DataFastWebsite> websites;
        websites.reserve(data.size());
        for (const nlohmann::json& element : data)
            websites.push_back(DataFastWebsite::fromJson(element));
        return websites;
    } catch (const DecodingError&) {
        transport().invalidate(request);
        throw IntegrationError(IntegrationError::Kind::response);
    }
}

} // namespace quillbrook
