#include "gui/pages/deployments/DeploymentsView.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/Card.h"
#include "gui/design/ChoiceSet.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/Footnote.h"
#include "gui/design/Notice.h"
#include "gui/design/PanelStyle.h"
#include "gui/design/ProgressSpinner.h"
#include "gui/design/RowColumn.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/EscapeCancels.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/deployments/DeploymentRowView.h"
#include "gui/pages/github/ConnectFormControls.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <set>

namespace quillbrook {
namespace deployments_view_detail {

QPushButton* toolbarButton(const char* key, QWidget* parent) {
    auto* button = new QPushButton(ViewText::localized(QString::fromUtf8(key)), parent);
    button->setFont(ViewFonts::system(11));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Its title and a little padding where the row is narrow (beside the sidebar at the compact
    // size), not the style's 80 points for any titled button.
    button->setMinimumWidth(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 16);
    return button;
}

// A row of checkable buttons, one checked at a time: the segmented pickers of the toolbar.
QWidget* segments(QButtonGroup* group, const std::vector<QString>& titles, const char* accessibleKey,
                  int width) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Each segment needs its title and the style's room to its frame (not the style's wider least
    // width for a lone button); the picker is `width` wide, or wider where its titles need it, and
    // gives way down to what its titles need where the toolbar is narrow.
    int needed = 0;
    for (std::size_t index = 0; index < titles.size(); ++index) {
        auto* button = new QPushButton(titles[index]);
        button->setCheckable(true);
        // One choice of the set: a radio button to screen readers, checked while chosen.
        AccessibleControl::mark(button, QAccessible::RadioButton, {});
        button->setFont(ViewFonts::system(11));
        button->setCursor(Qt::PointingHandCursor);
        const int least = PanelStyle::buttonWidthFor(QFontMetrics(button->font()), titles[index]);
        button->setMinimumWidth(least);
        needed += least;
        group->addButton(button, static_cast<int>(index));
        row->addWidget(button);
    }
    group->setExclusive(true);
    box->setAccessibleName(ViewText::localized(QString::fromUtf8(accessibleKey)));
    box->setMinimumWidth(needed);
    box->setMaximumWidth(std::max(width, needed));
    return box;
}

} // namespace deployments_view_detail

DeploymentsView::DeploymentsView(Intents intents, FormFactory form, DeploymentLiveView::SiteFactory site,
                                 QWidget* parent)
    : QWidget(parent), m_intents(std::move(intents)), m_formFactory(std::move(form)),
      m_siteFactory(std::move(site)), m_column(new QVBoxLayout(this)), m_toolbar(new QWidget),
      m_bar(new QHBoxLayout), m_mode(new QButtonGroup(this)), m_environment(new QButtonGroup(this)),
      m_status(new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary())),
      m_activity(new ProgressSpinner(12)),
      m_refresh(deployments_view_detail::toolbarButton("Refresh", nullptr)),
      m_previousData(new ThemedLabel(ViewText::localized(QStringLiteral("Showing previously fetched data.")),
                                     ViewFonts::system(10), Palette::secondary())),
      m_notLoaded(new EmptyState("arrow.clockwise", QStringLiteral("No data loaded yet"),
                                 QStringLiteral("Press Refresh, or enable automatic updates in Settings."))),
      m_group(new SettingsGroup(QStringLiteral("Deployments"), "shippingbox")),
      m_emptyFilter(new EmptyState(
          "shippingbox", QStringLiteral("No deployments in this view"),
          QStringLiteral(
              "This filter covers the 40 most recent deployments. Check Vercel for older builds."))),
      m_rowsBox(new RowColumn), m_footnote(new Footnote(QString())) {
    using namespace deployments_view_detail;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);

    // Toolbar: its row of controls, and the refresh line below it where the row has no room.
    auto* toolbarColumn = new QVBoxLayout(m_toolbar);
    toolbarColumn->setContentsMargins(0, 0, 0, 0);
    toolbarColumn->setSpacing(4);
    auto* bar = m_bar;
    toolbarColumn->addLayout(bar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(8);
    QWidget* modePicker = segments(
        m_mode, {ViewText::localized(QStringLiteral("List")), ViewText::localized(QStringLiteral("Live"))},
        "Deployments view", 110);
    bar->addWidget(modePicker);
    std::vector<QString> environments;
    for (const DeploymentEnvironment environment : kAllDeploymentEnvironments)
        environments.push_back(ViewText::localized(
            QString::fromUtf8(rawValue(environment).data(), static_cast<int>(rawValue(environment).size()))));
    m_environmentPicker = segments(m_environment, environments, "Deployment environment", 230);
    bar->addWidget(m_environmentPicker);
    // Each picker is one Tab stop, the chosen segment; the arrows, Home and End choose.
    const auto buttonsOf = [](const QButtonGroup* group) {
        std::vector<QWidget*> buttons;
        for (QAbstractButton* button : group->buttons())
            buttons.push_back(button);
        return buttons;
    };
    m_modeChoices = new ChoiceSet(modePicker, QString(), [this](std::size_t index) {
        if (m_intents.setLive)
            m_intents.setLive(index == 1);
    });
    m_modeChoices->setChoices(buttonsOf(m_mode));
    m_environmentChoices = new ChoiceSet(m_environmentPicker, QString(), [this](std::size_t index) {
        if (m_intents.setEnvironment && index < kAllDeploymentEnvironments.size())
            m_intents.setEnvironment(kAllDeploymentEnvironments[index]);
    });
    m_environmentChoices->setChoices(buttonsOf(m_environment));
    bar->addWidget(m_status, 1);
    bar->addWidget(m_activity);
    m_refresh->setParent(m_toolbar);
    bar->addWidget(m_refresh);
    QPushButton* connection = toolbarButton("Connection…", m_toolbar);
    bar->addWidget(connection);
    QPushButton* disconnect = toolbarButton("Disconnect", m_toolbar);
    m_disconnect = disconnect;
    bar->addWidget(disconnect);

    m_refreshing = new ActionOutcome(m_refresh, [this] {
        if (m_intents.refresh)
            m_intents.refresh();
    });
    connect(connection, &QPushButton::clicked, this, [this] {
        if (m_intents.editConnection)
            m_intents.editConnection();
    });
    connect(disconnect, &QPushButton::clicked, this, [this] {
        if (m_intents.disconnect)
            m_intents.disconnect();
    });
    connect(m_mode, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_intents.setLive)
            m_intents.setLive(id == 1);
    });
    connect(m_environment, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_intents.setEnvironment && id >= 0 && id < static_cast<int>(kAllDeploymentEnvironments.size()))
            m_intents.setEnvironment(kAllDeploymentEnvironments[static_cast<std::size_t>(id)]);
    });

    // The list.
    m_group->addWidget(m_emptyFilter);
    m_group->addWidget(m_rowsBox);

    m_live = new DeploymentLiveView(m_intents.live, m_siteFactory);

    m_column->addWidget(m_toolbar);
    m_column->addWidget(m_previousData);
    m_column->addWidget(m_notLoaded);
    m_column->addWidget(m_group);
    m_column->addWidget(m_footnote);
    m_column->addWidget(m_live, 1);
    m_column->addStretch(0);
}

