/*
 * Watches a running connection attempt and announces its success in the window it began in. follow
 * creates a watch object whose connections re-evaluate the attempt on every change of the model,
 * until it is connected, has ended without a connection, or the time limit passes. The caller has
 * to start the attempt first, because one that is not yet verifying is not followed.
 */
#include "gui/pages/common/ConnectionOutcome.h"

#include "app/model/GitHubConnection.h"
#include "app/model/IntegrationConnections.h"
#include "app/model/ProjectsFacet.h"
#include "app/model/VercelConnection.h"
#include "core/integrations/IntegrationConnection.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ViewText.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

namespace quillbrook {
namespace connection_outcome_detail {

// An attempt whose outcome never comes (it failed while another project was shown, where its
// form could not tell it) is followed no longer after this.
constexpr int kFollowedMilliseconds = 120000;

// Whether `project` holds the connection to `provider`, as the model stores it once made.
bool linked(const WorkspaceProject& project, const ConnectedProvider& provider) {
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return !project.githubRepository.empty();
    case ConnectedProvider::Kind::vercel:
        return !project.vercelProjects().empty();
    case ConnectedProvider::Kind::integration:
        // A provider of this kind that carries no integration counts as not linked.
        return provider.integration && isConnected(project, *provider.integration);
    }
    return false;
}

// Whether the attempt for the selected project still runs.
bool verifying(PageSources& sources, const ConnectedProvider& provider) {
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return sources.github.verifying();
    case ConnectedProvider::Kind::vercel:
        return sources.vercel.verifying();
    case ConnectedProvider::Kind::integration:
        return provider.integration && sources.integrations.loading(*provider.integration);
    }
    return false;
}

} // namespace connection_outcome_detail

void ConnectionOutcome::follow(PageSources& sources, const ConnectedProvider& provider, QWidget* pressedIn) {
    using namespace connection_outcome_detail;
    // An existing link also ends it here, since linked would be true from the start and the first
    // change would be announced as a new connection.
    if (pressedIn == nullptr || !verifying(sources, provider) ||
        linked(sources.projects.workspace().selected(), provider))
        return;
    // Taken now because the pressed widget may be gone by the time the outcome is known.
    const QPointer<QWidget> window = pressedIn->window();
    const std::string title(providerTitle(provider));
    // The attempt belongs to the project selected at this moment, whichever one is selected later.
    const Uuid projectID = sources.projects.selectedID();
    // A child of the window, so closing it also ends the connections and the timer below.
    auto* watch = new QObject(window);
    // Shared by settle and the timer: deleteLater leaves the watch alive until the event loop
    // runs, and a signal arriving before that must not announce twice.
    auto ended = std::make_shared<bool>(false);
    // Holds sources by reference, so they have to outlive the watch.
    const auto settle = [&sources, provider, window, title, projectID, watch, ended] {
        if (*ended || !window)
            return;
        // Looked up afresh by its id on each change, as the project may have been edited,
        // deselected or removed. It stays null when it was removed, which ends the watch silently.
        const WorkspaceProject* project = nullptr;
        for (const WorkspaceProject& candidate : sources.projects.workspace().projects())
            if (candidate.id() == projectID)
                project = &candidate;
        // verifying speaks for the selected project alone. While another one is shown, an absent
        // link therefore proves nothing and the watch goes on; once the project is back, not
        // linked and not verifying means the attempt is over.
        const bool shown = sources.projects.selectedID() == projectID;
        const bool connected = project != nullptr && linked(*project, provider);
        // Still verifying: the outcome is not known yet.
        if (project != nullptr && !connected && (!shown || verifying(sources, provider)))
            return;
        *ended = true;
        watch->deleteLater();
        if (!connected)
            return;
        ActionOutcome::tell(window,
                            shown ? ViewText::of(TextKey("Connected to %@", {title}))
                                  : ViewText::of(TextKey("Connected %1$@ to %2$@", {title, project->name})));
    };
    // The outcome can surface through any of these four, and settle is cheap and harmless to run
    // when nothing relevant changed.
    QObject::connect(&sources.projects, &ProjectsFacet::changed, watch, settle);
    QObject::connect(&sources.github, &GitHubConnection::changed, watch, settle);
    QObject::connect(&sources.vercel, &VercelConnection::changed, watch, settle);
    QObject::connect(&sources.integrations, &IntegrationConnections::changed, watch, settle);
    QTimer::singleShot(kFollowedMilliseconds, watch, [watch, ended] {
        *ended = true;
        watch->deleteLater();
    });
}

} // namespace quillbrook
