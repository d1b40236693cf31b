#pragma once

#include <exception>
#include <string>

namespace quillbrook {

// A failure of the Vercel client or of a Vercel configuration check. `what()` is the
// user-visible sentence (a text-lookup key).
class VercelError : public std::exception {
public:
    enum class Kind {
        status,
        invalidConfiguration,
        missingToken,
        unauthorized,
        forbidden,
        notFound,
        rateLimited,
        invalidResponse,
    };

    // Any kind but `status`; use status(code) for that one.
    explicit VercelError(Kind kind);
    static VercelError status(int code);

    Kind kind() const { return m_kind; }
    // The HTTP status of a `status` error; 0 for the other kinds.
    int statusCode() const { return m_statusCode; }
    const char* what() const noexcept override { return m_message.c_str(); }
    // True when the user must change something (key, project or team) rather than wait.
    bool requiresUserAction() const;

    bool operator==(const VercelError& other) const {
        return m_kind == other.m_kind && m_statusCode == other.m_statusCode;
    }

private:
    VercelError(Kind kind, int statusCode);

    Kind m_kind;
    int m_statusCode;
    std::string m_message;
};

} // namespace quillbrook
