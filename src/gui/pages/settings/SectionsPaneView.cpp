/*
 * Shows a presenter's view as two groups of rows, tabs and tools, and passes switch changes on
 * through callbacks. Data enters through `render`, which compares the identities it is given with
 * those of the last build, makes a group's rows again only when they differ, and then writes the
 * current switch states. Those writes are made with signals blocked, so they are not reported back
 * as choices. The lookup maps hold plain pointers to widgets inside the two holders, so rows and
 * maps have to be replaced together.
 */
#include "gui/pages/settings/SectionsPaneView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/Footnote.h"
#include "gui/design/RowDivider.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/settings/SettingsControls.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

namespace quillbrook {

// Builds only the fixed frame: groups, footnotes, reset button and two empty holders. The rows
// come with the first `render`.
SectionsPaneView::SectionsPaneView(QWidget* parent)
    : QWidget(parent), m_reset(new QPushButton(ViewText::localized(QStringLiteral("Reset order")))),
      m_tabsHolder(new QWidget), m_toolsHolder(new QWidget) {
    m_reset->setFlat(true);
    m_reset->setFont(ViewFonts::system(Metrics::fontSize(11), QFont::Medium));
    m_reset->setToolTip(ViewText::plainToolTip(
        ViewText::localized(QStringLiteral("Put the tabs back in their original order"))));
    m_reset->hide();
    // The callback is looked up at the click, so it may be assigned after construction or left
    // empty.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (onResetOrder)
            onResetOrder();
    });

    auto* sections = new SettingsGroup(QStringLiteral("Sections"), "square.grid.2x2", std::nullopt, m_reset);
    // Constructed on the holder, the layout installs itself there; `emptied` later counts on
    // finding exactly this kind of layout.
    new QVBoxLayout(m_tabsHolder);
    m_tabsHolder->layout()->setContentsMargins(0, 0, 0, 0);
    sections->addRow(m_tabsHolder);
    sections->addWidget(new Footnote(QStringLiteral(
        "Drag a tab in the panel to reorder it, or move the tab the keyboard is on with Ctrl and an arrow "
        "key. Hidden sections keep their data and connections. Ctrl+1–9 "
        "follows "
        "the visible order. Category tabs appear when a tool in that category is connected.")));

    auto* tools = new SettingsGroup(QStringLiteral("Tool tabs"), "rectangle.split.3x1");
    new QVBoxLayout(m_toolsHolder);
    m_toolsHolder->layout()->setContentsMargins(0, 0, 0, 0);
    tools->addRow(m_toolsHolder);
    tools->addWidget(new Footnote(QStringLiteral(
        "Tools of the same category share a tab with a switcher on top. Turn one on here and it gets a tab "
        "of its "
        "own, next to the category it came from; it can be hidden and reordered like any other.")));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(sections);
    column->addWidget(tools);
    // The stretch takes up spare height, so the groups stay at the top of the pane.
    column->addStretch(1);
}

// An id that was not in the last build gives null too. The pointer holds only until the tab rows
// are next rebuilt.
Switch* SectionsPaneView::tabSwitch(const std::string& id) const {
    const auto it = m_tabSwitches.find(id);
    return it == m_tabSwitches.end() ? nullptr : it->second;
}

Switch* SectionsPaneView::toolSwitch(IntegrationKind kind) const {
    const auto it = m_toolSwitches.find(kind);
    return it == m_toolSwitches.end() ? nullptr : it->second;
}

SettingsRow* SectionsPaneView::tabRow(const std::string& id) const {
    const auto it = m_tabRows.find(id);
    return it == m_tabRows.end() ? nullptr : it->second;
}

SettingsRow* SectionsPaneView::toolRow(IntegrationKind kind) const {
    const auto it = m_toolRows.find(kind);
    return it == m_toolRows.end() ? nullptr : it->second;
}

namespace sections_pane_view_detail {

// Empties a holder's column of rows.
QVBoxLayout* emptied(QWidget* holder) {
    // The cast is unchecked: a holder passed here must carry a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(holder->layout());
    // `takeAt` hands the item over without deleting it or its widget, so both are deleted here.
    // This happens at once, so pointers the caller's maps hold to these rows are dangling on
    // return and must be cleared before any lookup.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->setSpacing(0);
    return layout;
}

} // namespace sections_pane_view_detail

