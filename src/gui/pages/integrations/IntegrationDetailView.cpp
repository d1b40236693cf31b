#include "gui/pages/integrations/IntegrationDetailView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/EmptyState.h"
#include "gui/design/HeightFollowsWidth.h"
#include "gui/design/Notice.h"
#include "gui/design/ProgressSpinner.h"
#include "gui/design/RowDivider.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/SideBySide.h"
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
#include "gui/navigation/TabPresenter.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/integrations/IntegrationSections.h"
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillbrook {
namespace integration_detail_view_detail {

QPushButton* smallButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(ViewFonts::system(11));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A stored value on one line: a long one (a deep GitLab path) gives way in the middle rather
// than push the row's other controls out of the pane; its tooltip holds it whole.
// A stored identifier (`selectable`) can be selected and copied, whole even while shortened.
ThemedLabel* controlText(const ShownText& text, bool monospaced, bool selectable = false) {
    auto* label =
        new ElidedLabel(ViewText::of(text), monospaced ? ViewFonts::monospaced(11) : ViewFonts::system(11),
                        Palette::secondary(), 1.0);
    label->setElideMode(Qt::ElideMiddle);
    label->setSelectable(selectable);
    return label;
}

} // namespace integration_detail_view_detail

IntegrationDetailView::IntegrationDetailView(IntegrationKind kind, QWidget* form, Intents intents,
                                             QWidget* parent)
    : QWidget(parent), m_kind(kind), m_intents(std::move(intents)), m_header(new QWidget(this)),
      m_titleRow(new WrapLayout(static_cast<int>(Metrics::scaled(8)))),
      m_updated(new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary(), 1.0)),
      m_refresh(integration_detail_view_detail::smallButton(ViewText::localized(QStringLiteral("Refresh")),
                                                            nullptr)),
      m_edit(integration_detail_view_detail::smallButton(QString(), nullptr)),
      m_progress(new ProgressSpinner(12)), m_column(new QVBoxLayout), m_form(form),
      m_noData(new EmptyState(
          "arrow.clockwise", QStringLiteral("No data loaded yet"),
          QStringLiteral("Integrations refresh on demand. Press Refresh to read the latest data."))) {
    using namespace integration_detail_view_detail;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* header = new QHBoxLayout(m_header);
    const int sideInset = static_cast<int>(Metrics::scaled(14));
    header->setContentsMargins(sideInset, static_cast<int>(Metrics::scaled(10)), sideInset,
                               static_cast<int>(Metrics::scaled(10)));
    header->setSpacing(static_cast<int>(Metrics::scaled(8)));
    header->addWidget(new BrandIcon(TabPresenter::brand(ConnectedProvider::of(kind)), 34, false));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(static_cast<int>(Metrics::scaled(2)));
    m_title = new ElidedLabel(QString::fromUtf8(quillbrook::title(kind).data()),
                              ViewFonts::system(13, QFont::DemiBold), Palette::primary(), 1.0);
    // The name shows whole (the subtitle under it gives way instead); where the pill beside it
    // does not fit, the pill goes under it.
    m_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_titleRow->addWidget(m_title);
    titles->addLayout(m_titleRow);
    // The panel's own words show whole: where the header is narrow, on more lines.
    auto* subtitleLabel = new ThemedLabel(ViewText::localized(QString::fromUtf8(subtitle(kind).data())),
                                          ViewFonts::system(11), Palette::secondary(), 1.0);
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    HeightFollowsWidth::install(subtitleLabel);
    titles->addWidget(subtitleLabel);
    // The controls stand beside the name and pill; where the pane leaves them no room (beside the
    // sidebar at the compact size) they go under, so neither the name nor the pill is cut.
    auto* titlesBox = new QWidget;
    titles->setContentsMargins(0, 0, 0, 0);
    titlesBox->setLayout(titles);
    m_controls = new QWidget;
    auto* controlsRow = new QHBoxLayout(m_controls);
    controlsRow->setContentsMargins(0, 0, 0, 0);
    controlsRow->setSpacing(static_cast<int>(Metrics::scaled(8)));
    controlsRow->addWidget(m_progress);
    controlsRow->addWidget(m_updated);
    controlsRow->addWidget(m_refresh);
    controlsRow->addWidget(m_edit);
    auto* titlesAndControls = new SideBySide(titlesBox, m_controls, false);
    titlesAndControls->setBesideAlignment(Qt::AlignVCenter);
    header->addWidget(titlesAndControls, 1);
    m_refreshing = new ActionOutcome(m_refresh, [this] {
        if (m_intents.refresh)
            m_intents.refresh();
    });
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (m_intents.edit)
            m_intents.edit(m_view.header.editAction);
    });
    // Esc in the open form is the page's, as the header's button that closes it: "Cancel" drops a
    // key being replaced, "Done" closes the connection opened on an integration's tab (its draft
    // kept); the panel around it stays open.
    // "Cancel" goes with the form it closes; "Done" hands the keyboard on from itself.
    using Edit = IntegrationDetailPresenter::EditAction;
    EscapeCancels::install(
        this, m_edit,
        [this] { return m_view.header.editAction == Edit::cancel || m_view.header.editAction == Edit::done; },
        [this] { return m_view.header.editAction == Edit::done; });
    page->addWidget(m_header);
    auto* divider = new RowDivider;
    divider->setWindowOpacity(0.5);
    page->addWidget(divider);

    const int inset = static_cast<int>(Metrics::scaled(14));
    m_column->setContentsMargins(inset, inset, inset, inset);
    m_column->setSpacing(static_cast<int>(Metrics::scaled(12)));
    if (m_form)
        m_column->addWidget(m_form);
    m_column->addWidget(m_noData);
    m_column->addStretch(1);
    // The body scrolls under the fixed header; its indicators stay hidden.
    auto* body = new QWidget;
    body->setLayout(m_column);
    body->setAutoFillBackground(false);
    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus);
    FocusFollower::follow(scroll);
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    page->addWidget(scroll, 1);
}

