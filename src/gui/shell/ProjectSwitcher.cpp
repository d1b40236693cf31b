#include "gui/shell/ProjectSwitcher.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/design/keyboard/RovingTabStop.h"
#include "gui/shell/PanelHeaderPresenter.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillbrook {
namespace project_switcher_detail {

constexpr double kMonogramFont = 11;
constexpr double kNameFont = 12;
constexpr double kChevronFont = 8;
constexpr double kCornerRadius = 8;
constexpr double kMonogramRadius = 6;
constexpr double kMenuIconSize = 14;

} // namespace project_switcher_detail

ProjectSwitcher::ProjectSwitcher(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    KeyboardRing::follow();
    retranslate();
    connect(this, &QAbstractButton::clicked, this, &ProjectSwitcher::openMenu);
}

void ProjectSwitcher::retranslate() {
    // Named by the project it shows, so a screen reader says which one is active (also after
    // "New project" selected another).
    AccessibleName::set(this, m_name.isEmpty()
                                  ? ViewText::localized(QStringLiteral("Active project"))
                                  : ViewText::of(TextKey("Active project: %@", {m_name.toStdString()})));
    setToolTip(ViewText::plainToolTip(ViewText::localized(QStringLiteral("Switch project"))));
}

void ProjectSwitcher::setFace(const QString& name, bool sidebar, bool monogramOnly) {
    m_name = name;
    // Set on every render, so the fixed texts follow a change of language.
    retranslate();
    m_sidebar = sidebar;
    m_monogramOnly = monogramOnly;
    setFixedHeight(sidebar ? kSidebarHeight : kTabsHeight);
    // In the sidebar it takes the column's width, its name shortened where that is narrower.
    if (sidebar)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

void ProjectSwitcher::setEntries(std::vector<Entry> entries) {
    m_entries = std::move(entries);
}

QString ProjectSwitcher::monogram(const QString& name) {
    if (name.isEmpty())
        return {};
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString ProjectSwitcher::shownName(const QString& name, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    static const QRegularExpression copyNumber(QStringLiteral(" \\(\\d+\\)$"));
    const QRegularExpressionMatch match = copyNumber.match(name);
    if (!match.hasMatch())
        return metrics.elidedText(name, Qt::ElideRight, width);
    const QString number = match.captured(0);
    const QString stem = metrics.elidedText(name.left(match.capturedStart(0)), Qt::ElideRight,
                                            width - metrics.horizontalAdvance(number));
    // Where not even the number fits beside a letter, the end of the name goes as usual.
    if (stem.isEmpty())
        return metrics.elidedText(name, Qt::ElideRight, width);
    return stem + number;
}

QFont ProjectSwitcher::nameFont() const {
    return ViewFonts::system(project_switcher_detail::kNameFont, QFont::DemiBold);
}

QSize ProjectSwitcher::sizeHint() const {
    const int height = m_sidebar ? kSidebarHeight : kTabsHeight;
    int width = 2 * kPadding + kMonogramSide;
    if (!m_monogramOnly) {
        const double chevron = Metrics::fontSize(project_switcher_detail::kChevronFont);
        width += kSpacing + static_cast<int>(std::ceil(QFontMetricsF(nameFont()).horizontalAdvance(m_name))) +
                 kSpacing + static_cast<int>(std::ceil(chevron));
    }
    if (!m_sidebar)
        width = std::min(width, kMaxTabsWidth);
    return {width, height};
}

QSize ProjectSwitcher::minimumSizeHint() const {
    // The tab layout keeps the switcher at its ideal size; the sidebar stretches it.
    return m_sidebar ? QSize(2 * kPadding + kMonogramSide, kSidebarHeight) : sizeHint();
}

void ProjectSwitcher::paintEvent(QPaintEvent*) {
    using namespace project_switcher_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.setBrush(ViewColors::resolve(this, Palette::card(), 0.6));
    painter.drawRoundedRect(bounds, kCornerRadius, kCornerRadius);
    if (KeyboardFocus::shows(this))
        KeyboardFocus::paintRing(painter, this, QRectF(rect()), kCornerRadius);

    const QColor accent = ViewColors::resolve(this, Palette::accent());
    const QRectF square(kPadding, (height() - kMonogramSide) / 2.0, kMonogramSide, kMonogramSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ViewColors::withOpacity(accent, 0.15));
    painter.drawRoundedRect(square, kMonogramRadius, kMonogramRadius);
    painter.setPen(accent);
    painter.setFont(ViewFonts::system(kMonogramFont, QFont::Bold));
    painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, monogram(m_name));
    if (m_monogramOnly)
        return;

    const double chevron = Metrics::fontSize(kChevronFont);
    const QRectF chevronRect(width() - kPadding - chevron, 0, chevron, height());
    Symbols::paint(painter, chevronRect, "chevron.up.chevron.down", chevron,
                   ViewColors::resolve(this, Palette::secondary()));
    const double left = square.right() + kSpacing;
    const QRectF nameRect(left, 0, chevronRect.left() - kSpacing - left, height());
    painter.setPen(ViewColors::resolve(this, Palette::primary()));
    painter.setFont(nameFont());
    const QString shown = shownName(m_name, nameFont(), nameRect.width());
    painter.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

QMenu* ProjectSwitcher::buildMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    // The menu takes its owner's palette once polished (`PanelStyle`); its icons take the text
    // colour it is drawn with.
    menu->ensurePolished();
    const QColor iconColor = menu->palette().color(QPalette::WindowText);
    // The projects are one set with the selected one checked, which screen readers say; the tick
    // stays the icon.
    auto* projects = new QActionGroup(menu);
    projects->setExclusive(true);
    for (const Entry& entry : m_entries) {
        QAction* action =
            menu->addAction(Symbols::icon(entry.selected ? "checkmark" : "folder",
                                          project_switcher_detail::kMenuIconSize, iconColor),
                            QString::fromStdString(PanelHeaderPresenter::menuText(entry.name.toStdString())));
        action->setCheckable(true);
        action->setChecked(entry.selected);
        projects->addAction(action);
        const Uuid id = entry.id;
        connect(action, &QAction::triggered, menu, [this, id] {
            if (onSelect)
                onSelect(id);
        });
    }
    menu->addSeparator();
    connect(menu->addAction(ViewText::localized(QStringLiteral("New project"))), &QAction::triggered, menu,
            [this] {
                if (onNewProject)
                    onNewProject();
            });
    connect(menu->addAction(ViewText::localized(QStringLiteral("Project settings…"))), &QAction::triggered,
            menu, [this] {
                if (onProjectSettings)
                    onProjectSettings();
            });
    return menu;
}

bool ProjectSwitcher::eventFilter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (event->type() == QEvent::KeyPress && menu != nullptr) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The keys that close the menu: the events of its closing are held from the press on.
        if (ReturnKey::is(key) || key == Qt::Key_Escape)
            holdFocusEventsWhileClosing();
        // Home and End reach the menu's ends, as in every set of choices; the arrows stay the
        // menu's own, which go round as the sets' do.
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            QList<QAction*> entries = menu->actions();
            entries.removeIf([](const QAction* action) {
                return action->isSeparator() || !action->isEnabled() || !action->isVisible();
            });
            const qsizetype here = entries.indexOf(menu->activeAction());
            const std::optional<std::size_t> to = RovingTabStop::step(
                here < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(here)),
                static_cast<std::size_t>(entries.size()), key, true);
            if (to)
                menu->setActiveAction(entries.at(static_cast<qsizetype>(*to)));
            return true;
        }
    }
    return QAbstractButton::eventFilter(watched, event);
}

