#include "app/update/UpdateBuildSettings.h"
#include "core/base/Version.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/SettingsPanes.h"

namespace quillbrook {

QWidget* createDataPane(PageSources& sources, const SettingsScreenLinks& links, QWidget* parent) {
    auto* view = new DataPaneView(nullptr, parent);
    DataFacet& data = sources.data;
    view->onExport = [&data] { data.exportWorkspace(); };
    view->onImport = [&data] { data.importWorkspace(); };
    view->onErase = [confirm = links.confirmErase] {
        if (confirm)
            confirm();
    };
    const auto recompute = [view, &data] {
        view->render(DataPanePresenter::present(DataPanePresenter::State{
            data.dataMessage(), std::string(kApplicationVersion), std::string(kBuildNumber)}));
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&data, &DataFacet::changed);
    recompute();
    return view;
}

} // namespace quillbrook
