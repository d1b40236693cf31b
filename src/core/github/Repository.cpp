#include "core/github/Repository.h"

#include "core/github/GitHubError.h"
#include "core/text/Graphemes.h"
#include "core/text/Whitespace.h"

namespace quillbrook {

namespace repository_detail {

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

} // namespace repository_detail

bool Repository::isValidPiece(std::string_view piece) {
    if (piece.empty() || piece.size() > 100 || piece == "." || piece == "..")
        return false;
    for (const char c : piece) {
        if (!repository_detail::isNameCharacter(c))
            return false;
    }
    return true;
}

std::string Repository::suggestedName(std::string_view source) {
    // Character by character as the user sees them: an accented letter written as two code
    // points, or a carriage return with its line feed, becomes one hyphen.
    std::string name;
    for (const std::string_view character : graphemes(source))
        name +=
            character.size() == 1 && repository_detail::isNameCharacter(character[0]) ? character[0] : '-';
    const std::size_t first = name.find_first_not_of('-');
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of('-') - first + 1);
}

Repository::Repository(std::string_view text) {
    const std::string trimmedText = trimWhitespace(text);
    const std::string_view trimmed = trimmedText;
    const std::size_t slash = trimmed.find('/');
    if (slash == std::string_view::npos)
        throw GitHubError(GitHubError::Kind::invalidRepository);
    const std::string_view owner = trimmed.substr(0, slash);
    const std::string_view name = trimmed.substr(slash + 1);
    // A second slash leaves "/" inside the name, which the piece rule refuses.
    if (!isValidPiece(owner) || !isValidPiece(name))
        throw GitHubError(GitHubError::Kind::invalidRepository);
    m_owner = owner;
    m_name = name;
}

} // namespace quillbrook
