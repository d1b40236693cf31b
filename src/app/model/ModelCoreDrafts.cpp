// Unsaved input of the connection forms, per project and field, in memory only.
#include "app/model/ModelCore.h"

#include <algorithm>

namespace quillbrook {

// Keeps what the user typed into connection forms in one map, keyed by the selected project's id,
// a bar and the field name. Switching projects therefore hides drafts without deleting them. The
// setters change a copy of the map, hand it to setConnectionDrafts, then drop check results and
// list errors the edit made stale. A second map marks text the program filled in, so that
// heldDrafts reports only the rest.
std::string ModelCore::draftKey(const std::string& key) const {
    return m_workspace.selectedID().text() + "|" + key;
}

std::string ModelCore::draft(const std::string& key) const {
    const auto it = m_connectionDrafts.find(draftKey(key));
    return it == m_connectionDrafts.end() ? std::string() : it->second;
}

void ModelCore::setDraft(const std::string& key, const std::string& text) {
    // Read before the map changes, since dropStaleGitHubChecks compares the old text with the new.
    const std::string before = draft(key);
    m_prefilledDrafts.erase(draftKey(key));
    auto drafts = m_connectionDrafts;
    if (text.empty())
        drafts.erase(draftKey(key));
    else
        drafts[draftKey(key)] = text;
    setConnectionDrafts(drafts);
    dropStaleGitHubChecks(key, before, text);
    dropStaleListError(key, text);
}

std::string ModelCore::draft(const std::string& key, const std::string& saved) const {
    const auto it = m_connectionDrafts.find(draftKey(key));
    return it == m_connectionDrafts.end() ? saved : it->second;
}

// Only text that differs from the saved value is stored. With "main" saved, typing "main" drops
// the draft, while emptying the field stores an empty draft, so the field reads as empty and not
// as "main" again.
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
    dropStaleListError(key, text);
}

void ModelCore::dropStaleGitHubChecks(const std::string& key, const std::string& before,
                                      const std::string& after) {
    // Checks stay while a verification is running, and when the text did not really change.
    if (!key.starts_with("github.") || after == before || m_githubFlow.verifying() ||
        m_githubFlow.checks().empty())
        return;
    m_githubFlow.setChecks({});
}

void ModelCore::dropStaleListError(const std::string& key, const std::string& after) {
    if (!after.empty())
        return;
    if (key == "github.token" && !m_githubFlow.listLoading())
        m_githubFlow.setListError(std::nullopt);
    else if (key == "vercel.token" && !m_vercelFlow.listLoading())
        m_vercelFlow.setListError(std::nullopt);
}

void ModelCore::clearDrafts(const std::string& prefix) {
    const std::string start = draftKey(prefix + ".");
    auto drafts = m_connectionDrafts;
    // The dot added to the prefix keeps the match to whole form names: "github" takes
    // "github.token" but not "githubx.token".
    const bool dropped =
        std::erase_if(drafts, [&](const auto& entry) { return entry.first.starts_with(start); }) > 0;
    setConnectionDrafts(drafts);
    // The checklist spoke of what the form held; with the form emptied it is stale, as after an edit.
    if (dropped && prefix == "github" && !m_githubFlow.verifying())
        m_githubFlow.setChecks({});
    if (dropped && prefix == "vercel" && !m_vercelFlow.verifying())
        m_vercelFlow.setChecks({});
    if (dropped)
        dropStaleListError(prefix + ".token", std::string());
}

void ModelCore::prefillDraft(const std::string& key, const std::string& text, const std::string& saved) {
    // Must come before the mark is written, because setDraft erases the mark for this key.
    setDraft(key, text, saved);
    if (text != saved)
        m_prefilledDrafts[draftKey(key)] = text;
}

std::optional<std::string> ModelCore::heldDraft() const {
    std::vector<std::string> held = heldDrafts();
    if (held.empty())
        return std::nullopt;
    return std::move(held.front());
}

// An emptied field is not held, even where its empty draft hides a saved value.
std::vector<std::string> ModelCore::heldDrafts() const {
    const std::string start = draftKey("");
    std::vector<std::string> held;
    for (const auto& [key, text] : m_connectionDrafts) {
        if (!key.starts_with(start) || text.empty())
            continue;
        const auto prefilled = m_prefilledDrafts.find(key);
        if (prefilled != m_prefilledDrafts.end() && prefilled->second == text)
            continue;
        // Cuts the project part off, leaving a field name such as "github.token".
        held.push_back(key.substr(start.size()));
    }
    return held;
}

} // namespace quillbrook
