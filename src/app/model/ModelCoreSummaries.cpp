// The selected project's state in a few words, for the collapsed bar, the header and the overview.
#include "app/model/ModelCore.h"

#include "core/state/StatusSummary.h"

namespace quillbrook {

// Gathers the facts afresh on every call and keeps no result, so each answer below reflects the
// model at that moment and nothing has to be invalidated when a snapshot, the focus or a setting
// changes.
StatusSummary ModelCore::statusSummary() const {
    StatusFacts facts;
    // The facts point at the channel's own snapshot instead of copying it, so they hold only while
    // that snapshot stays in place; null stands for nothing read yet.
    facts.github = m_github.snapshot() ? &*m_github.snapshot() : nullptr;
    facts.vercel = m_vercel.snapshot() ? &*m_vercel.snapshot() : nullptr;
    facts.githubError = m_github.error().has_value();
    facts.vercelError = m_vercel.error().has_value();
    facts.focus = m_focus;
    facts.compactStyle = m_settings.compactStyle();
    facts.projectName = selectedProject().name;
    facts.now = m_now;
    facts.language = m_settings.language();
    return StatusSummary(std::move(facts));
}

std::string ModelCore::statusLabel() const {
    return statusSummary().statusLabel();
}

std::string ModelCore::compactLabel() const {
    return statusSummary().compactLabel();
}

bool ModelCore::dataIsStale() const {
    return statusSummary().dataIsStale();
}

bool ModelCore::needsAttention() const {
    return statusSummary().needsAttention();
}

std::string ModelCore::attentionText() const {
    return statusSummary().attentionText();
}

// The section comes from a summary made now, so it can differ from the one behind a label drawn
// earlier.
void ModelCore::openAttention() {
    setSection(statusSummary().attentionSection());
}

} // namespace quillbrook
