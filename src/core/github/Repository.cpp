#include "core/github/Repository.h"

#include "core/github/GitHubError.h"
#include "core/text/Whitespace.h"

namespace quillbrook {

bool Repository::isValidPiece(std::string_view piece) {
    if (piece.empty() || piece.size() > 100 || piece == "." || piece == "..")
        return false;
    for (const char c : piece) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '_' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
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
