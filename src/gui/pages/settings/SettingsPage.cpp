#include "gui/pages/settings/SettingsPage.h"

#include "app/design/Metrics.h"
#include "gui/design/FocusEventHold.h"
#include "gui/design/FocusMemory.h"
#include "gui/design/KeyboardRing.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/ProjectsPanePresenter.h"
#include "gui/pages/settings/SettingsPanes.h"
#include "gui/pages/settings/SettingsScreenPresenter.h"
#include "gui/pages/settings/SettingsScreenView.h"

#include <QEvent>
#include <QPointer>

#include <optional>
#include <utility>

namespace quillbrook {

namespace settings_page_detail {

// While a confirmed removal runs: the page made for the project it makes active gives the keyboard
// to its pane, as the keyboard (true) or the pointer brought it to Confirm.
std::optional<bool>& keyboardAfterRemoval() {
    static std::optional<bool> keyboard;
    return keyboard;
}

// The screen's adapter: which pane shows, the name being typed, the confirmation asked for, and
// the model's pane request and last pane.
class SettingsScreen : public QObject {
public:
    SettingsScreen(SettingsPane initial, PageSources& sources, SettingsScreenView* view)
        : QObject(view), m_sources(sources), m_view(view), m_shown(initial),
          m_selectedID(sources.projects.selectedID()), m_burst([this] { recompute(); }, this) {
        m_links.showPane = [this](SettingsPane pane) { choose(pane); };
        m_links.confirmRemoval = [this] {
            m_confirming = Confirming::removal;
            m_removal =
                PendingRemoval{m_sources.projects.selectedID(), m_sources.projects.selectedProject().name};
            render();
        };
        m_links.confirmErase = [this] {
            m_confirming = Confirming::erase;
            render();
        };
        m_links.rename = [this] { return m_rename; };
        m_links.setRename = [this](const std::string& text) { m_rename = text; };

        m_view->onSelect = [this](SettingsPane pane) { choose(pane); };
        m_view->onCancel = [this] { closeConfirmation(); };
        m_view->onConfirm = [this] { confirm(); };

        m_burst.follow(&sources.navigation, &NavigationFacet::changed);
        m_burst.follow(&sources.projects, &ProjectsFacet::changed);
        m_burst.follow(&sources.settings, &SettingsFacet::changed);
        // A removal's failed save is a storage error.
        m_burst.follow(&sources.data, &DataFacet::changed);

        // A request pending when the screen is built is taken now; the pane it names is not
        // written back as the last pane.
        if (m_sources.navigation.settingsPaneRequest())
            m_sources.navigation.setSettingsPaneRequest(std::nullopt);
        showPane();
        render();
        if (const std::optional<bool> keyboard = std::exchange(keyboardAfterRemoval(), std::nullopt))
            givePaneTheKeyboard(*keyboard);
    }

    ~SettingsScreen() override {
        if (m_holdsDialog)
            m_sources.navigation.setDialogOpen(false);
    }

private:
    enum class Confirming { none, removal, erase };

    void showPane() {
        m_builtScale = Metrics::scale();
        m_view->showPane(m_shown, createSettingsPane(m_shown, m_sources, m_links, nullptr));
    }

    void choose(SettingsPane pane) { apply(SettingsScreenPresenter::chosen(m_shown, pane)); }

    void apply(const SettingsScreenPresenter::PaneChange& change) {
        if (change.clearRequest)
            m_sources.navigation.setSettingsPaneRequest(std::nullopt);
        if (change.shown != m_shown) {
            m_shown = change.shown;
            showPane();
        }
        if (change.lastPane)
            m_sources.navigation.setLastSettingsPane(*change.lastPane);
        render();
    }

    void recompute() {
        if (m_sources.navigation.settingsPaneRequest())
            apply(SettingsScreenPresenter::requested(m_shown, m_sources.navigation.settingsPaneRequest()));
        // A project switch anywhere empties the name being typed.
        if (m_sources.projects.selectedID() != m_selectedID) {
            m_selectedID = m_sources.projects.selectedID();
            m_rename.clear();
        }
        if (m_awaitingRemoval && !m_sources.projects.removingProject())
            removalEnded();
        // Lengths and text follow the panel size, and rows put their controls under their titles
        // while it is compact: a new panel size lays the pane out again.
        if (Metrics::scale() != m_builtScale)
            showPane();
        render();
    }

