#pragma once

#include "app/design/ColorPair.h"

#include <string_view>
#include <vector>

namespace quillbrook {

// The services whose marks the panel shows. Providers and integration kinds map onto these.
enum class Brand { github, gitlab, linear, stripe, datafast, agents, vercel, sentry, supabase, resend };

namespace Brands {

const std::vector<Brand>& allCases();
// The brand's colour: a fixed colour, an adaptive pair, the primary text colour or the accent.
ColorPair color(Brand brand);
// A short English name, for tests and the gallery.
std::string_view name(Brand brand);

} // namespace Brands
} // namespace quillbrook
