#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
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

    // What an `invalidProject` error says is wrong, in the words of the provider it is about.
    enum class Project {
        gitlab,          // not group/project or a numeric ID
        sentry,          // not organization/project
        supabase,        // not a project ref
        supabaseUnknown, // a ref the token's projects do not hold
        supabaseNone,    // the token sees no project at all
    };

    // A kind without payload. For `status` and `websiteChoice` use the factories below
    // (built this way they carry code 0 and no labels); `invalidProject` built this way is GitLab's.
    explicit IntegrationError(Kind kind);

    // "The provider is unavailable (HTTP <code>). Try again later."
    static IntegrationError status(int code);
    // Asks the user to choose one of these candidates, listed in this order, each named by
    // `choiceLabel`. The sentence keeps the list to `kChoiceListBytes` whatever it is given.
    static IntegrationError websiteChoice(std::vector<std::string> labels);
    // How a choice names one candidate: "title (identifier)", each a provider's text gated as a
    // shown one (`firstLineExcerpt`), a cut one ending in "…", the title cut to `kChoiceTitleCharacters` and
    // the identifier, the part the user enters (real ones have 20 to 24 characters), to
    // `kChoiceIdentifierCharacters`, so that six candidates make one sentence of bounded length.
    static std::string choiceLabel(std::string_view title, std::string_view identifier);
    static constexpr std::size_t kChoiceTitleCharacters = 32;
    static constexpr std::size_t kChoiceIdentifierCharacters = 28;
    // Six labels at their bounds, with the words between them.
    static constexpr std::size_t kChoiceListBytes = 12'700;
    static IntegrationError invalidProject(Project project);

    Kind kind() const { return m_kind; }
    // The HTTP status of a `status` error; 0 for every other kind.
    int statusCode() const { return m_statusCode; }
    // The candidates of a `websiteChoice` error; empty for every other kind.
    const std::vector<std::string>& labels() const { return m_labels; }
    // The project of an `invalidProject` error; GitLab's for every other kind.
    Project project() const { return m_project; }

    const std::string& errorDescription() const { return m_description; }
    const char* what() const noexcept override { return m_description.c_str(); }

    // Same kind and equal payload (code, labels in the same order, or project).
    friend bool operator==(const IntegrationError& a, const IntegrationError& b) {
        return a.m_kind == b.m_kind && a.m_statusCode == b.m_statusCode && a.m_labels == b.m_labels &&
               a.m_project == b.m_project;
    }

private:
    IntegrationError(Kind kind, int statusCode, std::vector<std::string> labels,
                     Project project = Project::gitlab);

    Kind m_kind;
    Project m_project = Project::gitlab;
    int m_statusCode = 0;
    std::vector<std::string> m_labels;
    std::string m_description;
};

} // namespace quillbrook
