/*
 * Decodes one deployment object of Vercel's JSON and derives from its raw fields what a list
 * shows: status, environment, build time, branch and links. Decoding throws on a wrong shape,
 * while a derived value that cannot be worked out comes back as nothing or as a fallback text. The
 * failure test and the build time both go through status(), so they follow the same choice between
 * the two state fields. The link methods check text that came from the network before handing it
 * on as an address.
 */
#include "core/vercel/Deployment.h"

#include "core/base/Url.h"
#include "core/json/StrictJson.h"
#include "core/vercel/VercelHosts.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace quillbrook {

Deployment Deployment::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "deployment");
    Deployment deployment;
    deployment.uid = json::requireString(value, "uid");
    deployment.name = json::requireString(value, "name");
    deployment.url = json::optionalString(value, "url");
    deployment.state = json::optionalString(value, "state");
    deployment.readyState = json::optionalString(value, "readyState");
    deployment.target = json::optionalString(value, "target");
    deployment.created = json::requireNumber(value, "created");
    deployment.buildingAt = json::optionalNumber(value, "buildingAt");
    deployment.ready = json::optionalNumber(value, "ready");
    deployment.inspectorUrl = json::optionalString(value, "inspectorUrl");
    // An absent "meta" leaves the field empty, while an empty object gives an empty map; branch()
    // treats both alike. The key is joined to "meta." so that an error can name the entry.
    if (const nlohmann::json* meta = json::optionalKey(value, "meta")) {
        json::requireObject(*meta, "meta");
        std::map<std::string, std::string> entries;
        for (auto it = meta->begin(); it != meta->end(); ++it)
            entries.emplace(it.key(), json::asString(it.value(), "meta." + it.key()));
        deployment.meta = std::move(entries);
    }
    return deployment;
}

std::string Deployment::status() const {
    if (readyState)
        return *readyState;
    if (state)
        return *state;
    return "UNKNOWN";
}

bool Deployment::isFailure() const {
    const std::string current = status();
    return current == "ERROR" || current == "CANCELED" || current == "BLOCKED";
}

std::string Deployment::environment() const {
    if (!target || *target == "preview")
        return "Preview";
    if (*target == "production")
        return "Production";
    return *target;
}

Date Deployment::createdAt() const {
    // Milliseconds to seconds: 1700000000000 becomes 1700000000.
    return dateFromUnixSeconds(created / 1000.0);
}

std::optional<double> Deployment::buildDuration() const {
    if (!buildingAt || !ready)
        return std::nullopt;
    // NaN compares false with everything, so the order test alone would let it through. Equal
    // times pass and give 0 seconds.
    if (std::isnan(*buildingAt) || std::isnan(*ready) || *buildingAt > *ready)
        return std::nullopt;
    const std::string current = status();
    if (current != "READY" && current != "ERROR" && current != "CANCELED")
        return std::nullopt;
    // From 1000 to 46500 milliseconds gives 45.5 seconds.
    const double seconds = (*ready - *buildingAt) / 1000.0;
    // The upper bound is the largest signed 32-bit integer, so the whole seconds fit an int.
    if (!std::isfinite(seconds) || seconds > 2147483647.0)
        return std::nullopt;
    return seconds;
}

std::optional<std::string> Deployment::branch() const {
    if (!meta || meta->empty())
        return std::nullopt;
    for (const char* key : {"githubCommitRef", "gitlabCommitRef", "bitbucketCommitRef"}) {
        const auto it = meta->find(key);
        if (it != meta->end())
            return it->second;
    }
    return std::nullopt;
}

std::optional<std::string> Deployment::dashboardURL() const {
    if (!inspectorUrl)
        return std::nullopt;
    const auto parts = parseUrl(*inspectorUrl);
    // The host must equal the dashboard's host exactly; a subdomain is refused.
    if (!parts || parts->scheme != "https" || parts->host != kVercelWebHost)
        return std::nullopt;
    if (!parts->user.empty() || !parts->password.empty())
        return std::nullopt;
    // A port would point the link at another service on the dashboard's host.
    if (!parts->port.empty())
        return std::nullopt;
    return *inspectorUrl;
}

std::optional<std::string> Deployment::deploymentURL() const {
    // A bare host never holds a path, user part, port, query or fragment.
    if (!url || url->find_first_of("/@:?#") != std::string::npos)
        return std::nullopt;
    const std::string address = "https://" + *url;
    const auto parts = parseUrl(address);
    if (!parts || parts->host.empty())
        return std::nullopt;
    // The leading dot makes the match start at a label: "shop.vercel.app" passes, "myvercel.app"
    // does not.
    const std::string suffix = "." + std::string(kVercelAppDomain);
    const std::string& host = parts->host;
    // The size test comes first because the subtraction is unsigned: a host shorter than the
    // suffix would wrap around to a huge position.
    if (host.size() <= suffix.size() || host.compare(host.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    if (!parts->query.empty() || !parts->fragment.empty() || !parts->port.empty())
        return std::nullopt;
    return address;
}

// An absent target counts as preview, as in environment(). A target with some other name, such as
// "staging", matches only the `all` filter.
bool Deployment::matches(DeploymentEnvironment environment) const {
    switch (environment) {
    case DeploymentEnvironment::all:
        return true;
    case DeploymentEnvironment::production:
        return target && *target == "production";
    case DeploymentEnvironment::preview:
        return !target || *target == "preview";
    }
    return false;
}

} // namespace quillbrook
