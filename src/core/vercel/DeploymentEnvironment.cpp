/*
 * Maps the environment filter to its text and back; the way back searches the case list through
 * rawValue, so each text is written in one place.
 */
#include "core/vercel/DeploymentEnvironment.h"

namespace quillbrook {

std::string_view rawValue(DeploymentEnvironment environment) {
    switch (environment) {
    case DeploymentEnvironment::all:
        return "All";
    case DeploymentEnvironment::production:
        return "Production";
    case DeploymentEnvironment::preview:
        return "Preview";
    }
    // Reached only by a value outside the enum.
    return "All";
}

std::optional<DeploymentEnvironment> deploymentEnvironmentFromRawValue(std::string_view text) {
    for (const DeploymentEnvironment environment : kAllDeploymentEnvironments) {
        if (rawValue(environment) == text)
            return environment;
    }
    return std::nullopt;
}

} // namespace quillbrook
