#include "gui/pages/github/ConnectionCardView.h"

#include "app/design/Palette.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/Card.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/HeightFollowsWidth.h"
#include "gui/design/Notice.h"
#include "gui/design/RowDivider.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WrapLayout.h"
#include "gui/design/keyboard/EscapeCancels.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/InView.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/github/ConnectFormControls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillbrook {

namespace connection_card_view_detail {

QVBoxLayout* slotLayout() {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace connection_card_view_detail

ConnectionCardView::ConnectionCardView(Brand brand, const QString& title, const char* summary,
                                       FormFactory form, Intents intents, QWidget* parent)
    : QWidget(parent), m_intents(std::move(intents)), m_pillSlot(connection_card_view_detail::slotLayout()),
      m_cancel(ConnectFormControls::borderless("Cancel")),
      m_problemSlot(connection_card_view_detail::slotLayout()), m_configuration(new QWidget),
      m_groupSlot(connection_card_view_detail::slotLayout()),
      m_change(ConnectFormControls::button("Change connection\u2026")),
      m_openTab(ConnectFormControls::button("")), m_disconnect(ConnectFormControls::button("Disconnect")),
      m_actions(new QHBoxLayout), m_actionsBelow(new QHBoxLayout), m_formFactory(std::move(form)),
      m_body(new QVBoxLayout) {
    auto* card = new Card(0);
    card->contentLayout()->setContentsMargins(0, 0, 0, 0);
    card->contentLayout()->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(14, 10, 14, 10);
    header->setSpacing(12);
    header->addWidget(new BrandIcon(brand, 34, false), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    titleLine->addWidget(new ThemedLabel(title, ViewFonts::system(13, QFont::DemiBold), Palette::primary()));
    titleLine->addLayout(m_pillSlot);
    titleLine->addStretch(1);
    titles->addLayout(titleLine);
    // The panel's own words show whole: where the card is narrow, on more lines.
    auto* summaryLabel =
        new ThemedLabel(ViewText::localized(summary), ViewFonts::system(11), Palette::secondary());
    summaryLabel->setWordWrap(true);
    summaryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    HeightFollowsWidth::install(summaryLabel);
    titles->addWidget(summaryLabel);
    header->addLayout(titles, 1);
    header->addSpacing(8);
    header->addWidget(m_cancel, 0, Qt::AlignVCenter);
    card->contentLayout()->addLayout(header);
    auto* divider = new RowDivider;
    card->contentLayout()->addWidget(divider);

    auto* actions = m_actions;
    actions->setSpacing(10);
    // The two go one under the other where the card is too narrow for them side by side.
    auto* buttons = new WrapLayout(10);
    buttons->addWidget(m_change);
    buttons->addWidget(m_openTab);
    actions->addLayout(buttons);
    actions->addStretch(1);
    actions->addWidget(m_disconnect);
    auto* configuration = new QVBoxLayout(m_configuration);
    configuration->setContentsMargins(0, 0, 0, 0);
    configuration->setSpacing(12);
    configuration->addLayout(m_groupSlot);
    configuration->addLayout(actions);
    // Where the row is too narrow for all three, "Disconnect" goes on a line of its own below.
    m_actionsBelow->setContentsMargins(0, 0, 0, 0);
    configuration->addLayout(m_actionsBelow);

    // The body scrolls under the fixed header, so the card fits whatever height it is given.
    auto* bodyHost = new QWidget;
    bodyHost->setLayout(m_body);
    m_body->setContentsMargins(14, 14, 14, 14);
    m_body->setSpacing(12);
    m_body->addLayout(m_problemSlot);
    m_body->addWidget(m_configuration);
    m_body->addStretch(1);
    auto* scroll = new QScrollArea;
    m_scroll = scroll;
    scroll->setFocusPolicy(Qt::NoFocus);
    // The card may stand outside any page that scrolls (a settings pane's detail): its body keeps
    // the control the keyboard lands on in view itself.
    FocusFollower::follow(scroll);
    scroll->setWidget(bodyHost);
    // After `setWidget`, which turns the fill on: the card shows through its body.
    bodyHost->setAutoFillBackground(false);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    card->contentLayout()->addWidget(scroll, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    const auto forward = [this](QPushButton* button, std::function<void()> Intents::*intent) {
        connect(button, &QPushButton::clicked, this, [this, intent] {
            if (m_intents.*intent)
                (m_intents.*intent)();
        });
    };
    forward(m_change, &Intents::change);
    forward(m_cancel, &Intents::cancel);
    forward(m_openTab, &Intents::openTab);
    forward(m_disconnect, &Intents::disconnect);
    // Esc from a control of a connection being changed is the card's, as its "Cancel": the
    // innermost open thing closes, not the panel around it.
    EscapeCancels::install(this, m_cancel);
    colourDisconnect();
}

void ConnectionCardView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourDisconnect();
}

void ConnectionCardView::colourDisconnect() {
    QPalette palette = m_disconnect->palette();
    ViewColors::setButtonText(palette, ViewColors::resolve(this, Palette::failure()));
    m_disconnect->setPalette(palette);
}

void ConnectionCardView::render(const ConnectionCardsPresenter::Card& card) {
    if (m_shown == card)
        return;
    // The configuration and the form take each other's place: the keyboard in the one going (or
    // on "Cancel", which goes with the form) goes to the first control of the one shown.
    const bool swapped = m_shown && m_shown->showsForm != card.showsForm;
    FocusMemory swapFocus;
    if (swapped) {
        swapFocus = FocusMemory::of(card.showsForm ? m_configuration : m_form);
        if (!swapFocus.held() && !card.showsCancel)
            swapFocus = FocusMemory::of(m_cancel);
        // Hidden with the keyboard, "Cancel" or the form going would pass it down the Tab order
        // (through the form's fields on their way out): it waits for the configuration instead.
        // The configuration going hands it straight to the form below.
        if (swapFocus.held() && !card.showsForm)
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
    }
    const QString pill = ViewText::of(card.pill);
    if (m_pill == nullptr || m_pill->property("shownText").toString() != pill) {
        delete m_pill;
        m_pill = new StatusPill(pill, card.pillTone);
        m_pill->setProperty("shownText", pill);
        m_pillSlot->addWidget(m_pill);
    }
    m_cancel->setVisible(card.showsCancel);
    const QString problem = card.problem ? ViewText::of(*card.problem) : QString();
    if (m_problem == nullptr ? !problem.isEmpty() : m_problem->property("shownText").toString() != problem) {
        delete m_problem;
        m_problem = nullptr;
        if (!problem.isEmpty()) {
            m_problem = new Notice(problem, Tone::warning);
            m_problem->setProperty("shownText", problem);
            m_problemSlot->addWidget(m_problem);
        }
    }
    const bool bodyChanges = !m_shown || m_shown->showsForm != card.showsForm;
    // The form lives while it shows: its ticks and panels never outlive a disconnection.
    if (card.showsForm && m_form == nullptr && m_formFactory) {
        m_form = m_formFactory(this);
        if (m_form != nullptr) {
            m_body->insertWidget(m_body->count() - 1, m_form);
            m_form->show();
            ReadingOrder::settle(m_form);
        }
    }
    // Hidden with the keyboard in it, the configuration would pass the keyboard to the next control
    // and every scroll area above would scroll to that one: the form in its place takes it first.
    KeyboardHandOff::setVisible(m_configuration, !card.showsForm,
                                m_form != nullptr ? FocusMemory::firstTabStopIn(m_form) : nullptr);
    if (!card.showsForm && m_form != nullptr) {
        delete m_form;
        m_form = nullptr;
    }
    m_openTab->setText(ViewText::of(card.openTab) + QStringLiteral(" \u2192"));
    ConnectFormControls::showDisconnecting(m_disconnect, card.disconnecting);
    placeActions();
    if (!m_shown || m_shown->rows != card.rows || m_shown->status != card.status)
        rebuildRows(card);
    m_shown = card;
    if (swapped)
        KeyboardHandOff::into(swapFocus, card.showsForm ? m_form : m_configuration);
    // The form and the configuration each open at their top, never at where the other was
    // scrolled to nor where a control handing the keyboard on scrolled the body.
    if (bodyChanges)
        m_scroll->verticalScrollBar()->setValue(0);
    // The control that holds the keyboard now is where the user goes on, so it shows.
    if (swapped)
        if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
            InView::reveal(focused);
}

void ConnectionCardView::rebuildRows(const ConnectionCardsPresenter::Card& card) {
    delete m_group;
    m_values.clear();
    m_group = new SettingsGroup("Connection", "key.horizontal");
    const std::size_t tokenRow = card.rows.size() - 1;
    for (std::size_t index = 0; index < card.rows.size(); ++index) {
        const ConnectionCardsPresenter::Row& row = card.rows[index];
        // A long repository or project id gives way in the middle; the tooltip holds it whole.
        auto* value =
            new ElidedLabel(ViewText::of(row.value), ViewFonts::monospaced(index == tokenRow ? 11 : 10.5),
                            Palette::secondary());
        value->setElideMode(Qt::ElideMiddle);
        // The repository and the project ids can be copied; the masked token cannot.
        value->setSelectable(index != tokenRow);
        m_values.push_back(value);
        SettingsRow::Options options;
        if (row.detail)
            options.detail = ViewText::of(*row.detail);
        if (index == tokenRow)
            options.tile = SettingsRow::Tile{"key.fill", TileTint::accent()};
        else if (row.title.isKey())
            options.tile = SettingsRow::Tile{"folder.fill", QColor::fromRgbF(0.25f, 0.55f, 0.95f)};
        else
            options.tile = SettingsRow::Tile{"triangle.fill", QColor::fromRgbF(0.2f, 0.22f, 0.26f)};
        m_group->addRow(new SettingsRow(ViewText::of(row.title), options, value));
    }
    auto* status = new StatusPill(ViewText::of(card.status), card.statusTone);
    SettingsRow::Options options;
    options.tile = SettingsRow::statusTile(card.statusTone);
    m_group->addRow(new SettingsRow(ViewText::localized("Status"), options, status));
    m_groupSlot->addWidget(m_group);
}

void ConnectionCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeActions();
}

void ConnectionCardView::placeActions() {
    // The body's width inside the card: its border and padding off.
    const int room = width() - 2 - 28;
    const int needed = m_change->sizeHint().width() + m_openTab->sizeHint().width() +
                       m_disconnect->sizeHint().width() + 2 * m_actions->spacing() + 8;
    const bool below = needed > room;
    if (below == (m_actionsBelow->indexOf(m_disconnect) >= 0))
        return;
    if (below) {
        m_actions->removeWidget(m_disconnect);
        m_actionsBelow->addWidget(m_disconnect);
        m_actionsBelow->addStretch(1);
    } else {
        m_actionsBelow->removeWidget(m_disconnect);
        delete m_actionsBelow->takeAt(0);
        m_actions->addWidget(m_disconnect);
    }
}

std::vector<QString> ConnectionCardView::rowValues() const {
    std::vector<QString> result;
    for (const ThemedLabel* value : m_values)
        result.push_back(value->text());
    return result;
}

} // namespace quillbrook
