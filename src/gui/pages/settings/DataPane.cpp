#include "app/update/UpdateBuildSettings.h"
#include "core/base/Version.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/SettingsPanes.h"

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
    const auto read = [&data, &projects] {
        DataPanePresenter::State state;
        state.dataMessage = data.dataMessage();
        state.version = kApplicationVersion;
        state.build = kBuildNumber;
        state.dataMessageIsFailure = data.dataMessageIsFailure();
        state.dataMessageIsNews = data.dataMessageIsNews();
        state.dataMessageActivatedProject = data.dataMessageActivatedProject();
        state.activeProject = projects.selectedProject().name;
        return state;
    };
    const auto recompute = [view, read] { view->render(DataPanePresenter::present(read())); };
    // An outcome not heard yet is told as it arrives, in the same turn as the page made for the
    // project an import or erase made active, so the two are said as one; the model keeps it until
    // a shown pane has said it.
    const auto tellOutcome = [view, &data, read] {
        if (!data.dataMessageIsNews())
            return;
        QStringList heard;
        for (const ShownText& text : DataPanePresenter::present(read()).heard)
            heard << ViewText::of(text);
        ActionOutcome::tell(view, heard.join(QLatin1Char(' ')), [&data] { data.setDataMessageTold(); });
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&data, &DataFacet::changed);
    QObject::connect(&data, &DataFacet::changed, view, tellOutcome);
    // An outcome that arrived while the panel was closed is told when it opens again.
    view->onShown = tellOutcome;
    tellOutcome();
    recompute();
    return view;
}

} // namespace quillbrook
