/*
 * Lays out the vertical navigation column and keeps its width and footer in step with the panel
 * width, the pin state and the settings. Button clicks only change the panel facet; the sidebar's
 * look changes when the model publishes or a setting changes. Both signals lead to one refresh,
 * which runs at once while visible and is otherwise put off through a stale flag until the next
 * show.
 */
#include "gui/navigation/Sidebar.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/model/ModelFacets.h"
#include "core/base/OneOf.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/navigation/TabStrip.h"
#include "gui/shell/IconButton.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

namespace quillbrook {

Sidebar::Sidebar(AppModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_facets(model.facets()), m_column(new QVBoxLayout(this)),
      m_scroll(new QScrollArea(this)), m_strip(new TabStrip(model, TabStrip::Style::sidebar)),
      m_footer(new QBoxLayout(QBoxLayout::LeftToRight)), m_pin(new IconButton), m_collapse(new IconButton) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_column->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    m_column->setSpacing(kSpacing);

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip is stretched to the viewport, so its entries get the column's width, wide or
    // narrow.
    m_scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the strip, which was created without a parent.
    m_scroll->setWidget(m_strip);
    // The list shows the sidebar's own background.
    m_scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the strip's background filling on.
    m_strip->setAutoFillBackground(false);
    // The stretch gives the list all the spare height and so keeps the footer at the bottom.
    m_column->addWidget(m_scroll, 1);

    m_footer->setSpacing(kFooterSpacing);
    m_footer->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_footer);

    // The click doesn't touch the button: its symbol and label change in applyFooter once isPinned
    // is published.
    connect(m_pin, &IconButton::clicked, this,
            [this] { m_facets.panel.setIsPinned(!m_facets.panel.isPinned()); });
    connect(m_collapse, &IconButton::clicked, this, [this] { m_facets.panel.requestExpansion(false); });
    connect(&m_model, &AppModel::published, this, &Sidebar::onPublished);
    connect(&m_facets.settings, &SettingsFacet::settingChanged, this, &Sidebar::onSettingChanged);
    // Called directly rather than through followWidth, which would only mark the still hidden
    // sidebar as stale and leave it without a width or footer.
    applyWidth();
    applyFooter();
}

void Sidebar::setBadgeSource(TabPresenter::BadgeSource badges) {
    m_strip->setBadgeSource(std::move(badges));
}

// The previous switcher is deleted, so pointers to it held elsewhere become invalid. Null just
// removes the current one.
void Sidebar::setProjectSwitcher(QWidget* switcher) {
    if (m_switcher) {
        m_column->removeWidget(m_switcher);
        delete m_switcher;
    }
    m_switcher = switcher;
    if (!m_switcher)
        return;
    m_column->insertWidget(0, m_switcher);
    // Tab goes down the column as it is drawn: the switcher at its top, the tabs, then the footer.
    ReadingOrder::keep(this);
    ReadingOrder::apply(this);
}

bool Sidebar::isWide() const {
    return TabPresenter::wideSidebar(m_facets.panel.panelWidth());
}

bool Sidebar::footerIsRow() const {
    return isWide();
}

// A pin change alters only the footer but takes the same route as a width change; setting the same
// fixed width again does no harm.
void Sidebar::onPublished(AppModel::Field field) {
    if (isOneOf(field, {AppModel::Field::panelWidth, AppModel::Field::isPinned}))
        followWidth();
}

void Sidebar::onSettingChanged(SettingField field) {
    if (isOneOf(field, {SettingField::panelSize, SettingField::language}))
        followWidth();
}

void Sidebar::followWidth() {
    if (isVisible()) {
        applyWidth();
        applyFooter();
    } else {
        // However many changes arrive while hidden, one refresh in showEvent covers them, because
        // both apply methods read the current state afresh.
        m_stale = true;
    }
}

void Sidebar::showEvent(QShowEvent* event) {
    if (m_stale) {
        m_stale = false;
        applyWidth();
        applyFooter();
    }
    QWidget::showEvent(event);
}

void Sidebar::applyWidth() {
    setFixedWidth(static_cast<int>(Metrics::scaled(isWide() ? kWideWidth : kNarrowWidth)));
}

// Rebuilds the footer from nothing each time. Deleting the items taken from the layout frees only
// the layout's wrappers and the stretch; the two buttons live on and are added again below.
void Sidebar::applyFooter() {
    const bool pinned = m_facets.panel.isPinned();
    m_pin->set(pinned ? "pin.fill" : "pin",
               pinned ? QStringLiteral("Unpin panel") : QStringLiteral("Keep panel open"), pinned);
    m_collapse->set("chevron.up", QStringLiteral("Collapse panel \u00b7 Esc"), false);
    // Wide: pin at the leading end, collapse at the trailing end. Narrow: the column is too
    // narrow for two buttons side by side, so they stack, centred.
    while (m_footer->count() > 0)
        delete m_footer->takeAt(0);
    if (footerIsRow()) {
        m_footer->setDirection(QBoxLayout::LeftToRight);
        m_footer->addWidget(m_pin);
        m_footer->addStretch(1);
        m_footer->addWidget(m_collapse);
    } else {
        m_footer->setDirection(QBoxLayout::TopToBottom);
        m_footer->addWidget(m_pin, 0, Qt::AlignHCenter);
        m_footer->addWidget(m_collapse, 0, Qt::AlignHCenter);
    }
}

// The background covers the whole rectangle first, so the divider stays on top of it: at a width
// of 158 the divider fills the pixel column at x 157.
void Sidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ViewColors::resolve(this, Palette::sidebar()));
    // The divider along the trailing edge.
    painter.fillRect(QRectF(width() - 1, 0, 1, height()), ViewColors::resolve(this, Palette::stroke()));
}

} // namespace quillbrook
