#include "gui/pages/settings/SettingsScreenView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/IconTile.h"
#include "gui/design/NavigationList.h"
#include "gui/design/Notice.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReadingOrder.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace quillbrook {

namespace settings_screen_view_detail {

int scaled(double points) {
    return static_cast<int>(Metrics::scaled(points));
}

// Around the confirmation card.
constexpr int kSheetMargin = 24;

QScrollArea* makeScrollArea() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the controls inside; the area itself is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    FocusFollower::follow(scroll);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The screen paints the background; a style sheet here would cut the screen's palette off
    // from the panes below it (a dark panel would draw them light).
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace settings_screen_view_detail

// ---- sidebar item ----

SettingsSidebarItem::SettingsSidebarItem(const SettingsScreenPresenter::SidebarItem& item, QWidget* parent)
    : QAbstractButton(parent), m_pane(item.pane),
      m_title(new ThemedLabel(QString(), ViewFonts::system(12), Palette::primary())) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(8);
    row->addWidget(new IconTile(item.symbol, item.tint), 0, Qt::AlignVCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title fits itself into the room the item has (`fitTitle`); its full width must not
    // make the sidebar's column wider than the sidebar, which would cut it at the edge.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    setFixedHeight(static_cast<int>(SettingsScreenPresenter::kItemHeight));
    // As wide as the sidebar's column, never wider.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    render(item);
}

void SettingsSidebarItem::render(const SettingsScreenPresenter::SidebarItem& item) {
    m_selected = item.selected;
    m_titleText = ViewText::of(item.title);
    fitTitle();
    setText(m_titleText);
    // Rendered again on every choice: an equal name would be announced as a change.
    AccessibleName::set(this, m_titleText);
    update();
}

void SettingsSidebarItem::fitTitle() {
    QFont font = ViewFonts::system(12, m_selected ? QFont::DemiBold : QFont::Normal);
    const QMargins margins = layout()->contentsMargins();
    const QWidget* tile = layout()->itemAt(0)->widget();
    // The label's own width once the layout placed it; before that, what the item leaves it.
    const int room = m_title->testAttribute(Qt::WA_Resized) && m_title->width() > 0
                         ? m_title->contentsRect().width()
                         : std::max(1, width() - margins.left() - margins.right() - layout()->spacing() -
                                           tile->sizeHint().width());
    const int natural = QFontMetrics(font).horizontalAdvance(m_titleText);
    if (natural > room) {
        // Text does not narrow in proportion to its size (hinting rounds each glyph), so the
        // size steps down from the proportional one until the title fits or reaches 70 %.
        const QFont full = font;
        double ratio = std::max(0.7, static_cast<double>(room) / natural);
        for (;; ratio = std::max(0.7, ratio - 0.02)) {
            font = full;
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * ratio);
            else if (font.pixelSize() > 0)
                font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * ratio)));
            if (ratio <= 0.7 || QFontMetrics(font).horizontalAdvance(m_titleText) <= room)
                break;
        }
    }
    m_title->setFont(font);
    m_title->setText(QFontMetrics(font).elidedText(m_titleText, Qt::ElideRight, room));
}

void SettingsSidebarItem::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    fitTitle();
}

QSize SettingsSidebarItem::sizeHint() const {
    return {static_cast<int>(SettingsScreenPresenter::kSidebarWidth),
            static_cast<int>(SettingsScreenPresenter::kItemHeight)};
}

void SettingsSidebarItem::paintEvent(QPaintEvent*) {
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ViewColors::resolve(this, Palette::accent(), 0.14));
    painter.drawRoundedRect(QRectF(rect()), 7, 7);
}

// ---- confirmation sheet ----

