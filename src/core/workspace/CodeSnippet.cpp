/*
 * Checks language names against the fixed list and builds snippets. The constructor without an
 * identifier draws a random one and delegates to the other, which only moves its arguments into
 * place. Neither consults isValidLanguage, so that check is a separate call.
 */
#include "core/workspace/CodeSnippet.h"

#include <algorithm>

namespace quillbrook {

bool CodeSnippet::isValidLanguage(std::string_view language) {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

CodeSnippet::CodeSnippet(std::string snippetTitle, std::string snippetLanguage, std::string snippetBody)
    : CodeSnippet(Uuid::random(), std::move(snippetTitle), std::move(snippetLanguage),
                  std::move(snippetBody)) {}

CodeSnippet::CodeSnippet(Uuid id, std::string snippetTitle, std::string snippetLanguage,
                         std::string snippetBody, std::optional<std::string> snippetFormatting)
    : title(std::move(snippetTitle)), language(std::move(snippetLanguage)), body(std::move(snippetBody)),
      formatting(std::move(snippetFormatting)), m_id(id) {}

} // namespace quillbrook
