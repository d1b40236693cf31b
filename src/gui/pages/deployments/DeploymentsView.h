#pragma once

#include "gui/pages/deployments/DeploymentLiveView.h"
#include "gui/pages/deployments/DeploymentsPresenter.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class ActionOutcome;
class Card;
class ChoiceSet;
class DeploymentRowView;
class EmptyState;
class Eyebrow;
class Footnote;
class ProgressSpinner;
class RowColumn;
class SettingsGroup;
class ThemedLabel;

// The deployments page: the Vercel connect card or the toolbar, the last error, and the list of
// deployments or the live site. It renders `DeploymentsPresenter::View` and forwards what the user
// does; rows are kept by deployment, so a refresh updates them in place.
class DeploymentsView : public QWidget {
    Q_OBJECT
public:
    struct Intents {
        std::function<void()> refresh;
        std::function<void()> editConnection;
        std::function<void()> doneEditing;
        std::function<void()> disconnect;
        std::function<void(bool)> setLive;
        std::function<void(DeploymentEnvironment)> setEnvironment;
        std::function<void(const std::string&)> openDeployment; // a row's uid
        DeploymentLiveView::Intents live;
    };
    // Makes the connection form each time the connect card appears, so it starts fresh.
    using FormFactory = std::function<QWidget*(QWidget* parent)>;

    DeploymentsView(Intents intents, FormFactory form, DeploymentLiveView::SiteFactory site = {},
                    QWidget* parent = nullptr);

    void render(const DeploymentsPresenter::View& view);

    // For tests and the gallery.
    std::size_t rowCount() const { return m_order.size(); }
    DeploymentRowView* row(const std::string& id) const;
    QWidget* connectCard() const;
    QWidget* toolbar() const { return m_toolbar; }
    DeploymentLiveView* liveView() const { return m_live; }
    QPushButton* refreshButton() const { return m_refresh; }
    QPushButton* disconnectButton() const { return m_disconnect; }
    QLabel* refreshStatus() const;
    // Whether the refresh line sits in the toolbar's row (else on its own line below it).
    bool refreshStatusInRow() const { return m_statusInRow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Puts the refresh line in the toolbar's row while it fits there on one line, else below.
    void placeStatus();
    void renderConnectCard(const DeploymentsPresenter::View& view);
    void renderToolbar(const DeploymentsPresenter::View& view);
    void renderNotice(const DeploymentsPresenter::View& view);
    void renderRows(const std::vector<DeploymentsPresenter::Row>& rows);

    Intents m_intents;
    FormFactory m_formFactory;
    DeploymentLiveView::SiteFactory m_siteFactory;
    QVBoxLayout* m_column;

    Card* m_card = nullptr;
    Eyebrow* m_cardEyebrow = nullptr;
    QString m_cardTitle;

    QWidget* m_toolbar;
    QPushButton* m_disconnect = nullptr;
    QHBoxLayout* m_bar;
    bool m_statusInRow = true;
    QButtonGroup* m_mode;
    ChoiceSet* m_modeChoices = nullptr;
    QWidget* m_environmentPicker;
    QButtonGroup* m_environment;
    ChoiceSet* m_environmentChoices = nullptr;
    ThemedLabel* m_status;
    ProgressSpinner* m_activity;
    QPushButton* m_refresh;
    ActionOutcome* m_refreshing;

    QWidget* m_notice = nullptr;
    std::optional<std::string> m_noticeText;
    ThemedLabel* m_previousData;

    EmptyState* m_notLoaded;
    SettingsGroup* m_group;
    EmptyState* m_emptyFilter;
    RowColumn* m_rowsBox;
    std::map<std::string, DeploymentRowView*> m_rows;
    std::vector<std::string> m_order;
    Footnote* m_footnote;
    DeploymentLiveView* m_live = nullptr;
};

} // namespace quillbrook
