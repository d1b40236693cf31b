// Unsaved input of the connection forms, per project and field, in memory only.
#include "app/model/ModelCore.h"

#include <algorithm>

namespace quillbrook {

std::string ModelCore::draftKey(const std::string& key) const {
    return m_workspace.selectedID().text() + "|" + key;
}

std::string ModelCore::draft(const std::string& key) const {
    const auto it = m_connectionDrafts.find(draftKey(key));
    return it == m_connectionDrafts.end() ? std::string() : it->second;
}

void ModelCore::setDraft(const std::string& key, const std::string& text) {
    const std::string before = draft(key);
    m_prefilledDrafts.erase(draftKey(key));
    auto drafts = m_connectionDrafts;
    if (text.empty())
        drafts.erase(draftKey(key));
    else
        drafts[draftKey(key)] = text;
    setConnectionDrafts(drafts);
    dropStaleGitHubChecks(key, before, text);
}

std::string ModelCore::draft(const std::string& key, const std::string& saved) const {
    const auto it = m_connectionDrafts.find(draftKey(key));
    return it == m_connectionDrafts.end() ? saved : it->second;
}

void ModelCore::setDraft(const std::string& key, const std::string& text, const std::string& saved) {
    const std::string before = draft(key, saved);
    m_prefilledDrafts.erase(draftKey(key));
    auto drafts = m_connectionDrafts;
    if (text == saved)
        drafts.erase(draftKey(key));
    else
        drafts[draftKey(key)] = text;
    setConnectionDrafts(drafts);
    dropStaleGitHubChecks(key, before, text);
}

void ModelCore::dropStaleGitHubChecks(const std::string& key, const std::string& before,
                                      const std::string& after) {
    if (!key.starts_with("github.") || after == before || m_githubFlow.verifying() ||
        m_githubFlow.checks().empty())
        return;
    m_githubFlow.setChecks({});
}

void ModelCore::clearDrafts(const std::string& prefix) {
    const std::string start = draftKey(prefix + ".");
    auto drafts = m_connectionDrafts;
    std::erase_if(drafts, [&](const auto& entry) { return entry.first.starts_with(start); });
    setConnectionDrafts(drafts);
}

void ModelCore::prefillDraft(const std::string& key, const std::string& text, const std::string& saved) {
    setDraft(key, text, saved);
    if (text != saved)
        m_prefilledDrafts[draftKey(key)] = text;
}

std::optional<std::string> ModelCore::heldDraft() const {
    const std::string start = draftKey("");
    for (const auto& [key, text] : m_connectionDrafts) {
        if (!key.starts_with(start) || text.empty())
            continue;
        const auto prefilled = m_prefilledDrafts.find(key);
        if (prefilled != m_prefilledDrafts.end() && prefilled->second == text)
            continue;
        return key.substr(start.size());
    }
    return std::nullopt;
}

} // namespace quillbrook
