#pragma once

#include <exception>

namespace quillbrook {

// A refused workspace edit or an unreadable workspace document. `what()` is the user-visible
// sentence (a text-lookup key).
class WorkspaceError : public std::exception {
public:
    enum class Kind {
        invalidName,
        duplicateName,
        lastProject,
        invalidArchive,
        projectLimit,
    };

    explicit WorkspaceError(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    const char* what() const noexcept override;

    bool operator==(const WorkspaceError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace quillbrook
