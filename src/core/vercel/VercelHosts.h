#pragma once

#include <string_view>

namespace quillbrook {

// Vercel's hosts. They are constants, never taken from stored or provider data.
inline constexpr std::string_view kVercelApiHost = "api.vercel.com";
// The dashboard, where a deployment's inspector page lives.
inline constexpr std::string_view kVercelWebHost = "vercel.com";
// The domain under which deployments are served (<name>.vercel.app).
inline constexpr std::string_view kVercelAppDomain = "vercel.app";

} // namespace quillbrook