ConfirmationSheet::ConfirmationSheet(QWidget* parent)
    : QWidget(parent),
      m_title(new ThemedLabel(QString(), ViewFonts::system(13, QFont::DemiBold), Palette::primary())),
      m_message(new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary())),
      m_destructive(new QPushButton), m_cancel(new QPushButton), m_card(new QWidget(this)) {
    // A dialog to screen readers, named by its question and described by its message; the
    // keyboard stays on its buttons while it is open.
    AccessibleControl::markPart(this, QAccessible::Dialog);
    // The card is placed by hand (`placeCard`): a layout that centres it would size its height
    // for the sheet's whole width and cut the wrapped message short.
    auto* card = m_card;
    card->setObjectName(QStringLiteral("confirmationCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    m_title->setWordWrap(true);
    m_message->setWordWrap(true);
    column->addWidget(m_title);
    column->addWidget(m_message);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_destructive);
    column->addLayout(buttons);
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
    connect(m_destructive, &QPushButton::clicked, this, [this] {
        if (onConfirm)
            onConfirm();
    });
    card->installEventFilter(this);
    hide();
}

void ConfirmationSheet::present(const SettingsScreenPresenter::Confirmation& confirmation) {
    m_title->setText(ViewText::of(confirmation.title));
    m_message->setText(ViewText::of(confirmation.message));
    // While what was confirmed runs the destructive button says so and keeps the keyboard, which
    // goes straight on to what follows when it ends; the screen ignores it meanwhile.
    m_destructive->setText(ViewText::of(confirmation.busy ? confirmation.running : confirmation.destructive));
    m_cancel->setText(ViewText::of(confirmation.cancel));
    // What runs cannot be called back: Cancel shows it is unavailable until it ends (Esc, its
    // key, does nothing meanwhile either), and the keyboard stays on the button that runs.
    KeyboardHandOff::setEnabled(m_cancel, !confirmation.busy, m_destructive);
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_message->text());
    ViewColors::setButtonTone(m_destructive, Palette::failure());
    placeCard();
}

void ConfirmationSheet::placeCard() {
    // As wide as the sheet allows up to a comfortable line, as tall as the wrapped texts need at
    // that width, centred; where the sheet is shorter, the card starts at its top margin.
    const int margin = settings_screen_view_detail::kSheetMargin;
    const int width = std::max(1, std::min(kCardWidth, this->width() - 2 * margin));
    const int height = std::max(m_card->heightForWidth(width), m_card->minimumSizeHint().height());
    const int left = (this->width() - width) / 2;
    const int top = std::max(margin / 2, (this->height() - height) / 2);
    m_card->setGeometry(left, top, width, height);
}

void ConfirmationSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCard();
}

void ConfirmationSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The screen behind is dimmed, the card drawn like the panel's cards.
    painter.fillRect(rect(), ViewColors::withOpacity(ViewColors::resolve(this, Palette::background()), 0.72));
}

bool ConfirmationSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        auto* card = static_cast<QWidget*>(watched);
        QPainter painter(card);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(ViewColors::resolve(card, Palette::card()));
        painter.setPen(QPen(ViewColors::resolve(card, Palette::stroke()), 1));
        painter.drawRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    return QWidget::eventFilter(watched, event);
}

bool ConfirmationSheet::event(QEvent* event) {
    // Escape is the sheet's (it cancels), not the panel's shortcut that would close the panel.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool ConfirmationSheet::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab go round the sheet's buttons; the dimmed screen behind takes no key.
    if (!isVisible())
        return QWidget::focusNextPrevChild(next);
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : {m_cancel, m_destructive})
        if (button->isVisible() && button->isEnabled())
            buttons.push_back(button);
    if (buttons.empty())
        return true;
    const auto count = static_cast<std::ptrdiff_t>(buttons.size());
    const auto at = std::find(buttons.begin(), buttons.end(), focusWidget()) - buttons.begin();
    const std::ptrdiff_t to = at == count ? 0 : (at + (next ? 1 : count - 1)) % count;
    buttons[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ConfirmationSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // What had the keyboard when the sheet opened takes it back when the sheet closes.
    QWidget* focused = window()->focusWidget();
    if (focused != nullptr && focused != this && !isAncestorOf(focused)) {
        m_opener = focused;
        m_openerFromKeyboard = KeyboardRing::focusFromKeyboard();
    }
}

