/*
 * Draws the tabs as one painted widget, a row or a column, and turns pointer, keyboard and screen
 * reader input into calls on the navigation facet. Selections and moves are not written into the
 * entry list here: the model's change signals lead through refresh to reload, which reads the
 * whole list again, or mark the strip stale while it is hidden. reload also derives the title fit
 * and the widths, which entryRect turns into the rectangles that painting, hit-testing and
 * dragging share. Since the list is replaced as a whole, a press or drag remembers its tab, not
 * its position.
 */
#include "gui/navigation/TabStrip.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/model/ModelFacets.h"
#include "core/base/OneOf.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/design/keyboard/RovingTabStop.h"
#include "gui/navigation/TabSource.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace tab_strip_detail {

// Space inside an entry around its content in the tab bar, so a long title never touches the edge.
constexpr double kBarInset = 6;
constexpr double kBarContentSpacing = 5;
constexpr double kSidebarContentSpacing = 8;
// Width reserved for a sidebar icon whatever its own size, so titles start at the same x beside
// brand icons and symbols.
constexpr double kSidebarIconFrame = 16;
constexpr double kBarBrandSize = 12;
constexpr double kSidebarBrandSize = 13;

ColorPair badgeColor(Tone tone) {
    switch (tone) {
    case Tone::neutral:
        return Palette::secondary();
    case Tone::accent:
        return Palette::accent();
    case Tone::success:
    case Tone::warning:
    case Tone::failure:
        return toneColor(tone);
    }
    // Reached by a value outside the cases above. The switch has no default, so a compiler that
    // checks enum switches can point out a tone added later.
    return toneColor(tone);
}

} // namespace tab_strip_detail

TabStrip::TabStrip(AppModel& model, Style style, QWidget* parent)
    : QWidget(parent), m_model(model), m_facets(model.facets()), m_style(style) {
    // Moves must arrive with no button held too: the open-hand cursor and the clean-up of a drag
    // whose release was lost both depend on them.
    setMouseTracking(true);
    // Nothing painted depends on hovering, so Qt need not repaint the strip as the pointer enters
    // and leaves.
    setAttribute(Qt::WA_Hover, false);
    // One Tab stop for the whole strip; the arrow keys move along its entries.
    setFocusPolicy(Qt::TabFocus);
    KeyboardRing::follow();
    connect(&m_model, &AppModel::published, this, &TabStrip::onPublished);
    connect(&m_facets.settings, &SettingsFacet::settingChanged, this, &TabStrip::onSettingChanged);
    // Badges can change with a provider's data without any model field or setting changing.
    for (const ConnectedProvider& provider : {ConnectedProvider::github(), ConnectedProvider::vercel()})
        connect(&m_facets.provider(provider), &ProviderView::changed, this, &TabStrip::refresh);
    PaintedItems::installAccessibility();
    // Called directly because the strip is not visible yet: refresh would just mark it stale, and
    // sizeHint would count no entries until the first show.
    reload();
}

// The index must be within the current entries. at() throws otherwise, also for a negative index,
// which the cast turns into a huge one.
PaintedItems::Item TabStrip::paintedItem(int index) const {
    const TabEntry& entry = m_entries.at(static_cast<std::size_t>(index));
    Item item;
    item.name = entry.title;
    item.description = entry.toolTip;
    item.role = QAccessible::PageTab;
    item.rect = entryRect(static_cast<std::size_t>(index)).toAlignedRect();
    item.selectable = true;
    item.selected = entry.selected;
    item.focusable = true;
    // An empty optional equals no index, so no item reports focus while the strip lacks it.
    item.focused = keyboardEntry() == static_cast<std::size_t>(index);
    return item;
}

// An index outside the current entries is ignored, so one kept from a longer list does no harm. A
// valid one takes the same path as a click.
void TabStrip::activatePaintedItem(int index) {
    if (index >= 0 && index < paintedItemCount())
        m_facets.navigation.select(m_entries[static_cast<std::size_t>(index)].tab);
}

// Reloads even while hidden, unlike refresh, so the entries carry the new source's badges at once.
void TabStrip::setBadgeSource(TabPresenter::BadgeSource badges) {
    m_badges = std::move(badges);
    reload();
}

