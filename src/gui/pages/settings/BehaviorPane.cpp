/*
 * Builds the Behavior pane and joins it to the settings, the two provider views and the projects.
 * Edits travel one way, from the view's callbacks to the settings' setters. State travels back
 * when a change signal leads the burst to run one function that reads everything afresh and
 * renders it. The callbacks hold references into the page sources, which must therefore outlive
 * the pane.
 */
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/BehaviorPaneView.h"
#include "gui/pages/settings/SettingsPanes.h"
#include "gui/settings/SoftwareUpdateSettings.h"

namespace quillbrook {

namespace behavior_pane_detail {

// The block receives functions instead of values, so each call reads the hooks, language or locale
// as they are at that moment. The spelled-out reference type matters: a deduced return type would
// hand back a copy of the optional.
SoftwareUpdateSettings* updateBlock(SettingsFacet& settings) {
    return new SoftwareUpdateSettings(SoftwareUpdateSettings::Source{
        [&settings]() -> const std::optional<UpdaterHooks>& { return settings.updater(); },
        [&settings] { return settings.language(); }, [&settings] { return settings.locale(); }});
}

} // namespace behavior_pane_detail

QWidget* createBehaviorPane(PageSources& sources, QWidget* parent) {
    SettingsFacet& settings = sources.settings;
    SoftwareUpdateSettings* updates = behavior_pane_detail::updateBlock(settings);
    auto* view = new BehaviorPaneView(updates, parent);
    // A check ends while the block is on screen; its time follows within a tick of the clock.
    QObject::connect(&sources.clock, &ClockFacet::changed, updates, [updates] {
        // Ticks are skipped while the block is hidden. The block is also the connection's context
        // object, so Qt drops the connection when the block is destroyed and the captured pointer
        // is not used afterwards.
        if (updates->isVisible())
            updates->refreshLastCheck();
    });
    view->onOverlay = [&settings](bool on) { settings.setOverlayEnabled(on); };
    view->onOpenOnHover = [&settings](bool on) { settings.setOpenOnHover(on); };
    view->onHoverDelay = [&settings](const std::string& value) {
        // "0.6" stores 0.6 seconds; text that matches no segment leaves the stored delay as it
        // was.
        if (const auto delay = BehaviorPanePresenter::delayFromValue(value))
            settings.setHoverDelay(*delay);
    };
    view->onDisplay = [&settings](const std::string& id) { settings.setPreferredDisplay(id); };
    view->onAutomaticRefresh = [&settings](bool on) { settings.setAutomaticRefresh(on); };
    view->onMedia = [&settings](bool on) { settings.setMediaEnabled(on); };

    ProviderView& github = sources.provider(ConnectedProvider::github());
    ProviderView& vercel = sources.provider(ConnectedProvider::vercel());
    const auto recompute = [view, &settings, &github, &vercel] {
        BehaviorPanePresenter::State state;
        state.openOnHover = settings.openOnHover();
        state.hoverDelay = settings.hoverDelay();
        state.preferredDisplay = settings.preferredDisplay();
        state.displays = settings.displays();
        state.hasGitHubRepository = github.connected();
        state.hasVercel = vercel.connected();
        state.githubStatus = github.refreshStatus();
        state.vercelStatus = vercel.refreshStatus();
        state.mediaMessage = settings.mediaMessage();
        BehaviorPaneView::View shown;
        shown.overlayEnabled = settings.overlayEnabled();
        shown.barRequired = !settings.trayAvailable();
        shown.openOnHover = settings.openOnHover();
        shown.automaticRefresh = settings.automaticRefresh();
        shown.mediaEnabled = settings.mediaEnabled();
        shown.rules = BehaviorPanePresenter::present(state);
        view->render(shown);
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&settings, &SettingsFacet::changed);
    burst->follow(&github, &ProviderView::changed);
    burst->follow(&vercel, &ProviderView::changed);
    // Nothing is read from the projects directly, but the links and status texts belong to the
    // selected project.
    burst->follow(&sources.projects, &ProjectsFacet::changed);
    // The signals report later changes only, so the first fill is made here.
    recompute();
    return view;
}

} // namespace quillbrook
