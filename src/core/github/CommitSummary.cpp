/*
 * Builds commit summaries from JSON and picks the date that stands for a commit. Message, author
 * and committer come from the nested "commit" object, while the hash sits beside it; listFromJson
 * applies the same decoding to each array element.
 */
#include "core/github/CommitSummary.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {
namespace commit_summary_detail {

// No entry for `key` gives no person; a person may still come without a date.
std::optional<CommitSummary::Detail::Author> commitPersonFromJson(const nlohmann::json& detail,
                                                                  std::string_view key) {
    const nlohmann::json* person = json::optionalKey(detail, key);
    if (person == nullptr)
        return std::nullopt;
    return CommitSummary::Detail::Author{json::optionalDate(json::requireObject(*person, key), "date")};
}

} // namespace commit_summary_detail

// The committer's date wins. A committer without one falls back to the author's date, which may
// itself be empty.
std::optional<Date> CommitSummary::date() const {
    if (commit.committer && commit.committer->date)
        return commit.committer->date;
    if (commit.author)
        return commit.author->date;
    return std::nullopt;
}

CommitSummary CommitSummary::fromJson(const nlohmann::json& value) {
    const nlohmann::json& object = json::requireObject(value, "commit");
    CommitSummary summary;
    summary.sha = json::requireString(object, "sha");
    // The label "commit" above names the outer value; this key is the object inside it.
    const nlohmann::json& detail = json::requireObjectKey(object, "commit");
    summary.commit.message = json::requireString(detail, "message");
    summary.commit.author = commit_summary_detail::commitPersonFromJson(detail, "author");
    summary.commit.committer = commit_summary_detail::commitPersonFromJson(detail, "committer");
    return summary;
}

std::vector<CommitSummary> CommitSummary::listFromJson(const nlohmann::json& value, std::size_t limit) {
    return json::decodeArray(value, "commits", &CommitSummary::fromJson, limit);
}

} // namespace quillbrook