void TabStrip::onPublished(AppModel::Field field) {
    // The focus session is what the badges count besides the providers, followed on their own.
    if (isOneOf(field, {AppModel::Field::section, AppModel::Field::toolTab, AppModel::Field::panelWidth,
                        AppModel::Field::workspace, AppModel::Field::focus}))
        refresh();
}

// showTabLabels feeds iconOnly, and language changes the accessible name that reload sets as well
// as the titles.
void TabStrip::onSettingChanged(SettingField field) {
    if (isOneOf(field, {SettingField::sectionOrder, SettingField::hiddenSections, SettingField::toolTabs,
                        SettingField::showTabLabels, SettingField::panelSize, SettingField::language}))
        refresh();
}

// However many changes arrive while the strip is hidden, they leave one flag and cost one reload,
// run by showEvent or by whichever method needs current entries first.
void TabStrip::refresh() {
    if (isVisible())
        reload();
    else
        m_stale = true; // nothing is computed or drawn while the panel is closed
}

void TabStrip::showEvent(QShowEvent* event) {
    if (m_stale)
        reload();
    QWidget::showEvent(event);
}

void TabStrip::hideEvent(QHideEvent* event) {
    // A hidden strip gets no release: a drag or press under way ends here.
    m_pressed.reset();
    if (m_dragged)
        endDrag();
    QWidget::hideEvent(event);
}

// The order matters: note the old choice, swap the entries, announce, work out the fit and then
// the widths, and signal last, so a listener finds the new layout in place.
void TabStrip::reload() {
    m_stale = false;
    // Set only when it changes (the language): each set is announced.
    if (const QString name = ViewText::localized("Sections"); accessibleName() != name)
        setAccessibleName(name);
    const auto selectedIndex = [this]() -> std::optional<std::size_t> {
        for (std::size_t index = 0; index < m_entries.size(); ++index)
            if (m_entries[index].selected)
                return index;
        return std::nullopt;
    };
    const std::optional<std::size_t> before = selectedIndex();
    // The chosen tab by its identifier (never empty), empty for none.
    const std::string beforeID = before ? m_entries[*before].tab.id() : std::string();
    // The new list is complete before the guard below is made, so just the swap happens between
    // the guard and its done(). The guard is given the new count while m_entries still holds the
    // old list.
    std::vector<TabEntry> entries = TabPresenter::entries(TabSource::read(m_facets), m_badges);
    PaintedItems::Replacing replacing(this, static_cast<int>(entries.size()));
    m_entries = std::move(entries);
    replacing.done();
    // Screen readers hear a new choice, whether it came from a key, a click or a shortcut.
    const std::optional<std::size_t> after = selectedIndex();
    // Compares identifiers, not positions: a selected tab that moves from place 0 to 2 is still
    // the same choice and is not announced again.
    if (after && beforeID != m_entries[*after].tab.id()) {
        // The old position may be gone or hold the new choice. With B selected in A, B, C, hiding
        // B and choosing C gives A, C: place 1 is now the selected C and must not be announced as
        // deselected.
        if (before && *before < m_entries.size() && !m_entries[*before].selected)
            PaintedItems::announceSelected(this, static_cast<int>(*before), false);
        PaintedItems::announceSelected(this, static_cast<int>(*after), true);
        // A choice made elsewhere (Ctrl+N) while the strip has the keyboard moves the keyboard to it,
        // so Return and the arrow keys go on from the entry chosen.
        if (hasFocus() && m_keyboardEntry != *after) {
            m_keyboardEntry = *after;
            PaintedItems::announceFocus(this, static_cast<int>(*after));
            showKeyboardEntry();
        }
    }
    // Taken before m_titlesFit changes. Panel width and label setting are read live both times, so
    // the signal at the end tells of a change in the fit alone.
    const bool wasIconOnly = iconOnly();
    m_titlesFit = titlesFit();
    // Must follow the fit, which iconOnly reads. An empty list makes entryRect fall back to equal
    // extents.
    m_widths = m_style == Style::bar && !iconOnly() ? barWidths() : std::vector<double>();
    // A dragged tab that is no longer shown ends its drag.
    if (m_dragged && std::none_of(m_entries.begin(), m_entries.end(),
                                  [this](const TabEntry& entry) { return entry.tab == *m_dragged; }))
        m_dragged.reset();
    // sizeHint depends on the number of entries, so the layout has to ask for it again.
    updateGeometry();
    update();
    if (iconOnly() != wasIconOnly)
        Q_EMIT iconOnlyChanged();
}

