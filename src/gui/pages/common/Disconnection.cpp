#include "gui/pages/common/Disconnection.h"

#include "app/model/KeyringOutcome.h"
#include "app/model/ProjectsFacet.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ViewText.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace quillbrook {

void Disconnection::run(PageSources& sources, const ConnectedProvider& provider, QWidget* pressedIn) {
    // Told in the window, which stays while the page in it may go. The outcome names the project
    // it was pressed for wherever it may be misread: a failure, and a disconnection that lands
    // while another project is shown. A keyring that answered late tells the outcome again.
    const QPointer<QWidget> window = pressedIn != nullptr ? pressedIn->window() : nullptr;
    const std::string title(providerTitle(provider));
    const std::string project = sources.projects.selectedProject().name;
    const Uuid projectID = sources.projects.selectedID();
    ProjectsFacet* projects = &sources.projects;
    DisconnectionDone done = [window, title, project, projectID,
                              projects](const std::optional<std::string>& failure) {
        if (!window)
            return;
        if (failure) {
            ActionOutcome::tell(
                window, ViewText::of(TextKey("Could not disconnect %1$@ from %2$@.", {title, project})));
            ActionOutcome::tell(window, ViewText::of(TextKey(KeyringOutcome::reason(*failure))));
        } else if (projects->selectedID() != projectID) {
            ActionOutcome::tell(window,
                                ViewText::of(TextKey("Disconnected %1$@ from %2$@", {title, project})));
        } else {
            ActionOutcome::tell(window, ViewText::of(TextKey("Disconnected from %@", {title})));
        }
    };
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        sources.github.disconnect(std::move(done));
        break;
    case ConnectedProvider::Kind::vercel:
        sources.vercel.disconnect(std::move(done));
        break;
    case ConnectedProvider::Kind::integration:
        if (provider.integration)
            sources.integrations.disconnect(*provider.integration, std::move(done));
        break;
    }
}

} // namespace quillbrook
