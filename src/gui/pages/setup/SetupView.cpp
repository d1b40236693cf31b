#include "gui/pages/setup/SetupView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/NavigationList.h"
#include "gui/design/Symbols.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/setup/SetupSteps.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillbrook {

namespace setup_view_detail {

constexpr double kRailWidth = 170;
constexpr double kEntryHeight = 23;

struct MarkLook {
    const char* symbol;
    ColorPair color;
    double opacity;
};

MarkLook lookOf(SetupFlow::Mark mark) {
    switch (mark) {
    case SetupFlow::Mark::done:
        return {"checkmark.circle.fill", Palette::success(), 1.0};
    case SetupFlow::Mark::attention:
        return {"exclamationmark.circle.fill", Palette::warning(), 1.0};
    case SetupFlow::Mark::skipped:
        return {"minus.circle", Palette::secondary(), 0.6};
    case SetupFlow::Mark::current:
        return {"circle.inset.filled", Palette::accent(), 1.0};
    case SetupFlow::Mark::pending:
        break;
    }
    return {"circle", Palette::secondary(), 0.6};
}

// The rail's column: the sidebar colour with a line along its trailing edge.
class RailColumn : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ViewColors::resolve(this, Palette::sidebar()));
        painter.fillRect(QRect(width() - 1, 0, 1, height()), ViewColors::resolve(this, Palette::stroke()));
    }
};

// Shows now the controls under `area` that their layouts would show on the next pass of the event
// loop (those added to a shown parent and never hidden by their owner), parents before children.
void showPendingControls(const QWidget* area) {
    for (QWidget* child : area->findChildren<QWidget*>())
        if (child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
            child->parentWidget() != nullptr && child->parentWidget()->isVisible() && !child->isWindow())
            child->show();
}

} // namespace setup_view_detail

// ---- the rail's entries ----

SetupRailEntry::SetupRailEntry(SetupStep step, std::function<void(SetupStep)> select, QWidget* parent)
    : QAbstractButton(parent), m_step(step) {
    setFixedHeight(static_cast<int>(setup_view_detail::kEntryHeight));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(ViewText::localized(QString::fromUtf8(title(step).data())));
    connect(this, &QAbstractButton::clicked, this, [this, select = std::move(select)] {
        if (select)
            select(m_step);
    });
}

void SetupRailEntry::render(SetupFlow::Mark mark) {
    if (mark == m_mark)
        return;
    m_mark = mark;
    // The current step is the list's selected entry; done, failing and skipped steps say so.
    setAccessibleDescription(mark == SetupFlow::Mark::done        ? ViewText::localized("Done")
                             : mark == SetupFlow::Mark::attention ? ViewText::localized("Needs attention")
                             : mark == SetupFlow::Mark::skipped   ? ViewText::localized("Skipped")
                                                                  : QString());
    update();
}

QFont SetupRailEntry::titleFont(bool current) const {
    return ViewFonts::system(12, current ? QFont::DemiBold : QFont::Normal);
}

QRectF SetupRailEntry::symbolFrame() const {
    return QRectF(4, 0, Metrics::fontSize(11) + 2, height());
}

QRectF SetupRailEntry::textFrame() const {
    const QRectF symbol = symbolFrame();
    return QRectF(symbol.right() + 8, 0, width() - symbol.right() - 10, height());
}

QString SetupRailEntry::titleText() const {
    return ViewText::localized(QString::fromUtf8(title(m_step).data()));
}

int SetupRailEntry::neededWidth() const {
    return static_cast<int>(std::ceil(symbolFrame().right() + 10)) +
           QFontMetrics(titleFont(true)).horizontalAdvance(titleText());
}

bool SetupRailEntry::isElided() const {
    return neededWidth() > width();
}