void ConfirmationSheet::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only the sheet closing, not the panel around it.
    if (event->spontaneous() || !isHidden())
        return;
    QWidget* focused = window()->focusWidget();
    if (focused != nullptr && focused != this && !isAncestorOf(focused))
        return;
    giveBack();
}

void ConfirmationSheet::takeKeyboard() {
    if (!isAncestorOf(window()->focusWidget()))
        KeyboardHandOff::give(cancelButton(), KeyboardHandOff::lastPress());
}

void ConfirmationSheet::dismiss() {
    const QWidget* focused = window()->focusWidget();
    if (!isHidden() && focused != nullptr && (focused == this || isAncestorOf(focused)))
        giveBack();
    hide();
}

void ConfirmationSheet::giveBack() {
    // Back to the opener; gone or hidden (what was confirmed removed it), to its declared
    // successor, else to the first control around the sheet.
    QWidget* opener =
        m_opener != nullptr && m_opener->isEnabled() && !isAncestorOf(m_opener) ? m_opener.data() : nullptr;
    m_opener = nullptr;
    QWidget* next = successor ? successor() : nullptr;
    if (next == nullptr && parentWidget() != nullptr)
        next = FocusMemory::firstTabStopIn(parentWidget(), this);
    KeyboardHandOff::give(
        opener, m_openerFromKeyboard ? KeyboardHandOff::Brought::byKey : KeyboardHandOff::Brought::byPointer,
        next);
}

void ConfirmationSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (onCancel)
            onCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- screen ----

SettingsScreenView::SettingsScreenView(QWidget* parent)
    : QWidget(parent), m_sidebar(new QWidget), m_sidebarLayout(new QVBoxLayout),
      m_contentLayout(new QVBoxLayout),
      m_writeFailure(new Notice(QStringLiteral("The settings could not be saved. Your changes apply until "
                                               "Quillbrook quits."),
                                Tone::warning)),
      m_sheet(new ConfirmationSheet(this)) {
    using namespace settings_screen_view_detail;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The sidebar: a rounded panel of its own, scrolling when the panes do not fit.
    m_sidebar->setObjectName(QStringLiteral("settingsSidebar"));
    m_sidebar->setFixedWidth(scaled(SettingsScreenPresenter::kSidebarWidth));
    auto* sidebarScroll = makeScrollArea();
    sidebarScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sidebarColumn = new QWidget;
    sidebarColumn->setLayout(m_sidebarLayout);
    m_sidebarLayout->setContentsMargins(0, 0, 0, 0);
    m_sidebarLayout->setSpacing(2);
    m_sidebarLayout->addStretch(1);
    m_sidebarList = new NavigationList(sidebarColumn, QStringLiteral("Settings"));
    sidebarScroll->setWidget(sidebarColumn);
    auto* sidebarFrame = new QVBoxLayout(m_sidebar);
    const int padding = scaled(SettingsScreenPresenter::kSidebarPadding);
    sidebarFrame->setContentsMargins(padding, padding, padding, padding);
    sidebarFrame->addWidget(sidebarScroll);
    m_sidebar->installEventFilter(this);
    row->addWidget(m_sidebar);

    m_contentLayout->setContentsMargins(12, 0, 2, 4);
    m_contentLayout->setSpacing(8);
    m_writeFailure->hide();
    m_contentLayout->addWidget(m_writeFailure);
    row->addLayout(m_contentLayout, 1);

    m_sheet->onConfirm = [this] {
        if (onConfirm)
            onConfirm();
    };
    m_sheet->onCancel = [this] {
        if (onCancel)
            onCancel();
    };
}

