// The selected project's state in a few words, for the collapsed bar, the header and the overview.
#include "app/model/AppModel.h"

#include "core/state/StatusSummary.h"

namespace quillbrook {

// Gathers the model's present state into a `StatusFacts` and leaves the wording to
// `StatusSummary`. The other methods here each build a new summary, so nothing is cached and an
// answer follows the state at the call.
StatusSummary AppModel::statusSummary() const {
    StatusFacts facts;
    // Points into the model's own optional, null when nothing has been read, so a summary must not
    // be kept past a change of the snapshot.
    facts.github = snapshot() ? &*snapshot() : nullptr;
    facts.vercel = vercelSnapshot() ? &*vercelSnapshot() : nullptr;
    facts.githubError = connectionError().has_value();
    facts.vercelError = vercelError().has_value();
    facts.focus = m_focus;
    facts.compactStyle = m_compactStyle;
    facts.projectName = selectedProject().name;
    facts.now = m_now;
    facts.language = m_language;
    return StatusSummary(std::move(facts));
}

std::string AppModel::statusLabel() const {
    return statusSummary().statusLabel();
}

std::string AppModel::compactLabel() const {
    return statusSummary().compactLabel();
}

bool AppModel::dataIsStale() const {
    return statusSummary().dataIsStale();
}

bool AppModel::needsAttention() const {
    return statusSummary().needsAttention();
}

std::string AppModel::attentionText() const {
    return statusSummary().attentionText();
}

void AppModel::openAttention() {
    setSection(statusSummary().attentionSection());
}

} // namespace quillbrook