void IntegrationDetailView::renderHeader(const IntegrationDetailPresenter::Header& header, bool relocalize,
                                         const QString& failure) {
    // The pill shows its key translated: it is compared by the key it was made from.
    if (!m_pill || relocalize || header.pill != m_view.header.pill || m_pill->tone() != header.pillTone) {
        delete m_pill;
        m_pill = new StatusPill(QString::fromStdString(header.pill.key), header.pillTone);
        m_titleRow->addWidget(m_pill);
    }
    m_progress->setVisible(header.showsProgress);
    m_updated->setVisible(header.updated.has_value());
    if (header.updated) {
        m_updated->setText(ViewText::of(*header.updated));
        m_updated->setColor(header.stale ? Palette::warning() : Palette::secondary());
    }
    m_refresh->setVisible(header.showsRefresh);
    // Pressed from the keyboard, the keyboard waits on the line that tells when the data was read
    // (the title before the first read) rather than on "Connection…".
    m_refreshing->show(header.refreshEnabled, m_updated->isHidden() ? m_title : m_updated,
                       {header.showsProgress, failure, ViewText::localized(QStringLiteral("Refreshed"))});
    using Edit = IntegrationDetailPresenter::EditAction;
    m_edit->setVisible(header.editAction != Edit::none);
    // Without any, the row takes no room beside the name.
    m_controls->setVisible(header.showsProgress || header.updated.has_value() || header.showsRefresh ||
                           header.editAction != Edit::none);
    switch (header.editAction) {
    case Edit::none:
        break;
    case Edit::connection:
        m_edit->setText(ViewText::localized(QStringLiteral("Connection…")));
        break;
    case Edit::done:
        m_edit->setText(ViewText::localized(QStringLiteral("Done")));
        break;
    case Edit::cancel:
        m_edit->setText(ViewText::localized(QStringLiteral("Cancel")));
        break;
    }
}