void ProjectSwitcher::holdFocusEventsWhileClosing() {
    // Closed, the menu gives the keyboard back to the switcher, heard once and named by the
    // project active then: a project chosen (or made) shows in the header on the next pass of the
    // event loop, so the hold ends on the pass after it.
    if (m_closingHeld || window()->focusWidget() != this || !window()->isActiveWindow())
        return;
    m_closingHeld = true;
    auto hold = std::make_shared<FocusEventHold>();
    hold->sendAtEnd();
    QMetaObject::invokeMethod(
        this,
        [this, hold]() mutable {
            m_closingHeld = false;
            FocusEventHold::endAfterQueued(std::move(hold));
        },
        Qt::QueuedConnection);
}

void ProjectSwitcher::openMenu() {
    if (m_staticPreview)
        return;
    const bool byKey = KeyboardRing::lastPressWasKey();
    QMenu* menu = buildMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToHide, this, &ProjectSwitcher::holdFocusEventsWhileClosing);
    menu->popup(mapToGlobal(QPoint(0, height())));
    // Opened with a key, the menu starts on the active project, which a screen reader then says.
    if (byKey) {
        const QList<QAction*> actions = menu->actions();
        const auto active = std::find_if(actions.begin(), actions.end(),
                                         [](const QAction* action) { return action->isChecked(); });
        if (active != actions.end())
            menu->setActiveAction(*active);
    }
}

} // namespace quillbrook