void SetupRailEntry::paintEvent(QPaintEvent*) {
    using namespace setup_view_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool current = m_mark == SetupFlow::Mark::current;
    if (m_hovered && !current) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ViewColors::resolve(this, Palette::secondary(), 0.1));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    const MarkLook look = lookOf(m_mark);
    const double symbolPixels = Metrics::fontSize(11);
    Symbols::paint(painter, symbolFrame(), look.symbol, symbolPixels,
                   ViewColors::resolve(this, look.color, look.opacity));
    painter.setFont(titleFont(current));
    painter.setPen(ViewColors::resolve(this, current ? Palette::primary() : Palette::secondary()));
    const QRectF text = textFrame();
    painter.drawText(
        text, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(titleText(), Qt::ElideRight, static_cast<int>(text.width())));
}

void SetupRailEntry::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    QAbstractButton::enterEvent(event);
    update();
}

void SetupRailEntry::leaveEvent(QEvent* event) {
    m_hovered = false;
    QAbstractButton::leaveEvent(event);
    update();
}

// ---- the frame ----

SetupView::SetupView(Intents intents, QWidget* parent) : QWidget(parent), m_intents(std::move(intents)) {
    using namespace setup_view_detail;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* rail = new RailColumn;
    auto* railColumn = new QVBoxLayout(rail);
    railColumn->setContentsMargins(14, 12, 14, 12);
    railColumn->setSpacing(2);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 4);
    header->addWidget(new ThemedLabel(ViewText::localized("SETUP"), ViewFonts::system(10, QFont::DemiBold),
                                      Palette::secondary()));
    header->addStretch(1);
    m_counter = new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary());
    header->addWidget(m_counter);
    railColumn->addLayout(header);
    const auto select = [this](SetupStep step) {
        if (m_intents.select)
            m_intents.select(step);
    };
    // The steps: one Tab stop, walked with the arrows.
    auto* steps = new QWidget;
    auto* stepColumn = new QVBoxLayout(steps);
    stepColumn->setContentsMargins(0, 0, 0, 0);
    stepColumn->setSpacing(2);
    for (const SetupStep step : kAllSetupSteps) {
        auto* entry = new SetupRailEntry(step, select);
        m_entries.push_back(entry);
        stepColumn->addWidget(entry);
    }
    railColumn->addWidget(steps);
    m_rail = new NavigationList(steps, QStringLiteral("Setup steps"));
    m_rail->setEntries(std::vector<QAbstractButton*>(m_entries.begin(), m_entries.end()));
    railColumn->addStretch(1);
    m_skip = ConnectFormControls::borderless("Skip setup", 11);
    m_skip->setToolTip(ViewText::plainToolTip(
        ViewText::localized("You can run the guided setup again from Settings → Projects")));
    connect(m_skip, &QPushButton::clicked, this, [this] {
        if (m_intents.skipSetup)
            m_intents.skipSetup();
    });
    railColumn->addWidget(m_skip, 0, Qt::AlignLeft);
    // As wide as its longest step's title needs in this language and at this size, and never
    // narrower than the rail's own width.
    int widest = static_cast<int>(kRailWidth);
    const QMargins margins = railColumn->contentsMargins();
    for (const SetupRailEntry* entry : m_entries)
        widest = std::max(widest, entry->neededWidth() + margins.left() + margins.right());
    rail->setFixedWidth(widest);
    row->addWidget(rail);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(18, 12, 18, 10);
    column->setSpacing(8);
    auto* headingBlock = new QVBoxLayout;
    headingBlock->setSpacing(2);
    m_heading = new ThemedLabel(QString(), ViewFonts::system(17, QFont::DemiBold), Palette::primary());
    m_heading->setWordWrap(true);
    m_subheading = new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary());
    m_subheading->setWordWrap(true);
    headingBlock->addWidget(m_heading);
    headingBlock->addWidget(m_subheading);
    column->addLayout(headingBlock);

    m_scroller = new QScrollArea;
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    FocusFollower::follow(m_scroller);
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_scroller->setAutoFillBackground(false);
    column->addWidget(m_scroller, 1);

    auto* footer = new QHBoxLayout;
    m_back = ConnectFormControls::button("Back");
    connect(m_back, &QPushButton::clicked, this, [this] {
        if (m_intents.back)
            m_intents.back();
    });
    m_forward = ConnectFormControls::button("Continue");
    connect(m_forward, &QPushButton::clicked, this, [this] {
        if (m_intents.forward && m_forward->isEnabled())
            m_intents.forward();
    });
    footer->addWidget(m_back);
    footer->addStretch(1);
    footer->addWidget(m_forward);
    column->addLayout(footer);
    row->addLayout(column, 1);
}

