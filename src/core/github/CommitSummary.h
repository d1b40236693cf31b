#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// One commit of the commit list; only what the per-day series needs.
struct CommitSummary {
    struct Detail {
        // The author or committer of a commit; GitHub's name and e-mail are not read.
        struct Author {
            std::optional<Date> date;
            bool operator==(const Author&) const = default;
        };
        std::string message;
        std::optional<Author> author;
        std::optional<Author> committer;
        bool operator==(const Detail&) const = default;
    };

    std::string sha;
    Detail commit;

    // The committer's date when there is one, else the author's.
    std::optional<Date> date() const;

    bool operator==(const CommitSummary&) const = default;

    // Strict decoding of one list element; throws DecodingError.
    static CommitSummary fromJson(const nlohmann::json& value);
    // At most the first `limit` elements are read (the page size the client asked for).
    static std::vector<CommitSummary>
    listFromJson(const nlohmann::json& value, std::size_t limit = std::numeric_limits<std::size_t>::max());
};

} // namespace quillbrook
