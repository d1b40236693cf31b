/*
 * Builds the Appearance and Layout panes and joins each view to the settings. A user's choice
 * calls one of the view's callbacks, which writes a setting; the settings' changed signal leads
 * back to recompute, which reads the stored values anew, turns them into choices through
 * AppearancePanePresenter and renders the whole view. The lambdas hold the settings by reference,
 * so the settings must outlive the panes.
 */
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/SettingsPanes.h"

namespace quillbrook {

QWidget* createAppearancePane(PageSources& sources, QWidget* parent) {
    auto* view = new AppearancePaneView(parent);
    SettingsFacet& settings = sources.settings;
    view->onTheme = [&settings](const std::string& value) { settings.setAppearance(value); };
    view->onAccent = [&settings](const std::string& value) { settings.setAccentColor(value); };
    view->onLanguage = [&settings](const std::string& value) { settings.setLanguage(value); };
    view->onTabLabels = [&settings](bool on) { settings.setShowTabLabels(on); };
    const auto recompute = [view, &settings] {
        // The View is filled by position, so these four values must keep the order of its fields.
        view->render(AppearancePaneView::View{AppearancePanePresenter::themes(settings.appearance()),
                                              AppearancePanePresenter::accents(settings.accentColor()),
                                              AppearancePanePresenter::languages(settings.language()),
                                              settings.showTabLabels()});
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&settings, &SettingsFacet::changed);
    // Fills the new view from the stored settings at once, without waiting for a first change.
    recompute();
    return view;
}

QWidget* createLayoutPane(PageSources& sources, QWidget* parent) {
    auto* view = new LayoutPaneView(parent);
    SettingsFacet& settings = sources.settings;
    // The picker hands over a string, so it is parsed first: one that names no style leaves the
    // setting as it was. The two pickers below work the same way.
    view->onNavigation = [&settings](const std::string& value) {
        if (const auto style = navigationStyleFromRawValue(value))
            settings.setNavigationStyle(*style);
    };
    view->onPanelSize = [&settings](const std::string& value) {
        if (const auto size = panelSizeFromRawValue(value))
            settings.setPanelSize(*size);
    };
    view->onCompactStyle = [&settings](const std::string& value) {
        if (const auto style = compactStyleFromRawValue(value))
            settings.setCompactStyle(*style);
    };
    view->onMascot = [&settings](bool on) { settings.setMascotEnabled(on); };
    view->onDeployCard = [&settings](bool on) { settings.setShowDeployCard(on); };
    view->onFocusCard = [&settings](bool on) { settings.setShowFocusCard(on); };
    view->onNotesCard = [&settings](bool on) { settings.setShowNotesCard(on); };
    const auto recompute = [view, &settings] {
        // The last four are plain flags passed by position: swapping two would still compile and
        // would show one setting on another's switch.
        view->render(LayoutPaneView::View{
            AppearancePanePresenter::navigationStyles(settings.navigationStyle()),
            AppearancePanePresenter::panelSizes(settings.panelSize()),
            AppearancePanePresenter::compactStyles(settings.compactStyle()), settings.mascotEnabled(),
            settings.showDeployCard(), settings.showFocusCard(), settings.showNotesCard()});
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&settings, &SettingsFacet::changed);
    recompute();
    return view;
}

} // namespace quillbrook