SetupView::~SetupView() = default;

QString SetupView::counterText() const {
    return m_counter->text();
}
QString SetupView::headingText() const {
    return m_heading->text();
}
QString SetupView::subheadingText() const {
    return m_subheading->text();
}

void SetupView::keyPressEvent(QKeyEvent* event) {
    const bool returnKey = ReturnKey::is(*event);
    // Return in a field whose problem keeps the step from going on says that problem.
    if (returnKey && m_footer && m_footer->prominent && !m_footer->forwardEnabled)
        for (QWidget* holder = QApplication::focusWidget(); holder != nullptr && holder != this;
             holder = holder->parentWidget())
            if (auto* field = qobject_cast<ValidatedField*>(holder)) {
                if (ValidatedField::tellRefusal({field})) {
                    event->accept();
                    return;
                }
                break;
            }
    if (!returnKey || !m_footer || !m_footer->prominent || !m_footer->forwardEnabled) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        field && field->objectName() != QStringLiteral("setupProjectName")) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (m_intents.forward)
        m_intents.forward();
}

void SetupView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown with nothing holding the keyboard (the first start opens the panel by itself): the
    // step's button takes it, with its ring unless the pointer opened the panel.
    if (window()->focusWidget() == nullptr && m_forward->isEnabled())
        KeyboardHandOff::give(m_forward, KeyboardHandOff::lastPress());
    if (m_shown || !m_firstShowTakesKeyboard)
        return;
    m_shown = true;
    // The page this one replaces hands its keyboard on once the switch is done: to the first Tab
    // stop, the rail's entry, where Return would do nothing. The step takes it instead.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QWidget* focused = window()->focusWidget();
            if (isVisible() && (focused == nullptr || !focused->isVisible() || railHoldsFocus()))
                giveStepTheKeyboard();
        },
        Qt::QueuedConnection);
}

bool SetupView::focusNextPrevChild(bool next) {
    if (m_page != nullptr)
        keepFooterLast();
    return QWidget::focusNextPrevChild(next);
}

bool SetupView::railHoldsFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return std::find(m_entries.begin(), m_entries.end(), focused) != m_entries.end();
}

void SetupView::giveStepTheKeyboard() {
    if (m_page == nullptr)
        return;
    // The controls a step makes while it is drawn would show on the next pass of the event loop,
    // and the keyboard rest on nothing until then: a key typed right after the step changed would
    // reach the window, whose Tab goes to its first control. They show now, and the keyboard is
    // handed over at once.
    setup_view_detail::showPendingControls(m_page);
    QWidget* target = nullptr;
    // A connection made, just now or before the step opened: its summary stands where the form
    // would, and what comes next is the footer's forward button, never the summary's "Disconnect",
    // where a second Return would drop the connection.
    if (m_forward->isVisible() && m_forward->isEnabled())
        for (const QWidget* widget : m_page->findChildren<QWidget*>())
            if (dynamic_cast<const SetupSummaryCard*>(widget) != nullptr && widget->isVisible())
                target = m_forward;
    // The last step's rows each lead back to a step; what comes next is "Open overview", drawn as
    // the default, so the keyboard waits there and Return finishes.
    if (target == nullptr && m_footer && m_footer->forward == SetupFlow::Forward::openOverview &&
        m_forward->isVisible() && m_forward->isEnabled())
        target = m_forward;
    if (target == nullptr)
        target = FocusMemory::firstTabStopIn(m_page);
    if (target == nullptr && m_forward->isVisible() && m_forward->isEnabled())
        target = m_forward;
    if (target == nullptr && m_back->isVisible())
        target = m_back;
    // The keyboard's reason: the ring shows when a key, not the pointer, moved the setup on.
    if (target != nullptr)
        KeyboardHandOff::give(target, KeyboardHandOff::Brought::byKey);
}

