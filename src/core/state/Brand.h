#pragma once

namespace quillbrook {

// The services whose marks the panel shows, one for each provider (its row of `kProviderFacts`
// names it).
enum class Brand { github, gitlab, linear, stripe, datafast, agents, vercel, sentry, supabase, resend };

} // namespace quillbrook