void IntegrationDetailView::renderConfiguration(
    const std::optional<IntegrationDetailPresenter::Configuration>& configuration, bool relocalize) {
    using namespace integration_detail_view_detail;
    if (!relocalize && configuration == m_view.configuration &&
        (m_configuration != nullptr) == configuration.has_value())
        return;
    // A disconnection starting or failing changes only "Disconnect": the configuration stays, and
    // the keyboard on it with it.
    if (!relocalize && configuration && m_view.configuration && m_configuration != nullptr && m_disconnect) {
        IntegrationDetailPresenter::Configuration other = *configuration;
        other.disconnecting = m_view.configuration->disconnecting;
        if (other == *m_view.configuration) {
            ConnectFormControls::showDisconnecting(m_disconnect, configuration->disconnecting);
            return;
        }
    }
    delete m_configuration;
    m_configuration = nullptr;
    if (!configuration)
        return;
    m_configuration = new QWidget;
    auto* column = new QVBoxLayout(m_configuration);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(Metrics::scaled(12)));

    auto* group = new SettingsGroup(QStringLiteral("Connection"), "key.horizontal");
    SettingsRow::Options keyOptions;
    keyOptions.detail = QStringLiteral("Stored in the system keyring for this project only");
    keyOptions.tile = SettingsRow::Tile{"key.fill", TileTint::accent()};
    group->addRow(new SettingsRow(QString::fromStdString(configuration->credentialLabel.key), keyOptions,
                                  controlText(configuration->maskedKey, true)));
    if (configuration->scope) {
        SettingsRow::Options scopeOptions;
        scopeOptions.tile = SettingsRow::Tile{"scope", QColor::fromRgbF(0.45f, 0.40f, 0.90f)};
        const bool stored = !configuration->scope->automatic;
        ThemedLabel* value = controlText(configuration->scope->value, stored, stored);
        group->addRow(
            new SettingsRow(QString::fromStdString(configuration->scope->label.key), scopeOptions, value));
    }
    SettingsRow::Options statusOptions;
    statusOptions.tile = SettingsRow::statusTile(configuration->statusTone);
    group->addRow(new SettingsRow(
        QStringLiteral("Status"), statusOptions,
        new StatusPill(QString::fromStdString(configuration->status.key), configuration->statusTone)));
    column->addWidget(group);

    if (configuration->checks) {
        auto* checklist = new ChecklistView;
        checklist->setChecks(*configuration->checks);
        column->addWidget(checklist);
    }

    // "Replace key…" and the tab's button go one under the other where the pane is narrow, and
    // "Disconnect" below them where the line does not hold it too.
    auto* buttons = new QWidget;
    auto* actions = new WrapLayout(static_cast<int>(Metrics::scaled(10)), buttons);
    QPushButton* replace = smallButton(ViewText::localized(QStringLiteral("Replace key…")), nullptr);
    connect(replace, &QPushButton::clicked, this, [this] {
        if (m_intents.replaceKey)
            m_intents.replaceKey();
    });
    actions->addWidget(replace);
    if (configuration->openTab) {
        QPushButton* open =
            smallButton(ViewText::of(*configuration->openTab) + QStringLiteral(" →"), nullptr);
        open->setObjectName(QStringLiteral("openTab"));
        connect(open, &QPushButton::clicked, this, [this] {
            if (m_intents.openTab)
                m_intents.openTab();
        });
        actions->addWidget(open);
    }
    QPushButton* disconnect = smallButton(ViewText::localized(QStringLiteral("Disconnect")), nullptr);
    disconnect->setObjectName(QStringLiteral("disconnect"));
    ViewColors::setButtonTone(disconnect, Palette::failure());
    connect(disconnect, &QPushButton::clicked, this, [this] {
        if (m_intents.disconnect)
            m_intents.disconnect();
    });
    column->addWidget(new SideBySide(buttons, disconnect, false));
    m_disconnect = disconnect;
    ConnectFormControls::showDisconnecting(disconnect, configuration->disconnecting);
    m_column->insertWidget(m_column->count() - 1, m_configuration);
    // Shown in this turn (a widget added to a shown parent appears only on the next pass of the
    // event loop), so the keyboard goes to it at once and the page scrolls to that control.
    m_configuration->show();
    ReadingOrder::settle(m_configuration);
}

QWidget* IntegrationDetailView::bodyPart(const IntegrationDetailPresenter::View& view) const {
    using Body = IntegrationDetailPresenter::Body;
    using Content = IntegrationDetailPresenter::Content;
    switch (view.body) {
    case Body::form:
        return m_form;
    case Body::configuration:
        return m_configuration;
    case Body::content:
        return showsSection(view)                ? static_cast<QWidget*>(m_section)
               : view.content == Content::noData ? static_cast<QWidget*>(m_noData)
                                                 : nullptr;
    }
    return nullptr;
}

