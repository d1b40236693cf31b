#pragma once

#include "core/base/Uuid.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// A saved note or code snippet of a project.
struct CodeSnippet {
    // The language names a snippet may carry, compared exactly (case matters).
    static constexpr std::array<std::string_view, 11> languages{"Text",   "Swift", "JavaScript", "TypeScript",
                                                                "Python", "SQL",   "JSON",       "Shell",
                                                                "HTML",   "CSS",   "Markdown"};
    static bool isValidLanguage(std::string_view language);

    // A new snippet with a fresh identifier, the texts as given (not checked) and no formatting.
    CodeSnippet(std::string title, std::string language, std::string body);
    // A snippet read back with its own identifier.
    CodeSnippet(Uuid id, std::string title, std::string language, std::string body,
                std::optional<std::string> formatting = std::nullopt);

    // Identity within its project; fixed at creation.
    const Uuid& id() const { return m_id; }

    std::string title;                     // at most 100 characters
    std::string language;                  // one of `languages`
    std::string body;                      // at most 100,000 bytes of UTF-8
    std::optional<std::string> formatting; // archived rich text of the body (bytes), at most 400,000

    bool operator==(const CodeSnippet&) const = default;

private:
    Uuid m_id;
};

} // namespace quillbrook
