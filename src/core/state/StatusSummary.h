#pragma once

#include "core/base/Date.h"
#include "core/state/AttentionEvent.h"
#include "core/state/FocusSession.h"
#include "core/state/LayoutStyle.h"
#include "core/state/Section.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

struct GitHubSnapshot;
struct VercelSnapshot;

// What the selected project's status is made of. The snapshots are borrowed: they must outlive
// the summary built from them.
struct StatusFacts {
    const GitHubSnapshot* github = nullptr;
    const VercelSnapshot* vercel = nullptr;
    bool githubError = false;
    bool vercelError = false;
    FocusSession focus{25};
    CompactStyle compactStyle = CompactStyle::status;
    std::string projectName;
    // The displayed time.
    Date now;
    // The text language; the user's choice when absent.
    std::optional<std::string> language;
};

// The selected project's state in a few words: the collapsed bar's status and text, whether the
// data is old, whether anything needs attention and where. Texts are in the facts' language.
// A pure computation; the attention events are derived once when it is built.
class StatusSummary {
public:
    // Data fetched longer ago than this is stale; exactly this long is not.
    static constexpr double kStaleSeconds = 600;
    // The `project` compact style shows this many characters of the name.
    static constexpr std::size_t kCompactNameCharacters = 14;

    explicit StatusSummary(StatusFacts facts);

    // A present snapshot fetched more than ten minutes before the displayed time.
    bool dataIsStale() const;
    // "Done", "Check", "Stale", "Deploy", "CI 2", "Idle" or "Ready".
    std::string statusLabel() const;
    // The running or paused focus countdown, else the text of the compact style.
    std::string compactLabel() const;
    bool needsAttention() const;
    // One line saying what needs attention, or that nothing does.
    std::string attentionText() const;
    // The page where the attention lies: deployments for Vercel events or a Vercel error, else
    // GitHub.
    Section attentionSection() const;

    const std::vector<AttentionEvent>& githubEvents() const { return m_githubEvents; }
    const std::vector<AttentionEvent>& vercelEvents() const { return m_vercelEvents; }

private:
    std::string text(const char* key) const;
    bool actionsUnavailable() const;

    StatusFacts m_facts;
    std::vector<AttentionEvent> m_githubEvents;
    std::vector<AttentionEvent> m_vercelEvents;
};

} // namespace quillbrook
