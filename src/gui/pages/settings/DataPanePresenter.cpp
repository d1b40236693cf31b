/*
 * Turns the last data outcome and the build's version into what the Data pane shows and what a
 * screen reader is told. One sentence serves both, but the spoken list is filled only while the
 * outcome is news.
 */
#include "gui/pages/settings/DataPanePresenter.h"

#include "gui/pages/settings/SettingsChoice.h"
#include "gui/settings/SoftwareUpdateSettings.h"

namespace quillbrook {

std::string DataPanePresenter::versionLine(std::string_view version, std::string_view build) {
    return "Quillbrook " + SoftwareUpdateSettings::versionText(version, build).toStdString();
}

DataPanePresenter::View DataPanePresenter::present(const State& state) {
    View view;
    // The model's sentence, a key of the text tables.
    if (state.dataMessage) {
        view.outcome = modelSentence(*state.dataMessage);
        view.outcomeIsFailure = state.dataMessageIsFailure;
    }
    if (state.dataMessage && state.dataMessageIsNews) {
        // The outcome was set above under the same test for a message, so it holds a value here;
        // this step cannot move ahead of that one.
        view.heard.push_back(*view.outcome);
        // The project now active is otherwise named nowhere the keyboard passes.
        if (state.dataMessageActivatedProject)
            view.heard.push_back(ShownText::key("Active project: %@", {state.activeProject}));
    }
    view.privacy = TextKey{"Workspace data stays on this computer. Requests go directly to each provider you "
                           "connect. No tracking."};
    view.versionLine = versionLine(state.version, state.build);
    return view;
}

} // namespace quillbrook