QWidget* DeploymentsView::connectCard() const {
    return m_card;
}

DeploymentRowView* DeploymentsView::row(const std::string& id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

void DeploymentsView::renderConnectCard(const DeploymentsPresenter::View& view) {
    const bool shown = view.header == DeploymentsPresenter::Header::connectCard;
    if (!shown) {
        delete m_card;
        m_card = nullptr;
        m_cardEyebrow = nullptr;
        return;
    }
    const QString title = ViewText::of(view.connectTitle);
    if (m_card && title == m_cardTitle)
        return;
    // A new card each time it appears or changes its title, with a fresh form inside.
    delete m_card;
    m_cardTitle = title;
    m_card = new Card(14);
    // The heading stands apart from the form under it, as on the GitHub page's card.
    m_card->contentLayout()->setSpacing(10);
    auto* heading = new QWidget;
    auto* line = new QHBoxLayout(heading);
    line->setContentsMargins(0, 0, 0, 0);
    m_cardEyebrow = new Eyebrow(QString::fromStdString(view.connectTitle.key), "link");
    line->addWidget(m_cardEyebrow);
    line->addStretch(1);
    if (view.showsDone) {
        QPushButton* done = deployments_view_detail::toolbarButton("Done", heading);
        connect(done, &QPushButton::clicked, this, [this] {
            if (m_intents.doneEditing)
                m_intents.doneEditing();
        });
        line->addWidget(done);
        // Esc in the connection "Connection…" opened closes it as "Done" does, not the panel.
        EscapeCancels::install(m_card, done);
    }
    m_card->addWidget(heading);
    if (m_formFactory) {
        if (QWidget* form = m_formFactory(m_card))
            m_card->addWidget(form);
    }
    m_column->insertWidget(0, m_card);
    // Shown now rather than on the layout's next turn, so it can take the keyboard at once.
    m_card->show();
    ReadingOrder::settle(m_card);
}

void DeploymentsView::renderToolbar(const DeploymentsPresenter::View& view) {
    const bool shown = view.header == DeploymentsPresenter::Header::toolbar;
    m_toolbar->setVisible(shown);
    if (!shown)
        return;
    if (QAbstractButton* mode = m_mode->button(view.live ? 1 : 0)) {
        mode->setChecked(true);
        m_modeChoices->setChosen(mode);
    }
    for (std::size_t index = 0; index < kAllDeploymentEnvironments.size(); ++index) {
        if (kAllDeploymentEnvironments[index] == view.environment) {
            QAbstractButton* environment = m_environment->button(static_cast<int>(index));
            environment->setChecked(true);
            m_environmentChoices->setChosen(environment);
        }
    }
    m_environmentPicker->setVisible(view.showsEnvironmentPicker);
    ConnectFormControls::showDisconnecting(m_disconnect, view.disconnecting);
    m_status->setText(QString::fromStdString(view.refreshStatus));
    m_activity->setVisible(view.showsActivity);
    // Pressed from the keyboard, the keyboard waits on the refresh status rather than on "Connection…".
    m_refreshing->show(view.refreshEnabled, m_status,
                       {view.showsActivity,
                        view.notice ? ViewText::localized(QString::fromStdString(*view.notice)) : QString(),
                        ViewText::localized(QStringLiteral("Refreshed"))});
    placeStatus();
}

QLabel* DeploymentsView::refreshStatus() const {
    return m_status;
}

void DeploymentsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeStatus();
}