void IntegrationDetailView::render(const IntegrationDetailPresenter::View& view) {
    // Everything is made on the first render, and again in another language.
    const bool relocalize = !m_rendered || view.language != m_view.language;
    // The body's parts take each other's place, and the configuration is made anew for a new
    // state: the keyboard in the part going (or on the header's action, which goes with the form
    // it closed) goes to the same control of the part made anew, else to the first control of the
    // one shown.
    using Body = IntegrationDetailPresenter::Body;
    using Edit = IntegrationDetailPresenter::EditAction;
    QWidget* bodyBefore = m_rendered ? bodyPart(m_view) : nullptr;
    FocusMemory bodyFocus = FocusMemory::of(bodyBefore);
    // The header's action goes with the form it closed ("Cancel"), or opened the form under it
    // ("Connection…", now "Done"): the keyboard on it goes into the body shown, so the form opened
    // is heard and typed into at once.
    const bool formOpens = m_rendered && view.body == Body::form && m_view.body != Body::form;
    if (!bodyFocus.held() && m_rendered && (view.header.editAction == Edit::none || formOpens))
        bodyFocus = FocusMemory::of(m_edit);
    // A form opened to replace a key takes the keyboard on the key, never on the project or
    // website field above it, where a key pasted at once would show in clear.
    if (m_form)
        FocusMemory::setEntry(m_form, view.header.editAction == Edit::cancel ? m_keyField.data() : nullptr);
    // Hidden with the keyboard, the part going (or the header's action) would pass it down the Tab
    // order, scrolling the page to each control on the way: it waits for the part shown instead.
    // The section stays shown from its figures to a website's choice and back (a pick clears the
    // figures while the chosen website is read): the keyboard stays on its picker.
    const bool sectionStays = m_rendered && showsSection(view) && showsSection(m_view);
    const bool bodyChanges =
        m_rendered && !sectionStays && (view.body != m_view.body || view.content != m_view.content);
    if (bodyFocus.held() && bodyChanges)
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    renderHeader(view.header, relocalize, view.notice ? ViewText::of(*view.notice) : QString());
    if (relocalize || view.notice != m_view.notice) {
        delete m_notice;
        m_notice = nullptr;
        if (view.notice) {
            m_notice = new Notice(ViewText::of(*view.notice), Tone::warning);
            m_column->insertWidget(0, m_notice);
        }
    }
    using Content = IntegrationDetailPresenter::Content;
    if (m_form)
        m_form->setVisible(view.body == Body::form);
    m_noData->setVisible(view.body == Body::content && view.content == Content::noData);
    if (m_section)
        m_section->setVisible(showsSection(view));
    renderConfiguration(view.body == Body::configuration ? view.configuration : std::nullopt, relocalize);
    const bool sameBody = m_rendered && view.body == m_view.body && view.content == m_view.content;
    m_view = view;
    m_rendered = true;
    if (QWidget* body = bodyPart(view); body != bodyBefore) {
        // No part at all: the keyboard goes to the page's first control.
        QWidget* shown = body != nullptr ? body : this;
        if (sameBody)
            KeyboardHandOff::backTo(bodyFocus, shown);
        else
            KeyboardHandOff::into(bodyFocus, shown);
        // The control that holds the keyboard now is where the user types next, so it shows.
        if (QWidget* focused = QApplication::focusWidget();
            focused != nullptr && shown->isAncestorOf(focused))
            InView::reveal(focused);
    }
}

bool IntegrationDetailView::showsSection(const IntegrationDetailPresenter::View& view) {
    using Content = IntegrationDetailPresenter::Content;
    return view.body == IntegrationDetailPresenter::Body::content &&
           (view.content == Content::section || view.content == Content::websiteChoice);
}

bool IntegrationDetailView::makeSection() {
    if (m_section)
        return true;
    m_section = createIntegrationSection(m_kind);
    if (!m_section)
        return false;
    m_section->setActions(m_sectionActions);
    m_column->insertWidget(m_column->count() - 1, m_section);
    m_section->setVisible(showsSection(m_view));
    return true;
}

void IntegrationDetailView::showData(const IntegrationData& read, const SectionContext& context) {
    if (read.kind() != m_kind || !makeSection())
        return;
    // The rows are made anew with each read: the keyboard on one stays on the same row.
    const FocusMemory focus = FocusMemory::of(m_section);
    m_section->showData(read, context);
    ReadingOrder::settle(m_section);
    KeyboardHandOff::backTo(focus, m_section);
}

void IntegrationDetailView::showChoice(const SectionContext& context, bool failed) {
    if (!makeSection())
        return;
    // The picker that chose stays where it is, with the keyboard it had.
    const FocusMemory focus = FocusMemory::of(m_section);
    m_section->showChoice(context, failed);
    ReadingOrder::settle(m_section);
    KeyboardHandOff::backTo(focus, m_section);
}

} // namespace quillbrook
