#pragma once

#include "core/state/Headline.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

struct GitHubSnapshot;
struct VercelSnapshot;

// Compares a new snapshot with the one it replaces into at most three headlines, newest first.
// Without a previous snapshot only work in progress is announced, never old results.
// A pure computation; the words come from AppStrings in the given language.
class NotchTicker {
public:
    static constexpr std::size_t kMaxHeadlines = 3;

    NotchTicker() = delete;

    static std::vector<Headline> vercel(const VercelSnapshot* previous, const VercelSnapshot& current,
                                        std::optional<std::string_view> language = std::nullopt);

    // `repository` is the project's owner/name text; its last piece names the line.
    static std::vector<Headline> github(const GitHubSnapshot* previous, const GitHubSnapshot& current,
                                        std::string_view repository,
                                        std::optional<std::string_view> language = std::nullopt);
};

} // namespace quillbrook