void SectionsPaneView::rebuildTabs(const SectionsPanePresenter::View& view) {
    // The rows come back in the new order: the keyboard stays on the switch of the section it
    // was on, instead of going with the old row.
    std::optional<std::string> focusedID;
    for (const auto& [id, toggle] : m_tabSwitches)
        if (toggle->hasFocus())
            focusedID = id;
    // Asked, like the focused id above, while the old switches still exist: deleting them takes
    // the focus away.
    const bool fromKeyboard = KeyboardRing::focusFromKeyboard();
    QVBoxLayout* column = sections_pane_view_detail::emptied(m_tabsHolder);
    m_tabRows.clear();
    m_tabSwitches.clear();
    m_tabs.clear();
    m_tabIDs.clear();
    for (const auto& entry : view.tabs) {
        QWidget* control = nullptr;
        if (entry.canHide) {
            auto* toggle = new Switch(kitText(entry.title));
            // The id is copied because `entry` belongs to the view passed in, which need not
            // outlive this call. Its tab is entered in `m_tabs` further down in the same pass, so
            // `at` finds it once the user can press the switch.
            connect(toggle, &QAbstractButton::toggled, this, [this, id = entry.id](bool on) {
                if (onTabVisible)
                    onTabVisible(m_tabs.at(id), on);
            });
            m_tabSwitches[entry.id] = toggle;
            control = toggle;
        } else {
            control = new ThemedLabel(ViewText::localized(QStringLiteral("Always on")),
                                      ViewFonts::system(Metrics::fontSize(10)), Palette::secondary());
        }
        SettingsRow::Options options{.detail = kitText(entry.summary)};
        if (entry.brand)
            options.brand = entry.brand;
        else
            options.tile = SettingsRow::Tile{entry.symbol, entry.tint};
        // The ids recorded so far tell whether a row stands above, so three tabs get two dividers
        // and the first row none.
        if (!m_tabIDs.empty())
            column->addWidget(new RowDivider);
        auto* row = new SettingsRow(kitText(entry.title), options, control);
        column->addWidget(row);
        // Shown now rather than on the next pass of the event loop, so the keyboard can land here.
        if (m_tabsHolder->isVisible())
            row->show();
        m_tabRows[entry.id] = row;
        // `emplace` keeps an entry that is already there, so a changed tab is taken over only
        // because the map was cleared above.
        m_tabs.emplace(entry.id, entry.tab);
        m_tabIDs.push_back(entry.id);
    }
    // With the focus on b, going from a, b, c to b, a, c gives it to the new switch of b. If b is
    // gone, always on or not visible, no hand-off is made.
    if (focusedID)
        if (Switch* toggle = tabSwitch(*focusedID); toggle && toggle->isVisible())
            KeyboardHandOff::give(toggle, fromKeyboard ? KeyboardHandOff::Brought::byKey
                                                       : KeyboardHandOff::Brought::byPointer);
}

void SectionsPaneView::rebuildTools(const SectionsPanePresenter::View& view) {
    QVBoxLayout* column = sections_pane_view_detail::emptied(m_toolsHolder);
    m_toolRows.clear();
    m_toolSwitches.clear();
    m_toolKinds.clear();
    // The placeholder row is recorded in none of the maps, so `m_toolKinds` stays empty and a
    // later view without tools compares equal and keeps it.
    if (view.tools.empty()) {
        column->addWidget(new SettingsRow(
            QStringLiteral("No tools connected"),
            {.detail = QStringLiteral("Connect a tool in Settings → Integrations and it will appear here."),
             .tile = SettingsRow::Tile{"puzzlepiece.extension", Palette::secondary().light}},
            nullptr));
        return;
    }
    for (const auto& entry : view.tools) {
        auto* toggle = new Switch(kitText(entry.switchLabel));
        connect(toggle, &QAbstractButton::toggled, this, [this, kind = entry.kind](bool on) {
            if (onOwnTab)
                onOwnTab(kind, on);
        });
        if (!m_toolKinds.empty())
            column->addWidget(new RowDivider);
        // The detail starts empty; `render` writes the note there, so a changed note needs no new
        // rows.
        auto* row =
            new SettingsRow(kitText(entry.title), {.detail = QString(), .brand = entry.brand}, toggle);
        column->addWidget(row);
        m_toolRows[entry.kind] = row;
        m_toolSwitches[entry.kind] = toggle;
        m_toolKinds.push_back(entry.kind);
    }
}

void SectionsPaneView::render(const SectionsPanePresenter::View& view) {
    std::vector<std::string> ids;
    for (const auto& entry : view.tabs)
        ids.push_back(entry.id);
    // Order counts in this comparison: a, b against b, a makes the rows again. It comes before the
    // reset button is hidden, so the keyboard is offered a switch from the new rows.
    const bool tabRowsMade = !m_built || ids != m_tabIDs;
    if (tabRowsMade)
        rebuildTabs(view);
    // "Reset order" goes once pressed: the keyboard goes to the first switch it put back in place,
    // not through Qt's next control with the pane scrolled to it.
    KeyboardHandOff::setVisible(m_reset, view.showsResetOrder, FocusMemory::firstTabStopIn(m_tabsHolder));
    for (const auto& entry : view.tabs) {
        if (Switch* toggle = tabSwitch(entry.id)) {
            const QSignalBlocker quiet(toggle);
            toggle->setOn(entry.visible);
        }
    }

    std::vector<IntegrationKind> kinds;
    for (const auto& entry : view.tools)
        kinds.push_back(entry.kind);
    // `m_built` matters for a first view without tools: its empty list equals the initial
    // `m_toolKinds`, and the placeholder row would otherwise not be made.
    const bool toolRowsMade = !m_built || kinds != m_toolKinds;
    if (toolRowsMade)
        rebuildTools(view);
    for (const auto& entry : view.tools) {
        // The kinds now match the last build, so `at` finds a row and a switch for each entry.
        SettingsRow* row = m_toolRows.at(entry.kind);
        if (row->detail())
            row->detail()->setText(ViewText::of(entry.note));
        Switch* toggle = m_toolSwitches.at(entry.kind);
        const QSignalBlocker quiet(toggle);
        toggle->setOn(entry.on);
        toggle->setEnabled(entry.enabled);
    }
    m_built = true;
}

} // namespace quillbrook
