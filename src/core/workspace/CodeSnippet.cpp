#include "core/workspace/CodeSnippet.h"

#include <algorithm>

namespace quillbrook {

bool CodeSnippet::isValidLanguage(std::string_view language) {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

CodeSnippet::CodeSnippet(std::string title, std::string language, std::string body)
    : CodeSnippet(Uuid::random(), std::move(title), std::move(language), std::move(body)) {}

CodeSnippet::CodeSnippet(Uuid id, std::string title, std::string language, std::string body,
                         std::optional<std::string> formatting)
    : title(std::move(title)), language(std::move(language)), body(std::move(body)),
      formatting(std::move(formatting)), m_id(id) {}

} // namespace quillbrook
