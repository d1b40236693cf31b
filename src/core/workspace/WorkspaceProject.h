#pragma once

#include "core/base/Uuid.h"
#include "core/vercel/VercelConfiguration.h"
#include "core/workspace/CodeSnippet.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// One project of the workspace: its links to GitHub, Vercel and the further services, its
// folder link, scratchpad, focus intention, saved snippets and the keyring account of its keys.
// Byte data (bookmark, formatting) is held in std::string.
struct WorkspaceProject {
    // The keyring account of a project carried over from the single-project settings.
    static constexpr const char* legacyCredentialAccount = "personal-token";
    // Further Vercel projects a project may watch besides the first.
    static constexpr std::size_t maxAdditionalVercelProjects = 9;

    // A new project with a fresh identifier, the texts as given (not checked) and every optional
    // field absent. Its keyring account is the identifier's text, or the legacy account.
    WorkspaceProject(std::string name, std::string githubRepository, std::string note,
                     std::string focusIntent, bool legacyCredential);
    // A project read back with its own identifier and keyring account.
    WorkspaceProject(Uuid id, std::string credentialAccount);

    // Every field copied, under a fresh identifier with the keyring account of that identifier.
    WorkspaceProject copyWithNewIdentity() const;

    // Identity of the project; fixed at creation.
    const Uuid& id() const { return m_id; }
    // Keyring account under which every key of this project is stored; fixed at creation.
    const std::string& credentialAccount() const { return m_credentialAccount; }

    // `vercel` followed by `vercelAdditional`; empty when neither is present.
    std::vector<VercelConfiguration> vercelProjects() const;
    // The first becomes `vercel`, the second to the tenth `vercelAdditional`; the rest are dropped.
    void setVercelProjects(const std::vector<VercelConfiguration>& configurations);

    std::string name;             // 1 to 40 characters on one line
    std::string githubRepository; // "owner/name", or empty when no repository is linked
    std::optional<VercelConfiguration> vercel;
    std::optional<std::vector<VercelConfiguration>> vercelAdditional; // at most 9
    std::optional<std::string> folderBookmark;                        // bytes: the folder path in UTF-8
    std::optional<std::string> folderPath;                            // for display
    std::string note;                                                 // at most 1,000,000 bytes of UTF-8
    std::optional<std::string> noteFormatting;                        // archived rich text (bytes)
    std::string focusIntent;
    std::optional<bool> isSample;
    std::optional<std::vector<CodeSnippet>> snippets; // at most 200; absent reads as none
    std::optional<std::string> linearProjectID;       // empty or a UUID text
    std::optional<bool> linearConnected;
    std::optional<bool> stripeConnected;
    std::optional<std::string> gitlabProject;
    std::optional<bool> gitlabConnected;
    std::optional<std::string> datafastWebsiteID;
    std::optional<bool> datafastConnected;
    std::optional<bool> agentMetricsConnected;
    std::optional<std::string> sentryProject; // at most 201 characters
    std::optional<bool> sentryConnected;
    std::optional<std::string> supabaseProject; // at most 40 characters
    std::optional<bool> supabaseConnected;
    std::optional<bool> resendConnected;

    bool operator==(const WorkspaceProject&) const = default;

private:
    Uuid m_id;
    std::string m_credentialAccount;
};

} // namespace quillbrook
