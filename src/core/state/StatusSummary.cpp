/*
 * Boils one project's snapshots, error flags and focus session down to short texts and flags. The
 * constructor derives the attention events once, and the other methods combine them with the
 * stored facts. The label and the attention line are ladders of checks where the first match wins,
 * so the order of the tests is the priority.
 */
#include "core/state/StatusSummary.h"

#include "core/github/GitHubSnapshot.h"
#include "core/state/AttentionPolicy.h"
#include "core/text/AppStrings.h"
#include "core/text/Graphemes.h"
#include "core/text/Whitespace.h"
#include "core/vercel/VercelSnapshot.h"

#include <utility>

namespace quillbrook {

StatusSummary::StatusSummary(StatusFacts facts) : m_facts(std::move(facts)) {
    // Reads m_facts because the parameter has been moved from. A null snapshot leaves its event
    // list empty.
    if (m_facts.github)
        m_githubEvents = AttentionPolicy::github(*m_facts.github);
    if (m_facts.vercel)
        m_vercelEvents = AttentionPolicy::vercel(*m_facts.vercel);
}

std::string StatusSummary::text(const char* key) const {
    return AppStrings::text(key, m_facts.language);
}

bool StatusSummary::actionsUnavailable() const {
    return m_facts.github && m_facts.github->actionsError.has_value();
}

bool StatusSummary::dataIsStale() const {
    // A fetch time later than the displayed time gives a negative age, which is never stale.
    const auto old = [&](Date fetchedAt) { return (m_facts.now - fetchedAt).count() > kStaleSeconds; };
    return (m_facts.github && old(m_facts.github->fetchedAt)) ||
           (m_facts.vercel && old(m_facts.vercel->fetchedAt));
}

// A completed focus session outranks even a failed update. Staleness is tested before the events,
// so an old snapshot with a failed deploy reads "Stale", not "Deploy".
std::string StatusSummary::statusLabel() const {
    if (m_facts.focus.phase() == FocusSession::Phase::completed)
        return text("Done");
    if (m_facts.githubError || m_facts.vercelError)
        return text("Check");
    if (dataIsStale())
        return text("Stale");
    if (!m_vercelEvents.empty())
        return text("Deploy");
    // The count is shown as digits in every language.
    if (!m_githubEvents.empty())
        return "CI " + std::to_string(m_githubEvents.size());
    if (!m_facts.github && !m_facts.vercel)
        return text("Idle");
    return text("Ready");
}

std::string StatusSummary::compactLabel() const {
    const FocusSession::Phase phase = m_facts.focus.phase();
    // A countdown in progress replaces the text of every compact style, minimal included.
    if (phase == FocusSession::Phase::running || phase == FocusSession::Phase::paused)
        return m_facts.focus.display(m_facts.now);
    switch (m_facts.compactStyle) {
    case CompactStyle::status:
        return statusLabel();
    case CompactStyle::project: {
        // A longer name says it was cut: its first characters (without the blanks the cut left at
        // their end) and an ellipsis.
        const std::string shown = graphemePrefix(m_facts.projectName, kCompactNameCharacters);
        // The sizes are in bytes, yet they are equal only when nothing was cut: a name of 14
        // characters is returned whole, one of 15 loses its last character and gains the ellipsis.
        if (shown.size() == m_facts.projectName.size())
            return shown;
        return trimSpacesAndTabs(shown) + "\u2026";
    }
    case CompactStyle::minimal:
        return {};
    }
    return {};
}

bool StatusSummary::needsAttention() const {
    return m_facts.githubError || m_facts.vercelError || !m_vercelEvents.empty() || !m_githubEvents.empty() ||
           actionsUnavailable() || dataIsStale();
}

std::string StatusSummary::attentionText() const {
    if (m_facts.githubError || m_facts.vercelError)
        return text("Update failed · check connection");
    if (dataIsStale())
        return text("Data is over 10 minutes old");
    if (!m_vercelEvents.empty())
        return text("Latest production deploy needs attention");
    // One run and several runs have separate keys, so that each can be worded properly in a
    // translation.
    if (m_githubEvents.size() == 1)
        return text("A CI run needs attention");
    if (m_githubEvents.size() > 1)
        return AppStrings::format("%lld CI runs need attention", {m_githubEvents.size()}, m_facts.language);
    if (actionsUnavailable())
        return text("CI status unavailable");
    if (m_facts.github || m_facts.vercel)
        return text("No failures in the latest fetched results");
    // Reached only when neither snapshot is present and neither provider reported an error.
    return text("Connect a project to see its status");
}

Section StatusSummary::attentionSection() const {
    // Vercel wins when both providers have something to show. GitHub is also the answer when
    // nothing needs attention, so this result means something only together with needsAttention.
    return !m_vercelEvents.empty() || m_facts.vercelError ? Section::deployments : Section::github;
}

} // namespace quillbrook
