#pragma once

#include <exception>
#include <string>
#include <vector>

namespace quillbrook {

// The one error of the further integration clients (Stripe, Linear, GitLab, DataFast, Claude Code
// usage, Sentry, Supabase, Resend). Each kind has one fixed English sentence, returned by what()
// and errorDescription(); the application shows it as the integration's error text.
class IntegrationError : public std::exception {
public:
    enum class Kind {
        status,
        websiteChoice,
        invalidKey,
        invalidProject,
        restrictedKeyRequired,
        adminKeyRequired,
        unauthorized,
        rateLimited,
        response,
        incomplete,
        overflow,
        websiteRequired,
        websiteNotFound,
    };

    // A kind without payload. For `status` and `websiteChoice` use the factories below
    // (built this way they carry code 0 and no labels).
    explicit IntegrationError(Kind kind);

    // "The provider is unavailable (HTTP <code>). Try again later."
    static IntegrationError status(int code);
    // Asks the user to choose one of these candidates, listed in this order.
    static IntegrationError websiteChoice(std::vector<std::string> labels);

    Kind kind() const { return m_kind; }
    // The HTTP status of a `status` error; 0 for every other kind.
    int statusCode() const { return m_statusCode; }
    // The candidates of a `websiteChoice` error; empty for every other kind.
    const std::vector<std::string>& labels() const { return m_labels; }

    const std::string& errorDescription() const { return m_description; }
    const char* what() const noexcept override { return m_description.c_str(); }

    // Same kind and equal payload (code, or labels in the same order).
    friend bool operator==(const IntegrationError& a, const IntegrationError& b) {
        return a.m_kind == b.m_kind && a.m_statusCode == b.m_statusCode && a.m_labels == b.m_labels;
    }

private:
    IntegrationError(Kind kind, int statusCode, std::vector<std::string> labels);

    Kind m_kind;
    int m_statusCode = 0;
    std::vector<std::string> m_labels;
    std::string m_description;
};

} // namespace quillbrook
