#include "app/update/UpdateBuildSettings.h"
#include "core/base/Version.h"
#include "gui/design/Announcer.h"
#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/SettingsPanes.h"

#include <QPointer>
#include <QStringList>

namespace quillbrook {

QWidget* createDataPane(PageSources& sources, const SettingsScreenLinks& links, QWidget* parent) {
    auto* view = new DataPaneView(nullptr, parent);
    DataFacet& data = sources.data;
    ProjectsFacet& projects = sources.projects;
    view->onExport = [&data] { data.exportWorkspace(); };
    view->onImport = [&data] { data.importWorkspace(); };
    view->onErase = [confirm = links.confirmErase] {
        if (confirm)
            confirm();
    };
    const auto recompute = [view, &data, &projects] {
        DataPanePresenter::State state;
        state.dataMessage = data.dataMessage();
        state.version = kApplicationVersion;
        state.build = kBuildNumber;
        state.dataMessageIsFailure = data.dataMessageIsFailure();
        state.dataMessageIsNews = data.dataMessageIsNews();
        state.dataMessageActivatedProject = data.dataMessageActivatedProject();
        state.activeProject = projects.selectedProject().name;
        const DataPanePresenter::View shown = DataPanePresenter::present(state);
        view->render(shown);
        if (shown.heard.empty())
            return;
        QStringList heard;
        for (const ShownText& text : shown.heard)
            heard << ViewText::of(text);
        // On the next turn, once a pane made for the project an import or erase made active is
        // placed in the panel; a pane not shown by then leaves the outcome to the one that is.
        QMetaObject::invokeMethod(
            view,
            [view, &data, message = heard.join(QLatin1Char(' '))] {
                if (!view->isVisible() || !data.dataMessageIsNews())
                    return;
                data.setDataMessageTold();
                Announcer::announce(view, message);
            },
            Qt::QueuedConnection);
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&data, &DataFacet::changed);
    // An outcome that arrived while the panel was closed is told when it opens again.
    view->onShown = [burst] { burst->schedule(); };
    recompute();
    return view;
}

} // namespace quillbrook
