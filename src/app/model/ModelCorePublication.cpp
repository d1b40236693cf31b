// What a newly published snapshot sets off: its attention events for the notification service,
// the headlines of what changed for the mascot, the notch alert and a sound cue; and the mood the
// mascot keeps when nothing is announced.
#include "app/model/ModelCore.h"

#include "app/platform/Scheduler.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/AttentionPolicy.h"
#include "core/state/NotchTicker.h"

#include <algorithm>

namespace quillbrook {

namespace model_publication {

// How long a notch alert stays.
constexpr double kAlertSeconds = 6.0;

bool anyHeadline(const std::vector<Headline>& headlines, Headline::Tone tone) {
    return std::any_of(headlines.begin(), headlines.end(),
                       [tone](const Headline& headline) { return headline.tone == tone; });
}

bool isUnderWay(const std::string& status) {
    return status == "BUILDING" || status == "QUEUED" || status == "INITIALIZING";
}

} // namespace model_publication

void ModelCore::wirePublication() {
    m_github.observer = [this](const std::optional<GitHubSnapshot>& previous) {
        githubSnapshotDidChange(previous);
    };
    m_vercel.observer = [this](const std::optional<VercelSnapshot>& previous) {
        vercelSnapshotDidChange(previous);
    };
}

std::string ModelCore::attentionScope(const char* provider) const {
    return selectedProject().id().text() + "." + provider;
}

void ModelCore::githubSnapshotDidChange(const std::optional<GitHubSnapshot>& previous) {
    const std::optional<GitHubSnapshot>& current = m_github.snapshot();
    // A snapshot whose CI runs could not be read is shown, but announces nothing: its runs
    // would be old news.
    if (!current || current->actionsError)
        return;
    Q_EMIT eventsReceived(AttentionPolicy::github(*current), attentionScope("github"));
    if (!m_settings.mascotEnabled() || m_changingProject)
        return;
    announceHeadlines(NotchTicker::github(previous ? &*previous : nullptr, *current,
                                          selectedProject().githubRepository, m_settings.language()));
}

void ModelCore::vercelSnapshotDidChange(const std::optional<VercelSnapshot>& previous) {
    const std::optional<VercelSnapshot>& current = m_vercel.snapshot();
    if (!current)
        return;
    Q_EMIT eventsReceived(AttentionPolicy::vercel(*current), attentionScope("vercel"));
    if (!m_settings.mascotEnabled() || m_changingProject)
        return;
    announceHeadlines(NotchTicker::vercel(previous ? &*previous : nullptr, *current, m_settings.language()));
}

void ModelCore::announceHeadlines(const std::vector<Headline>& headlines) {
    using model_publication::anyHeadline;
    if (headlines.empty()) {
        m_mascot->announce({});
        // A running reaction returns to the standing mood by itself.
        if (!m_mascot->reactionPending())
            m_mascot->setMood(standingMood());
        return;
    }
    std::vector<std::string> lines;
    lines.reserve(headlines.size());
    for (const Headline& headline : headlines)
        lines.push_back(headline.text);
    m_mascot->announce(lines);
    m_mascot->react(headlines.front().tone, standingMood());

    const bool failure = anyHeadline(headlines, Headline::Tone::failure);
    const bool success = anyHeadline(headlines, Headline::Tone::success);
    flash(headlines.front().text, failure ? Tone::failure : success ? Tone::success : Tone::neutral);
    m_sounds.play(failure ? SoundCue::failure : success ? SoundCue::success : SoundCue::info);
}

void ModelCore::flash(const std::string& text, Tone tone) {
    if (text.empty())
        return;
    setAlert(NotchAlert{text, tone, currentTime()});
    if (m_alertTask)
        m_scheduler.cancel(*m_alertTask);
    // A newer alert replaces this one and gets its own full time.
    std::weak_ptr<bool> alive = m_alive;
    m_alertTask = m_scheduler.schedule(model_publication::kAlertSeconds, [this, alive] {
        if (alive.expired() || !*alive.lock())
            return;
        m_alertTask.reset();
        setAlert(std::nullopt);
    });
}

MascotMood ModelCore::standingMood() const {
    const std::optional<GitHubSnapshot>& github = m_github.snapshot();
    const std::optional<VercelSnapshot>& vercel = m_vercel.snapshot();
    const StatusSummary summary = statusSummary();
    if (!summary.githubEvents().empty() || !summary.vercelEvents().empty())
        return MascotMood::sad;
    // Work under way on any deployment, whatever its target.
    if (vercel &&
        std::any_of(vercel->deployments.begin(), vercel->deployments.end(), [](const Deployment& deployment) {
            return model_publication::isUnderWay(deployment.status());
        }))
        return MascotMood::anxious;
    if (github && std::any_of(github->runs.begin(), github->runs.end(), [](const WorkflowRun& run) {
            return !run.conclusion && (run.status == "in_progress" || run.status == "queued");
        }))
        return MascotMood::anxious;
    return isConnected() ? MascotMood::happy : MascotMood::neutral;
}

bool ModelCore::isConnected() const {
    const WorkspaceProject& project = selectedProject();
    return !project.githubRepository.empty() || project.vercel.has_value() || anyIntegrationConnected();
}

bool ModelCore::anyIntegrationConnected() const {
    // The integrations' own rule, read without building the integrations model.
    const WorkspaceProject& project = selectedProject();
    return std::any_of(kAllIntegrationKinds.begin(), kAllIntegrationKinds.end(),
                       [&](IntegrationKind kind) { return quillbrook::isConnected(project, kind); });
}

} // namespace quillbrook