// The sidebar goes by panel width alone. The tab bar shows titles when the setting and width allow
// them and the last measured fit holds.
bool TabStrip::iconOnly() const {
    const double width = m_facets.panel.panelWidth();
    if (m_style == Style::sidebar)
        return !TabPresenter::wideSidebar(width);
    return TabPresenter::iconOnlyTabs(m_facets.settings.showTabLabels(), width) || !m_titlesFit;
}

// The fit comes before the widths because iconOnly reads it. This neither repaints nor emits
// iconOnlyChanged.
void TabStrip::setRowWidth(double width) {
    m_rowWidth = width;
    m_titlesFit = titlesFit();
    m_widths = m_style == Style::bar && !iconOnly() ? barWidths() : std::vector<double>();
}

bool TabStrip::titlesFit() const {
    if (m_style != Style::bar || m_entries.empty())
        return true;
    const auto n = static_cast<double>(m_entries.size());
    // What the entries cannot use: between neighbours a separator of 1 with 3 on either side, then
    // 3 and the tail of 16. Four entries give 3 * 7 + 19 = 40.
    const double fixed = (n - 1) * (1 + 2 * kBarSpacing) + kBarSpacing + kBarTailWidth;
    double total = 0;
    // Iterates over copies, so marking each one selected for the wider font leaves m_entries
    // alone.
    for (TabEntry entry : m_entries) {
        entry.selected = true;
        total += contentWidth(entry);
    }
    return total <= (m_rowWidth > 0 ? m_rowWidth : width()) - fixed;
}

// A height in the sidebar, a width in the tab bar.
double TabStrip::entryExtent() const {
    return Metrics::scaled(m_style == Style::sidebar ? kSidebarEntryHeight : kBarEntryWidth);
}

// Measures what paintEntry draws in the tab bar. Fonts, icon sizes and spacings must match there,
// or a title counted as fitting would be elided when drawn.
double TabStrip::contentWidth(const TabEntry& entry) const {
    using namespace tab_strip_detail;
    const QFont titleFont = ViewFonts::system(11, entry.selected ? QFont::DemiBold : QFont::Medium);
    double width = entry.brand ? kBarBrandSize : Metrics::fontSize(11) + 2;
    width += kBarContentSpacing + QFontMetricsF(titleFont).horizontalAdvance(entry.title);
    if (entry.badge)
        width += kBarContentSpacing + QFontMetricsF(ViewFonts::system(9, QFont::Bold))
                                          .horizontalAdvance(QString::fromStdString(entry.badge->text));
    // Rounded up so that a fraction never costs a title its last letters: content of 57.3 gives 58
    // + 12 = 70.
    return std::ceil(width) + 2 * kBarInset;
}

// With a width of 300 and contents of 70, 90 and 80, the fixed part is 2 * 7 + 19 = 33, leaving
// 267. The spare 27 is shared as 9 each, giving 79, 99 and 89.
std::vector<double> TabStrip::barWidths() const {
    const std::size_t count = m_entries.size();
    if (count == 0)
        return {};
    const auto n = static_cast<double>(count);
    const double fixed = (n - 1) * (1 + 2 * kBarSpacing) + kBarSpacing + kBarTailWidth;
    const double available = std::max(width() - fixed, 0.0);
    std::vector<double> natural;
    natural.reserve(count);
    double total = 0;
    for (const TabEntry& entry : m_entries) {
        natural.push_back(contentWidth(entry));
        total += natural.back();
    }
    // Titles are shown only where they all fit (`titlesFit`); otherwise the tabs are icons alone, so
    // no title is ever cut here.
    const double share = std::max(available - total, 0.0) / n;
    for (double& width : natural)
        width += share;
    return natural;
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    // Once a row width is set the strip's own width has no part in the fit, but barWidths still
    // fills the actual width and must run again.
    if (m_rowWidth <= 0)
        m_titlesFit = titlesFit();
    m_widths = m_style == Style::bar && !iconOnly() ? barWidths() : std::vector<double>();
    QWidget::resizeEvent(event);
}