void DeploymentsView::placeStatus() {
    // The room the row leaves the line: the toolbar's width less every other shown control.
    int taken = 0;
    int shown = 0;
    for (int index = 0; index < m_bar->count(); ++index) {
        QWidget* widget = m_bar->itemAt(index)->widget();
        if (widget == nullptr || widget == m_status || widget->isHidden())
            continue;
        taken += widget->sizeHint().width();
        ++shown;
    }
    const int room = width() - taken - m_bar->spacing() * shown;
    const bool fits = QFontMetrics(m_status->font()).horizontalAdvance(m_status->text()) <= room;
    if (fits == m_statusInRow)
        return;
    m_statusInRow = fits;
    auto* column = static_cast<QVBoxLayout*>(m_toolbar->layout());
    // The line takes the place after the pickers; below, a stretch keeps the buttons trailing.
    const int place = m_bar->indexOf(m_environmentPicker) + 1;
    if (fits) {
        column->removeWidget(m_status);
        delete m_bar->takeAt(place);
        m_status->setWordWrap(false);
        m_bar->insertWidget(place, m_status, 1);
    } else {
        m_bar->removeWidget(m_status);
        m_bar->insertStretch(place, 1);
        // On its own line it wraps only where even the whole width is too narrow.
        m_status->setWordWrap(true);
        column->addWidget(m_status);
    }
}

void DeploymentsView::renderNotice(const DeploymentsPresenter::View& view) {
    if (view.notice != m_noticeText) {
        delete m_notice;
        m_notice = nullptr;
        m_noticeText = view.notice;
        if (view.notice) {
            m_notice = new Notice(QString::fromStdString(*view.notice), Tone::warning);
            m_column->insertWidget(m_column->indexOf(m_previousData), m_notice);
        }
    }
    m_previousData->setVisible(view.showsPreviousData);
}

void DeploymentsView::renderRows(const std::vector<DeploymentsPresenter::Row>& rows) {
    std::vector<std::string> order;
    order.reserve(rows.size());
    std::set<std::string> kept;
    for (const auto& row : rows) {
        // A uid twice in one snapshot shows once.
        if (!kept.insert(row.id).second)
            continue;
        DeploymentRowView*& view = m_rows[row.id];
        if (!view)
            view = new DeploymentRowView(m_intents.openDeployment, m_rowsBox);
        view->set(row);
        order.push_back(row.id);
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (kept.count(it->first) == 0) {
            delete it->second;
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    if (order != m_order) {
        std::vector<QWidget*> column;
        column.reserve(order.size());
        for (std::size_t index = 0; index < order.size(); ++index) {
            DeploymentRowView* view = m_rows[order[index]];
            view->setFirst(index == 0);
            view->show();
            column.push_back(view);
        }
        m_rowsBox->setRows(column);
        ReadingOrder::settle(m_rowsBox);
        m_order = std::move(order);
    }
}

void DeploymentsView::render(const DeploymentsPresenter::View& view) {
    using Content = DeploymentsPresenter::Content;
    // The toolbar and the connect card take each other's place (and a card is made anew when its
    // title changes): the keyboard in the one going goes to the first control of the one shown.
    const QPointer<QWidget> headerBefore = m_card != nullptr ? static_cast<QWidget*>(m_card) : m_toolbar;
    const FocusMemory headerFocus = FocusMemory::of(headerBefore);
    renderConnectCard(view);
    // A new card takes the keyboard before the toolbar hides, which would hand it to the next
    // control in the window (the tab bar) first; the toolbar takes it once it shows.
    const bool newCard = m_card != nullptr && m_card != headerBefore;
    if (newCard)
        KeyboardHandOff::into(headerFocus, m_card);
    renderToolbar(view);
    if (!newCard && m_toolbar != headerBefore)
        KeyboardHandOff::into(headerFocus, m_toolbar);
    renderNotice(view);
    m_notLoaded->setVisible(view.content == Content::notLoaded);

    const bool list = view.content == Content::list;
    m_group->setVisible(list);
    m_footnote->setVisible(list);
    if (list) {
        renderRows(view.rows);
        m_emptyFilter->setVisible(view.rows.empty());
        m_rowsBox->setVisible(!view.rows.empty());
        m_footnote->setText(ViewText::of(view.footnote));
    }

    const bool live = view.content == Content::live;
    m_live->setVisible(live);
    if (live)
        m_live->render(view.liveView);
    else
        m_live->render({}); // the web view goes with the live mode
}

} // namespace quillbrook
