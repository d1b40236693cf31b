#include "gui/pages/common/Disconnection.h"

#include "gui/design/ActionOutcome.h"
#include "gui/design/ViewText.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace quillbrook {

void Disconnection::run(PageSources& sources, const ConnectedProvider& provider, QWidget* pressedIn) {
    // Told in the window, which stays while the page in it may go.
    const QPointer<QWidget> window = pressedIn != nullptr ? pressedIn->window() : nullptr;
    DisconnectionDone done = [window, provider](const std::optional<std::string>& failure) {
        if (!window)
            return;
        ActionOutcome::tell(window, failure ? ViewText::of(TextKey(*failure))
                                            : ViewText::of(TextKey("Disconnected from %@",
                                                                   {std::string(providerTitle(provider))})));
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