QRectF TabStrip::entryRect(std::size_t index) const {
    const auto position = static_cast<double>(index);
    if (m_style == Style::sidebar) {
        const double extent = entryExtent();
        return {0, position * (extent + kSidebarSpacing), static_cast<double>(width()), extent};
    }
    const double height = Metrics::scaled(kBarEntryHeight);
    const double top = (this->height() - height) / 2;
    // Covers icon-only entries, where m_widths is empty, and keeps widths made for another number
    // of entries from being indexed. At scale 1, entry 2 starts at 2 * (44 + 7) = 102.
    if (m_widths.size() != m_entries.size()) {
        const double extent = entryExtent();
        return {position * (extent + 1 + 2 * kBarSpacing), top, extent, height};
    }
    // Adds up the entries before this one with their gaps: after widths of 79 and 99 the third
    // starts at 79 + 7 + 99 + 7 = 192.
    double left = 0;
    for (std::size_t before = 0; before < index; ++before)
        left += m_widths[before] + 1 + 2 * kBarSpacing;
    return {left, top, m_widths[index], height};
}

// The zone that moves a dragged tab to the end. In a labelled bar it closes the row exactly: a
// last entry ending at 281 in a width of 300 puts it at 284 to 300.
QRectF TabStrip::tailRect() const {
    if (m_style == Style::sidebar) {
        const double top = static_cast<double>(m_entries.size()) * (entryExtent() + kSidebarSpacing);
        return {0, top, static_cast<double>(width()), kSidebarTailHeight};
    }
    const double height = Metrics::scaled(kBarEntryHeight);
    const double left = m_entries.empty() ? 0 : entryRect(m_entries.size() - 1).right() + kBarSpacing;
    return {left, (this->height() - height) / 2, kBarTailWidth, height};
}

// Hides the line on both sides of the selected entry: with entry 2 of five selected, the lines
// before 1 and 4 remain.
bool TabStrip::separatorVisible(std::size_t index) const {
    if (m_style != Style::bar || index == 0 || index >= m_entries.size())
        return false;
    return !m_entries[index].selected && !m_entries[index - 1].selected;
}

// Gaps between entries belong to none, so a press there gives nullopt.
std::optional<std::size_t> TabStrip::entryAt(QPointF point) const {
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        if (entryRect(index).contains(point))
            return index;
    return std::nullopt;
}

bool TabStrip::activateShortcut(int index) {
    if (!isVisible() || index < 0 || index >= TabPresenter::kShortcutCount)
        return false;
    // The index counts along the current entries, so a pending reload has to run before the bounds
    // check.
    if (m_stale)
        reload();
    if (static_cast<std::size_t>(index) >= m_entries.size())
        return false;
    m_facets.navigation.select(m_entries[static_cast<std::size_t>(index)].tab);
    return true;
}

// The tab bar reports its icon-only width even while titles show. Long titles therefore never
// widen the hint, and the row can shrink until icons replace them. At scale 1, four entries need 4
// * 44 + 3 * 7 + 3 + 16 = 216.
QSize TabStrip::sizeHint() const {
    const auto count = static_cast<double>(m_entries.size());
    if (m_style == Style::sidebar) {
        const double height =
            count * (Metrics::scaled(kSidebarEntryHeight) + kSidebarSpacing) + kSidebarTailHeight;
        return {static_cast<int>(Metrics::scaled(150)), static_cast<int>(std::ceil(height))};
    }
    const double entry = Metrics::scaled(kBarEntryWidth);
    // Without entries the general formula would count minus one gap, so the tail stands alone.
    const double width =
        count == 0 ? kBarTailWidth
                   : count * entry + (count - 1) * (1 + 2 * kBarSpacing) + kBarSpacing + kBarTailWidth;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(Metrics::scaled(kBarEntryHeight))};
}

QSize TabStrip::minimumSizeHint() const {
    // The sidebar accepts any width its column gives, but keeps its full height, so a scroll area
    // around it scrolls instead of squeezing entries.
    return m_style == Style::bar ? sizeHint() : QSize(1, sizeHint().height());
}

