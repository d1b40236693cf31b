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
    auto drafts = m_connectionDrafts;
    if (text.empty())
        drafts.erase(draftKey(key));
    else
        drafts[draftKey(key)] = text;
    setConnectionDrafts(drafts);
}

std::string ModelCore::draft(const std::string& key, const std::string& saved) const {
    const auto it = m_connectionDrafts.find(draftKey(key));
    return it == m_connectionDrafts.end() ? saved : it->second;
}

void ModelCore::setDraft(const std::string& key, const std::string& text, const std::string& saved) {
    auto drafts = m_connectionDrafts;
    if (text == saved)
        drafts.erase(draftKey(key));
    else
        drafts[draftKey(key)] = text;
    setConnectionDrafts(drafts);
}

void ModelCore::clearDrafts(const std::string& prefix) {
    const std::string start = draftKey(prefix + ".");
    auto drafts = m_connectionDrafts;
    std::erase_if(drafts, [&](const auto& entry) { return entry.first.starts_with(start); });
    setConnectionDrafts(drafts);
}

bool ModelCore::holdsConnectionDraft() const {
    const std::string start = draftKey("");
    return std::any_of(m_connectionDrafts.begin(), m_connectionDrafts.end(), [&](const auto& entry) {
        return entry.first.starts_with(start) && !entry.second.empty();
    });
}

} // namespace quillbrook
