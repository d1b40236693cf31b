#pragma once

#include <exception>
#include <string>

namespace quillbrook {

// The error of every GitHub operation: one fixed sentence per case, and whether the user must act
// (a bad token, a missing repository) or only wait (an outage, a rate limit).
class GitHubError : public std::exception {
public:
    enum class Kind {
        status,
        invalidRepository,
        invalidRepositoryName,
        nameTaken,
        cannotCreate,
        unauthorized,
        forbidden,
        notFound,
        rateLimited,
        invalidResponse,
    };

    // `statusCode` is the HTTP status for Kind::status and ignored otherwise.
    explicit GitHubError(Kind kind, int statusCode = 0);
    static GitHubError status(int statusCode) { return GitHubError(Kind::status, statusCode); }

    Kind kind() const { return m_kind; }
    // The HTTP status of Kind::status; 0 for every other kind.
    int statusCode() const { return m_statusCode; }
    bool requiresUserAction() const;
    const char* what() const noexcept override { return m_message.c_str(); }

    bool operator==(const GitHubError& other) const {
        return m_kind == other.m_kind && m_statusCode == other.m_statusCode;
    }

private:
    Kind m_kind;
    int m_statusCode;
    std::string m_message;
};

} // namespace quillbrook