bool TabStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto index = entryAt(help->pos())) {
            // Given the entry's rectangle, Qt hides the tip when the pointer leaves that entry,
            // though the widget is the same.
            QToolTip::showText(help->globalPos(), ViewText::plainToolTip(m_entries[*index].toolTip), this,
                               entryRect(*index).toAlignedRect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const QRectF rect = entryRect(index);
        if (separatorVisible(index)) {
            // The line sits in the middle of the gap of 7 before the entry, from 4 to 3 left of
            // its edge, which leaves 3 free on each side.
            const QRectF line(rect.left() - kBarSpacing - 1, rect.center().y() - kSeparatorHeight / 2, 1,
                              kSeparatorHeight);
            painter.fillRect(line, ViewColors::resolve(this, Palette::stroke()));
        }
        // Saved and restored for each entry, so the dragged one's opacity and the fonts and pens
        // set in paintEntry do not carry over.
        painter.save();
        if (m_dragged && *m_dragged == m_entries[index].tab)
            painter.setOpacity(kDraggedOpacity);
        paintEntry(painter, m_entries[index], rect);
        painter.restore();
    }
    // Painted after the loop so that no entry covers the ring.
    if (const auto entry = keyboardEntry(); entry && KeyboardFocus::shows(this))
        KeyboardFocus::paintRing(painter, this, entryRect(*entry),
                                 m_style == Style::bar ? kBarRadius : kSidebarRadius);
}

std::optional<std::size_t> TabStrip::keyboardEntry() const {
    if (!hasFocus() || m_entries.empty())
        return std::nullopt;
    // The list may have become shorter since the position was stored: 4 with three entries left
    // reads as 2.
    return std::min(m_keyboardEntry, m_entries.size() - 1);
}

void TabStrip::focusInEvent(QFocusEvent* event) {
    // With no entry selected, the keyboard returns to the position it had before.
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        if (m_entries[index].selected)
            m_keyboardEntry = index;
    QWidget::focusInEvent(event);
    showKeyboardEntry();
    // Qt announces the strip itself once this event is handled; the entry the keyboard is on is
    // announced after it, so the entry is what a screen reader lands on.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const auto entry = keyboardEntry())
                PaintedItems::announceFocus(this, static_cast<int>(*entry));
        },
        Qt::QueuedConnection);
}

