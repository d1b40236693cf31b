#pragma once

#include "core/base/Date.h"
#include "core/vercel/DeploymentEnvironment.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>

namespace quillbrook {

// One deployment as the Vercel REST interface returns it. Times are milliseconds since
// 1970-01-01 UTC, kept as the interface sends them.
struct Deployment {
    std::string uid;
    std::string name;               // the Vercel project it belongs to
    std::optional<std::string> url; // host name without scheme
    std::optional<std::string> state;
    std::optional<std::string> readyState; // preferred over `state`
    std::optional<std::string> target;     // "production", "preview" or absent
    double created = 0;
    std::optional<double> buildingAt;
    std::optional<double> ready;
    std::optional<std::string> inspectorUrl;
    std::optional<std::map<std::string, std::string>> meta; // commit metadata

    // Strict decoding: a missing, null or mistyped required key, a mistyped optional key or a
    // non-text value in "meta" throws DecodingError. Unknown keys are ignored.
    static Deployment fromJson(const nlohmann::json& value);

    const std::string& id() const { return uid; }
    // `readyState`, else `state`, else "UNKNOWN".
    std::string status() const;
    // "ERROR", "CANCELED" or "BLOCKED", compared exactly.
    bool isFailure() const;
    // "Preview" for an absent or "preview" target, "Production" for "production", else the target.
    std::string environment() const;
    Date createdAt() const;
    // Build time in seconds of a finished deployment ("READY", "ERROR", "CANCELED").
    std::optional<double> buildDuration() const;
    // The branch named by the first of the GitHub, GitLab and Bitbucket commit refs in `meta`.
    std::optional<std::string> branch() const;
    // `inspectorUrl` when it is an https link on the dashboard host without user, password or port.
    std::optional<std::string> dashboardURL() const;
    // "https://" + `url` when `url` is a bare host under the deployment domain.
    std::optional<std::string> deploymentURL() const;
    bool matches(DeploymentEnvironment environment) const;

    bool operator==(const Deployment&) const = default;
};

} // namespace quillbrook
