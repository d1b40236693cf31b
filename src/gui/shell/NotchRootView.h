#pragma once

#include "app/design/ColorPair.h"
#include "app/model/AppModel.h"
#include "app/model/SettingField.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/navigation/TabPresenter.h"
#include "gui/shell/CompactBarPresenter.h"
#include "gui/shell/PanelHeader.h"
#include "gui/shell/PanelHeaderPresenter.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QStackedLayout;

namespace quillbrook {

class ModelFacets;
class CompactBar;
class ContentArea;
class ProjectSwitcher;
class RecoveryNotice;
class Sidebar;
class TabBar;
class TabStrip;

// The view that fills the panel's window: the black shape hanging from the top edge, the bar at
// its top and, while open, the panel content below it: the recovery notice when the workspace file
// cannot be read, else the header above the page. The shape's size, corner radius and shadow all
// follow one expansion progress (0 collapsed, 1 open) that the controller animates; the content
// fades in with a second progress. Until the pages exist, the page area names the current tab.
class NotchRootView : public QWidget {
    Q_OBJECT

public:
    // What the view reads or calls beyond the model's own members. Each is optional: without it
    // the view shows the plain fallback (no restore) and the control does nothing.
    struct Links {
        std::function<int()> connectedIntegrations;
        std::function<std::vector<IntegrationKind>()> integrationErrors;
        std::function<void()> restoreBackup;
        std::function<bool()> canRestoreBackup;
        // The application menu, shown on a right click on the bar where no tray shows it.
        std::function<QMenu*()> contextMenu;
    };

    explicit NotchRootView(AppModel& model, QWidget* parent = nullptr);
    // Stops following the model before its parts go: a page's teardown may publish (a
    // confirmation closing clears the dialog flag), and nothing published may reach a view that
    // is half destroyed.
    ~NotchRootView() override;

    static constexpr double kCollapsedRadius = 12;
    static constexpr double kExpandedRadius = 20;
    static constexpr double kShadowOpacity = 0.38;
    static constexpr double kShadowRadius = 16;
    static constexpr double kShadowOffset = 8;
    static constexpr double kContentSlide = 6;

    void setLinks(Links links);
    // What the panel shows while the guided setup is pending (the setup's page by default); a
    // factory that answers null leaves a line naming the setup. The page is built when the setup
    // is first shown and deleted when it ends.
    void setSetupFactory(std::function<QWidget*()> factory);
    QWidget* setupPage() const { return m_setup; }
    const Links& links() const { return m_links; }
    // What a link reads changed outside the model (an integration's data or error): the header and
    // the tabs' badges are read again, once after the burst.
    void linkedStateChanged();

    double expansion() const { return m_expansion; }
    void setExpansion(double progress);
    double contentOpacity() const { return m_content; }
    // The guided setup's page is what the open panel shows.
    bool showingSetup() const;
    void setContentOpacity(double opacity);
    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);
    // Whether transparent pixels reach the screen (a compositor runs): only then is the shadow drawn.
    void setShadowVisible(bool visible);

    // The visible shape at the current progress, in this view's coordinates.
    QRectF shapeRect() const;
    QPainterPath shapePath() const;
    // The bar across the top of the shape; a click on it opens or closes the panel.
    QRectF barRect() const;
    // The tab's title: what the page area shows until its page exists.
    QString placeholderText() const;
    // The page's height in the tab layout: what the content height leaves after the header, the
    // tab bar, their spacing and the padding, never below 120.
    static double sectionHeight(double contentHeight);

    // What the bar and the header are given now, from the model and the links.
    CompactBarPresenter::State barState() const;
    PanelHeaderPresenter::State headerState() const;
    PanelHeaderPresenter::BadgeState badgeState() const;
    PanelHeader::View headerView() const;

    CompactBar* bar() const { return m_bar; }
    PanelHeader* header() const { return m_header; }
    ContentArea* content() const { return m_page; }
    TabBar* tabBar() const { return m_tabBar; }
    Sidebar* sidebar() const { return m_sidebar; }
    // The badge of a tab in the tab bar and the sidebar.
    std::optional<PanelHeaderPresenter::Badge> badge(const Tab& tab) const;
    RecoveryNotice* recovery() const { return m_recovery; }
    QWidget* panelContent() const { return m_panelContent; }
    // Ctrl+1 … Ctrl+9: selects the visible tab at this index (0 … 8) in the tab bar or sidebar shown.
    bool activateShortcut(int index);
    // Brings the bar and the content up to date now rather than on the next turn of the event loop.
    void refreshNow();
    // The pointer left and the panel stays open: a screen reader hears why, as the header shows it
    // (nothing while pinned, which the pin button says, or while nothing is held).
    void tellWhyKeptOpen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onPublished(AppModel::Field field);
    void onSettingChanged(SettingField field);
    void scheduleRefresh();
    void refreshBar();
    void refreshContent();
    // Sets the panel's palette for the appearance and the accent of the moment.
    void applyPalette();
    void showSetup();
    void endSetup();
    void placeChildren();
    void applyContentOpacity();
    void wireSwitcher(ProjectSwitcher& switcher);
    void applyNavigationStyle();
    // Runs `open`, which may show another page or the same page for another section (GitHub's and
    // Deploys' share one), and says what it said. The keyboard on a control around the page (the
    // pin, the switcher, the error pill) goes to the page's first control once it shows; on `goes`,
    // a control the page's opening hides, it waits for the page rather than passing on.
    bool openPage(const std::function<bool()>& open, QWidget* goes = nullptr);
    // The tab strip shown: the sidebar's or the tab bar's.
    TabStrip& strip() const;

    AppModel& m_model;
    ModelFacets& m_facets;
    Links m_links;
    double m_expansion = 0;
    double m_content = 0;
    Appearance m_appearance = Appearance::Light;
    bool m_shadow = true;
    bool m_refreshQueued = false;
    bool m_contentDirty = true;
    std::optional<CompactBarPresenter::State> m_barShown;
    std::optional<PanelHeader::View> m_headerShown;

    CompactBar* m_bar;
    QWidget* m_panelContent;
    QStackedLayout* m_stack;
    RecoveryNotice* m_recovery;
    QLabel* m_onboarding;
    std::function<QWidget*()> m_setupFactory;
    QWidget* m_setup = nullptr;
    QWidget* m_workspace;
    Sidebar* m_sidebar;
    ProjectSwitcher* m_sidebarSwitcher;
    QWidget* m_column;
    PanelHeader* m_header;
    ContentArea* m_page;
    TabBar* m_tabBar;
    // The control that had the keyboard when the panel closed.
    FocusMemory m_closedFocus;
};

} // namespace quillbrook