    void closeConfirmation() {
        m_confirming = Confirming::none;
        m_removal.reset();
        render();
    }

    void confirm() {
        // The sheet closing gives the keyboard back to its opener, which the page made again
        // for what was confirmed replaces: only where the keyboard ends is heard.
        const FocusEventHold hold;
        const Confirming confirming = m_confirming;
        const std::optional<PendingRemoval> removal = m_removal;
        // Only the project named when the confirmation opened, and only while it is selected.
        if (confirming == Confirming::removal && removal &&
            removal->appliesTo(m_sources.projects.selectedID())) {
            removeActiveProject();
            return;
        }
        closeConfirmation();
        if (confirming == Confirming::erase)
            m_sources.data.eraseLocalData();
    }

    // The removal is stored first; once it is, another project is active and the content area
    // makes this page again for it. Until then the confirmation stays with the keyboard on Confirm:
    // closed at once, it would hand the keyboard back to "Remove…", a control on its way out. The
    // new page gives it to its pane.
    void removeActiveProject() {
        keyboardAfterRemoval() = KeyboardRing::focusFromKeyboard();
        const QPointer<SettingsScreenView> view(m_view);
        m_sources.projects.removeProject();
        // Stored at once (no storage worker), the removal has made this page again already.
        if (view.isNull())
            return;
        if (m_sources.projects.removingProject()) {
            m_awaitingRemoval = true;
            return;
        }
        removalEnded();
    }

    // The removal ended with this page still shown: refused, or its save failed.
    void removalEnded() {
        m_awaitingRemoval = false;
        keyboardAfterRemoval().reset();
        closeConfirmation();
    }

    // Gives the keyboard to the first control of the pane as the page shows in the panel, before
    // the content area would give it to the page's first control.
    void givePaneTheKeyboard(bool fromKeyboard) {
        m_paneTakesKeyboard = fromKeyboard;
        m_view->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_view && event->type() == QEvent::Show && m_paneTakesKeyboard) {
            const bool fromKeyboard = *std::exchange(m_paneTakesKeyboard, std::nullopt);
            m_view->removeEventFilter(this);
            if (m_view->paneContent() != nullptr)
                if (QWidget* first = FocusMemory::firstTabStopIn(m_view->paneContent()))
                    FocusMemory::give(first, fromKeyboard);
        }
        return QObject::eventFilter(watched, event);
    }

    void render() {
        SettingsScreenView::View view;
        view.sidebar = SettingsScreenPresenter::sidebar(m_shown);
        view.settingsWriteFailed = m_sources.settings.settingsWriteFailed();
        if (m_confirming == Confirming::removal && m_removal)
            view.confirmation = SettingsScreenPresenter::removal(m_removal->projectName);
        else if (m_confirming == Confirming::erase)
            view.confirmation = SettingsScreenPresenter::erase();
        m_view->render(view);
        // The panel does not collapse under an open confirmation.
        const bool open = m_confirming != Confirming::none;
        if (open != m_holdsDialog) {
            m_holdsDialog = open;
            m_sources.navigation.setDialogOpen(open);
        }
    }

    PageSources& m_sources;
    SettingsScreenView* m_view;
    SettingsPane m_shown;
    Uuid m_selectedID;
    std::string m_rename;
    Confirming m_confirming = Confirming::none;
    std::optional<PendingRemoval> m_removal;
    bool m_holdsDialog = false;
    // A confirmed removal is being stored.
    bool m_awaitingRemoval = false;
    // The pane's first control takes the keyboard when the page shows, as the keyboard (true) or
    // the pointer brought it.
    std::optional<bool> m_paneTakesKeyboard;
    double m_builtScale = 0;
    SettingsScreenLinks m_links;
    ChangeBurst m_burst;
};

} // namespace settings_page_detail

QWidget* createSettingsPage(SettingsPane pane, PageSources& sources, QWidget* parent) {
    auto* view = new SettingsScreenView(parent);
    new settings_page_detail::SettingsScreen(pane, sources, view);
    return view;
}

} // namespace quillbrook