void TabStrip::keyPressEvent(QKeyEvent* event) {
    const auto entry = keyboardEntry();
    if (!entry) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // Left and Up both mean towards the start, in the row and in the column alike.
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if ((event->modifiers() & Qt::ControlModifier) && (back || forward)) {
        // Ctrl with an arrow moves the entry the keyboard is on one place, as a drag would.
        moveKeyboardEntry(forward);
        return;
    }
    // The arrows stop at the ends, as a list's do.
    if (const auto to = RovingTabStop::step(entry, m_entries.size(), key, false)) {
        m_keyboardEntry = *to;
    } else if (ReturnKey::is(key) || key == Qt::Key_Space) {
        m_facets.navigation.select(m_entries[*entry].tab);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    // Compared with the entry before the key, so Return or Space on the same entry does not
    // announce the focus again.
    if (const auto moved = keyboardEntry(); moved && *moved != *entry)
        PaintedItems::announceFocus(this, static_cast<int>(*moved));
    showKeyboardEntry();
    update();
}

void TabStrip::showKeyboardEntry() {
    const auto entry = keyboardEntry();
    if (!entry)
        return;
    // The sidebar's list scrolls within its column: the entry the keyboard is on shows whole.
    for (QWidget* above = parentWidget(); above != nullptr && !above->isWindow();
         above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        // Passes over scroll areas that hold the strip somewhere other than in their scrolled
        // content, since scrolling those would not move it.
        if (area == nullptr || area->widget() == nullptr ||
            (area->widget() != this && !area->widget()->isAncestorOf(this)))
            continue;
        const QRect rect = entryRect(*entry).toAlignedRect();
        const QPoint centre = mapTo(area->widget(), rect.center());
        // The margins reach from the centre past both edges: an entry 27 high gets 27 / 2 + 1 = 14
        // above and below.
        area->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
        return;
    }
}

void TabStrip::moveKeyboardEntry(bool forward) {
    const auto entry = keyboardEntry();
    if (!entry)
        return;
    if (forward ? *entry + 1 >= m_entries.size() : *entry == 0)
        return;
    const std::size_t target = forward ? *entry + 1 : *entry - 1;
    // A copy, because moveTab can lead to a reload that replaces m_entries.
    const Tab moved = m_entries[*entry].tab;
    // The keyboard stays on the moved entry at its new place.
    m_keyboardEntry = target;
    m_facets.navigation.moveTab(moved, m_entries[target].tab);
    // Skipped when a reload during moveTab has already put the tab in place. Otherwise it runs
    // here, so the announcement below names the moved entry and not its neighbour.
    if (m_stale || !(m_entries[target].tab == moved))
        reload();
    PaintedItems::announceFocus(this, static_cast<int>(target));
    update();
}

void TabStrip::paintEntry(QPainter& painter, const TabEntry& entry, const QRectF& rect) const {
    using namespace tab_strip_detail;
    const bool bar = m_style == Style::bar;
    const bool withTitle = !iconOnly();
    if (entry.selected) {
        QPainterPath shape;
        const double radius = bar ? kBarRadius : kSidebarRadius;
        shape.addRoundedRect(rect, radius, radius);
        painter.fillPath(shape, ViewColors::resolve(this, Palette::accent(), 0.12));
    }
    const QColor foreground =
        ViewColors::resolve(this, entry.selected ? Palette::accent() : Palette::secondary());

    // The pieces: icon, title, badge (the narrow sidebar shows the icon alone).
    const double iconSize =
        entry.brand ? (bar ? kBarBrandSize : kSidebarBrandSize) : Metrics::fontSize(bar ? 11 : 12) + 2;
    const double iconWidth = bar ? iconSize : kSidebarIconFrame;
    const QFont titleFont = ViewFonts::system(
        bar ? 11 : 12, entry.selected ? QFont::DemiBold : (bar ? QFont::Medium : QFont::Normal));
    const QFont badgeFont = ViewFonts::system(9, QFont::Bold);
    // An icon-only tab bar keeps its badges; a narrow sidebar drops them.
    const bool showBadge = entry.badge && (bar || withTitle);
    const double spacing = bar ? kBarContentSpacing : kSidebarContentSpacing;
    const QString badgeText = showBadge ? QString::fromStdString(entry.badge->text) : QString();
    const double badgeWidth = showBadge ? QFontMetricsF(badgeFont).horizontalAdvance(badgeText) : 0;

    const double inset = bar ? kBarInset : Metrics::scaled(kSidebarPadding);
    const double room = rect.width() - 2 * inset;
    double titleWidth = 0;
    QString title;
    if (withTitle) {
        // A sidebar entry 150 wide at scale 1 has 150 - 16 = 134 of room. Icon and spacing leave
        // 110, and a badge 10 wide leaves 92 for the title.
        const double left = room - iconWidth - spacing - (showBadge ? spacing + badgeWidth : 0);
        title = QFontMetricsF(titleFont).elidedText(entry.title, Qt::ElideRight, std::max(left, 0.0));
        titleWidth = QFontMetricsF(titleFont).horizontalAdvance(title);
    }

    double x = rect.left() + inset;
    if (bar) {
        // The bar centres its content in the entry.
        double total = iconWidth;
        if (withTitle)
            total += spacing + titleWidth;
        if (showBadge)
            total += spacing + badgeWidth;
        x = rect.center().x() - total / 2;
    } else if (!withTitle) {
        x = rect.center().x() - iconWidth / 2;
    }

    const QRectF iconFrame(x, rect.center().y() - iconSize / 2, iconWidth, iconSize);
    if (entry.brand) {
        // The sidebar's icon frame is wider than the brand icon, so a centred square keeps the
        // icon from being stretched.
        const QRectF square(iconFrame.center().x() - iconSize / 2, iconFrame.top(), iconSize, iconSize);
        BrandIcon::paint(painter, square, *entry.brand, true, this);
    } else {
        Symbols::paint(painter, iconFrame, entry.symbol, Metrics::fontSize(bar ? 11 : 12), foreground);
    }
    x += iconWidth;

    if (withTitle) {
        x += spacing;
        painter.setFont(titleFont);
        painter.setPen(foreground);
        // Plain text: titles are never read as markup.
        painter.drawText(QRectF(x, rect.top(), titleWidth + 1, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, title);
        x += titleWidth;
    }
    if (showBadge) {
        // Sidebar badges line up at the right edge whatever the title's length; in the tab bar the
        // badge follows the title or icon.
        const double badgeLeft = bar ? x + spacing : rect.right() - inset - badgeWidth;
        painter.setFont(badgeFont);
        painter.setPen(ViewColors::resolve(this, badgeColor(entry.badge->tone)));
        painter.drawText(QRectF(badgeLeft, rect.top(), badgeWidth + 1, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, badgeText);
    }
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const auto index = entryAt(event->position());
    // Holds the tab, not its index, so a reload before the release cannot make the press mean
    // another entry. A press in a gap clears it.
    m_pressed = index ? std::optional<Tab>(m_entries[*index].tab) : std::nullopt;
    m_pressPoint = event->position().toPoint();
    event->accept();
}

QRectF TabStrip::dropSlot(std::size_t index) const {
    const QRectF target = entryRect(index);
    const auto dragged = std::find_if(m_entries.begin(), m_entries.end(), [this](const TabEntry& entry) {
        return m_dragged && entry.tab == *m_dragged;
    });
    // With no drag under way, or the dragged tab missing from the entries, the slot is simply the
    // target's rectangle.
    if (dragged == m_entries.end())
        return target;
    const QRectF own = entryRect(static_cast<std::size_t>(dragged - m_entries.begin()));
    if (m_style == Style::sidebar || own.width() == target.width())
        return target;
    // Labelled entries keep their own widths: moved towards the end the dragged entry ends where
    // the target ends, towards the start it begins where the target begins.
    const bool towardsEnd = static_cast<std::size_t>(dragged - m_entries.begin()) < index;
    // Dragging a 60 wide entry from 0 over a neighbour at 67 to 167 gives a slot of 107 to 167,
    // just where it lands once the neighbour has moved to 0. From 67 to 107 the pointer changes
    // nothing.
    const double left = towardsEnd ? target.right() - own.width() : target.left();
    return {left, target.top(), own.width(), target.height()};
}

void TabStrip::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    if (!(event->buttons() & Qt::LeftButton)) {
        // The release never arrived (the panel closed under the drag): without the button held
        // nothing is pressed and nothing is dragged, so hovering reorders nothing.
        m_pressed.reset();
        if (m_dragged)
            endDrag();
    }
    // A press becomes a drag once the pointer has gone the platform's drag distance, so a slightly
    // shaky click still selects.
    if (m_pressed && !m_dragged && (event->buttons() & Qt::LeftButton) &&
        (point.toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragged = m_pressed;
        update();
    }
    if (m_dragged) {
        // The order changes while the pointer moves over the entries, before anything is dropped.
        const Tab dragged = *m_dragged;
        if (const auto index = entryAt(point)) {
            // Only once the pointer is where the dragged entry would land: over a wider neighbour
            // a move would otherwise put the pointer back over the neighbour and swap them back.
            if (!(m_entries[*index].tab == dragged) && dropSlot(*index).contains(point))
                m_facets.navigation.moveTab(dragged, m_entries[*index].tab);
        } else if (tailRect().contains(point)) {
            // Once it is last in the stored order, resting on the zone writes nothing more.
            const auto& order = m_facets.settings.sectionOrder();
            // The empty check guards back(): an empty stored order has no last identifier to
            // compare, so the move goes through.
            if (order.empty() || order.back() != dragged.id())
                m_facets.navigation.moveTabToEnd(dragged);
        }
    }
    updateCursor(point);
    QWidget::mouseMoveEvent(event);
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Copied and cleared before anything is selected, so no press is left over when select makes
    // the model publish changes.
    const std::optional<Tab> pressed = m_pressed;
    m_pressed.reset();
    if (m_dragged) {
        // A drop on an entry, on the trailing zone or anywhere else only ends the dimming.
        endDrag();
    } else if (pressed) {
        const auto index = entryAt(event->position());
        // Selects if the button comes up on the tab it went down on; sliding off an entry first
        // cancels the click.
        if (index && m_entries[*index].tab == *pressed)
            m_facets.navigation.select(*pressed);
    }
    updateCursor(event->position());
    event->accept();
}

void TabStrip::leaveEvent(QEvent* event) {
    // During a drag the closed hand stays while the pointer is outside the strip.
    if (!m_dragged)
        unsetCursor();
    QWidget::leaveEvent(event);
}

void TabStrip::updateCursor(QPointF point) {
    if (m_dragged)
        setCursor(Qt::ClosedHandCursor);
    else if (entryAt(point))
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

// Leaves the order alone, since each move was passed to the model as it happened. Callers clear
// m_pressed first: if it stayed set, the next move with the button held could start the drag
// again.
void TabStrip::endDrag() {
    m_dragged.reset();
    update();
}

} // namespace quillbrook
