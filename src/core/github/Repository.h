#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// The owner and name of one GitHub repository. The only way to make one is the checking
// constructor, so every Repository holds two valid pieces that are safe in an API path.
class Repository {
public:
    // Parses "owner/name" as typed or stored: white space and line breaks around it are dropped;
    // exactly two pieces, each 1 to 100 ASCII letters, digits, "-", "_" or ".", and neither
    // "." nor "..". Anything else throws GitHubError(invalidRepository).
    explicit Repository(std::string_view text);

    const std::string& owner() const { return m_owner; }
    const std::string& name() const { return m_name; }
    std::string fullName() const { return m_owner + "/" + m_name; }

    bool operator==(const Repository& other) const = default;

    // A name for a new repository made from a project or folder name: every character that is
    // not an ASCII letter or digit, "-", "_" or "." becomes "-", then hyphens at both ends go.
    // Case, inner runs of hyphens and length stay as they are; the result may be empty.
    static std::string suggestedName(std::string_view source);

    // The rule for one piece (owner, name, or a new repository's name), without trimming.
    static bool isValidPiece(std::string_view piece);

private:
    std::string m_owner;
    std::string m_name;
};

} // namespace quillbrook
