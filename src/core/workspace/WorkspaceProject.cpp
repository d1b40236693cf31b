/*
 * Creates projects, gives copies their own identity, and converts between one flat Vercel list and
 * the stored pair of first and further configurations.
 */
#include "core/workspace/WorkspaceProject.h"

namespace quillbrook {

WorkspaceProject::WorkspaceProject(std::string projectName, std::string repository, std::string projectNote,
                                   std::string intent, bool legacyCredential)
    : name(std::move(projectName)), githubRepository(std::move(repository)), note(std::move(projectNote)),
      focusIntent(std::move(intent)), m_id(Uuid::random()) {
    // Set in the body because it may derive from `m_id`, which the initializer list has just
    // filled.
    m_credentialAccount = legacyCredential ? legacyCredentialAccount : m_id.text();
}

WorkspaceProject::WorkspaceProject(Uuid id, std::string credentialAccount)
    : m_id(id), m_credentialAccount(std::move(credentialAccount)) {}

WorkspaceProject WorkspaceProject::copyWithNewIdentity() const {
    WorkspaceProject copy = *this;
    copy.m_id = Uuid::random();
    // `Workspace::checkLimits` refuses two projects with one account, so the copy cannot keep the
    // original's.
    copy.m_credentialAccount = copy.m_id.text();
    return copy;
}

std::vector<VercelConfiguration> WorkspaceProject::vercelProjects() const {
    std::vector<VercelConfiguration> all;
    if (vercel)
        all.push_back(*vercel);
    if (vercelAdditional)
        all.insert(all.end(), vercelAdditional->begin(), vercelAdditional->end());
    return all;
}

void WorkspaceProject::setVercelProjects(const std::vector<VercelConfiguration>& configurations) {
    vercel =
        configurations.empty() ? std::nullopt : std::optional<VercelConfiguration>(configurations.front());
    // With none or one, the further list becomes absent rather than empty, so no
    // `vercelAdditional` key is written.
    if (configurations.size() < 2) {
        vercelAdditional.reset();
        return;
    }
    // Exclusive end: 12 configurations give min(12, 1 + 9) = 10, so indexes 1 to 9 are kept.
    const std::size_t end = std::min(configurations.size(), 1 + maxAdditionalVercelProjects);
    vercelAdditional.emplace(configurations.begin() + 1,
                             configurations.begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace quillbrook