void SetupView::render(const SetupFlow::View& view) {
    // A new step takes the keyboard from its page and from the footer (the rail keeps it): the
    // control that had it lets go first, so the keyboard never passes through the old page's
    // controls, or Back hidden on the first step, on its way.
    const bool newStep = m_pageStep && m_pageStep != view.step;
    QWidget* focused = window()->focusWidget();
    const bool inPage = focused != nullptr && m_page != nullptr && m_page->isAncestorOf(focused);
    const bool handOn =
        newStep && focused != nullptr && (inPage || focused == m_back || focused == m_forward);
    // Heard once, where the keyboard lands in the new step: a focus event for the control letting
    // go would repeat it (or name Back, hidden on the first step) before the step's own.
    std::optional<FocusEventHold> hold;
    if (handOn) {
        hold.emplace();
        focused->clearFocus();
    }
    const SetupRailEntry* current = nullptr;
    for (std::size_t index = 0; index < m_entries.size() && index < view.rail.size(); ++index) {
        m_entries[index]->render(view.rail[index].mark);
        if (view.rail[index].mark == SetupFlow::Mark::current)
            current = m_entries[index];
    }
    m_rail->setChosen(current);
    m_counter->setText(QString::fromStdString(view.counter));
    m_heading->setText(ViewText::of(view.heading));
    m_subheading->setText(ViewText::of(view.subheading));

    if (!m_footer || *m_footer != view.footer) {
        m_back->setVisible(view.footer.back);
        m_forward->setText(ViewText::of(view.footer.forwardTitle));
        QFont font = m_forward->font();
        font.setWeight(view.footer.prominent ? QFont::DemiBold : QFont::Normal);
        m_forward->setFont(font);
        m_forward->setDefault(view.footer.prominent);
        m_forward->setEnabled(view.footer.forwardEnabled);
        m_footer = view.footer;
    }

    if (m_pageStep != view.step) {
        // A step reached from another is heard by its heading: the control that takes the
        // keyboard names itself only, so nothing else would tell a screen-reader user where they
        // are now.
        if (m_pageStep)
            ActionOutcome::tell(this, m_heading->text());
        SetupStepPage* page = makeSetupStepPage(view.step, m_intents);
        QWidget* old = m_scroller->takeWidget();
        m_scroller->setWidget(page);
        // `setWidget` turns the page's background filling on; the panel paints the background,
        // and an opaque page would be moved by copying pixels the window never painted.
        page->setAutoFillBackground(false);
        m_scroller->verticalScrollBar()->setValue(0);
        if (old) {
            old->hide();
            old->deleteLater();
        }
        m_page = page;
        m_pageStep = view.step;
        ReadingOrder::keep(m_page);
    }
    m_page->render(view);
    ReadingOrder::apply(m_page);
    keepFooterLast();
    if (handOn)
        giveStepTheKeyboard();
    else if (inPage && window()->focusWidget() == nullptr)
        giveStepTheKeyboard();
}

void SetupView::keepFooterLast() {
    // Qt puts a widget made later at the end of the Tab order: the step's fields, made after the
    // footer, would come after Back and Continue. They follow the step's last widget instead, the
    // ones that take the keyboard only when it is handed to them included (the checklist where a
    // verification's outcome shows), so Tab from those reaches the footer too.
    // A step with nothing Tab reaches (the welcome) leaves the footer where it is.
    QWidget* last = nullptr;
    bool takesTab = false;
    QWidget* root = m_page->window();
    for (QWidget* at = root->nextInFocusChain(); at != root; at = at->nextInFocusChain())
        if (m_page->isAncestorOf(at)) {
            last = at;
            takesTab = takesTab || (at->focusPolicy() & Qt::TabFocus) != 0;
        }
    if (!takesTab)
        return;
    ReadingOrder::placeAfter(last, m_back);
    ReadingOrder::placeAfter(m_back, m_forward);
}

} // namespace quillbrook
