#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillbrook {

// The environment filter of the deployment list.
enum class DeploymentEnvironment { all, production, preview };

// Every case, in display order.
inline constexpr std::array<DeploymentEnvironment, 3> kAllDeploymentEnvironments = {
    DeploymentEnvironment::all, DeploymentEnvironment::production, DeploymentEnvironment::preview};

// The display text, which is also the stored identifier: "All", "Production", "Preview".
std::string_view rawValue(DeploymentEnvironment environment);

// The case whose raw value is exactly `text` (case-sensitive); nothing otherwise.
std::optional<DeploymentEnvironment> deploymentEnvironmentFromRawValue(std::string_view text);

} // namespace quillbrook
