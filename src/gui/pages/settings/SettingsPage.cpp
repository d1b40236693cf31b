#include "gui/pages/settings/SettingsPage.h"

#include "app/design/Metrics.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/ProjectsPanePresenter.h"
#include "gui/pages/settings/SettingsChoice.h"
#include "gui/pages/settings/SettingsPanes.h"
#include "gui/pages/settings/SettingsScreenPresenter.h"
#include "gui/pages/settings/SettingsScreenView.h"

#include <QPointer>

#include <optional>
#include <utility>

namespace quillbrook {

namespace settings_page_detail {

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
        m_view->onCancel = [this] {
            // What was confirmed runs and cannot be called back: the sheet stays until it ends.
            if (!m_awaitingRemoval && !m_awaitingErase)
                closeConfirmation();
        };
        m_view->onConfirm = [this] { confirm(); };

        m_burst.follow(&sources.navigation, &NavigationFacet::changed);
        m_burst.follow(&sources.projects, &ProjectsFacet::changed);
        m_burst.follow(&sources.settings, &SettingsFacet::changed);
        // A removal's failed save is a storage error.
        m_burst.follow(&sources.data, &DataFacet::changed);

        // A request pending when the screen is built is taken now, and the pane it names becomes
        // the last pane, as one chosen here: the screen built again (another project made active,
        // a new look) shows it, not the pane shown before the request.
        const std::optional<SettingsPane> request = m_sources.navigation.settingsPaneRequest();
        if (request) {
            m_sources.navigation.setSettingsPaneRequest(std::nullopt);
            if (m_sources.navigation.lastSettingsPane() != *request)
                m_sources.navigation.setLastSettingsPane(*request);
        }
        showPane();
        render();
        // The screen takes a keyboard coming from the page it replaces (a pane asked for, a
        // removal's Confirm) on its pane's first control, not on its list of panes drawn before it.
        FocusMemory::setEntry(m_view, m_view->paneContent());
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
            removalEnded(true);
        // An erase that ended with this page still shown failed (a successful one makes another
        // project active, and this page anew); the data pane tells why.
        if (m_awaitingErase && !m_sources.data.erasing()) {
            m_awaitingErase = false;
            closeConfirmation();
        }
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
        // A second press while what was confirmed runs starts nothing.
        if (m_awaitingRemoval || m_awaitingErase)
            return;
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
        if (confirming != Confirming::erase) {
            closeConfirmation();
            return;
        }
        // The keys go first and the keyring may take long to answer: until the erase ends, the
        // confirmation stays with its buttons waiting. Refused, or ended at once, it closes.
        const QPointer<SettingsScreenView> view(m_view);
        m_sources.data.eraseLocalData();
        if (view.isNull())
            return;
        if (m_sources.data.erasing()) {
            m_awaitingErase = true;
            render();
            return;
        }
        closeConfirmation();
    }

    // The project's keys are removed and the removal stored first; once it is, another project is
    // active and the content area makes this page again for it. Until then the confirmation stays,
    // its buttons waiting and the keyboard on it: closed at once, it would hand the keyboard back
    // to "Remove…", a control on its way out. The new page, made for the pane shown here as asked
    // for, takes the keyboard on that pane.
    void removeActiveProject() {
        m_sources.navigation.setSettingsPaneRequest(m_shown);
        const QPointer<SettingsScreenView> view(m_view);
        m_sources.projects.removeProject();
        // Stored at once (no storage worker), the removal has made this page again already.
        if (view.isNull())
            return;
        if (m_sources.projects.removingProject()) {
            m_awaitingRemoval = true;
            render();
            return;
        }
        removalEnded(false);
    }

    // The removal ended with this page still shown: refused, or a key or its save failed. A
    // removal that ran tells why it did not end in another project.
    void removalEnded(bool ran) {
        m_awaitingRemoval = false;
        closeConfirmation();
        if (!ran)
            return;
        const std::optional<std::string>& failure =
            m_sources.data.storageError() ? m_sources.data.storageError() : m_sources.data.workspaceError();
        if (failure)
            ActionOutcome::tell(m_view, ViewText::of(modelSentence(*failure)));
    }

    void render() {
        SettingsScreenView::View view;
        view.sidebar = SettingsScreenPresenter::sidebar(m_shown);
        view.settingsWriteFailed = m_sources.settings.settingsWriteFailed();
        if (m_confirming == Confirming::removal && m_removal)
            view.confirmation = SettingsScreenPresenter::removal(m_removal->projectName);
        else if (m_confirming == Confirming::erase)
            view.confirmation = SettingsScreenPresenter::erase();
        if (view.confirmation)
            view.confirmation->busy = m_awaitingRemoval || m_awaitingErase;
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
    // A confirmed removal is under way: its keys being removed, or the workspace stored.
    bool m_awaitingRemoval = false;
    // A confirmed erase is removing the keys.
    bool m_awaitingErase = false;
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