void SettingsScreenView::render(const View& view) {
    // Items are kept by pane; the order never changes.
    if (m_items.size() != view.sidebar.size()) {
        for (SettingsSidebarItem* item : m_items)
            delete item;
        m_items.clear();
        for (const auto& entry : view.sidebar) {
            auto* item = new SettingsSidebarItem(entry);
            connect(item, &QAbstractButton::clicked, this, [this, pane = entry.pane] {
                if (onSelect)
                    onSelect(pane);
            });
            m_sidebarLayout->insertWidget(static_cast<int>(m_items.size()), item);
            m_items.push_back(item);
        }
        m_sidebarList->setEntries({m_items.begin(), m_items.end()});
    }
    const SettingsSidebarItem* chosen = nullptr;
    for (std::size_t i = 0; i < view.sidebar.size(); ++i) {
        m_items[i]->render(view.sidebar[i]);
        if (view.sidebar[i].selected)
            chosen = m_items[i];
    }
    m_sidebarList->setChosen(chosen);
    placePaneAfterSidebar();

    // The sidebar follows the panel size; its items keep their height.
    using settings_screen_view_detail::scaled;
    m_sidebar->setFixedWidth(scaled(SettingsScreenPresenter::kSidebarWidth));
    const int padding = scaled(SettingsScreenPresenter::kSidebarPadding);
    m_sidebar->layout()->setContentsMargins(padding, padding, padding, padding);

    m_writeFailure->setVisible(view.settingsWriteFailed);

    if (view.confirmation) {
        m_sheet->present(*view.confirmation);
        m_sheet->setGeometry(rect());
        m_sheet->show();
        m_sheet->raise();
        m_sheet->takeKeyboard();
    } else {
        m_sheet->hide();
    }
}

void SettingsScreenView::showPane(SettingsPane pane, QWidget* content) {
    using namespace settings_screen_view_detail;
    // The same pane built again (a new panel size) keeps the keyboard on the same control.
    const bool samePane = m_paneHolder != nullptr && pane == m_pane;
    const FocusMemory focus = FocusMemory::of(m_paneHolder);
    // Hidden with the keyboard, the old pane would pass it down the Tab order (to the tab strip)
    // on its way out: it lets it go and waits for the new pane, unheard until it lands there.
    std::shared_ptr<FocusEventHold> hold;
    if (focus.held()) {
        hold = std::make_shared<FocusEventHold>();
        if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
    }
    m_pane = pane;
    if (m_paneHolder) {
        m_contentLayout->removeWidget(m_paneHolder);
        m_paneHolder->hide();
        m_paneHolder->deleteLater();
        m_paneHolder = nullptr;
        m_scroll = nullptr;
    }
    m_content = content;
    if (pane == SettingsPane::integrations) {
        // The catalogue scrolls itself and takes the full height.
        m_paneHolder = content;
    } else {
        m_scroll = makeScrollArea();
        m_scroll->setWidget(content);
        m_paneHolder = m_scroll;
    }
    m_contentLayout->addWidget(m_paneHolder, 1);
    placePaneAfterSidebar();
    if (focus.held()) {
        m_paneHolder->show();
        if (samePane)
            KeyboardHandOff::backTo(focus, m_paneHolder);
        else
            KeyboardHandOff::into(focus, m_paneHolder);
    }
    if (hold)
        FocusEventHold::endAfterQueued(std::move(hold));
}

void SettingsScreenView::placePaneAfterSidebar() {
    // A pane made after the sidebar's items (or after the widgets below the screen) is read, and
    // reached by Tab, after the sidebar beside it.
    ReadingOrder::settle(this);
}

bool SettingsScreenView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sidebar && event->type() == QEvent::Paint) {
        QPainter painter(m_sidebar);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(ViewColors::resolve(m_sidebar, Palette::sidebar()));
        painter.setPen(QPen(ViewColors::resolve(m_sidebar, Palette::stroke()), 1));
        painter.drawRoundedRect(QRectF(m_sidebar->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsScreenView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_sheet->setGeometry(rect());
}

} // namespace quillbrook
