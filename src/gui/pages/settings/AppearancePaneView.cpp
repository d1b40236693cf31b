/*
 * Draws the accent swatches and lays out the Appearance and Layout panes as groups of titled rows
 * with pickers and switches. Controls report a choice through the view's callbacks, which the
 * pane's creator assigns after construction, and do not store it themselves. What a pane shows
 * comes in through render, so a new choice is marked once the owner has stored it and rendered
 * again. The accent buttons are built in the order of Accent::allCases(), and both rendering and
 * keyboard choice rely on that order.
 */
#include "gui/pages/settings/AppearancePaneView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AdaptiveColumns.h"
#include "gui/design/ChoiceSet.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/pages/settings/SettingsControls.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillbrook {

namespace appearance_pane_view_detail {

// Takes a pointer to the callback, not a copy, because the callback is still empty when the view's
// constructor runs. It is looked up at each choice, so a later assignment takes effect, and a
// choice made while it is empty is ignored. The pointed-to member must stay in place as long as
// the picker can fire.
SegmentedPicker* makePicker(const QString& title, std::function<void(const std::string&)>* intent) {
    auto* picker = new SegmentedPicker(title);
    picker->onChoose = [intent](const std::string& value) {
        if (*intent)
            (*intent)(value);
    };
    return picker;
}

} // namespace appearance_pane_view_detail

// ---- accent swatch ----

AccentSwatch::AccentSwatch(AccentChoice choice, QWidget* parent) : QAbstractButton(parent), m_choice(choice) {
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    KeyboardRing::follow();
    // One of the set of accents: a radio button to screen readers, checked while chosen.
    AccessibleControl::mark(this, QAccessible::RadioButton, {});
}

// The mark is kept for paintEvent, which reads nothing else about the choice, hence the update()
// at the end. The title is set again each time along with it.
void AccentSwatch::render(const AppearancePanePresenter::Swatch& swatch) {
    m_marked = swatch.selected;
    const QString title = ViewText::of(swatch.title);
    setToolTip(ViewText::plainToolTip(title));
    setAccessibleName(title);
    AccessibleControl::setChosen(this, swatch.selected);
    update();
}

// Clicks count inside a circle of radius 12, not in the whole square widget. That is the outer
// edge of the chosen ring: disc radius 9, plus 2 for the gap, plus half of the 2-wide pen.
bool AccentSwatch::hitButton(const QPoint& pos) const {
    const QPointF centre = QRectF(rect()).center();
    const QPointF offset = QPointF(pos) - centre;
    // Squares are compared, which saves a root: 8 across and 8 down gives 128, within 144, and
    // hits; 9 and 9 gives 162 and misses.
    return offset.x() * offset.x() + offset.y() * offset.y() <= 12.0 * 12.0;
}

void AccentSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Set out from the centre, so the 18-wide disc stays in the middle whatever the widget's size.
    const QRectF swatch(centre - QPointF(9, 9), QSizeF(18, 18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ViewColors::resolve(this, Accent::color(m_choice)));
    painter.drawEllipse(swatch);
    // Outside the chosen ring, so the keyboard shows on the chosen swatch as on any other.
    if (KeyboardFocus::shows(this))
        KeyboardFocus::paintRing(painter, this, QRectF(rect()).adjusted(-0.5, -0.5, 0.5, 0.5), kSize / 2.0);
    // What follows belongs to the chosen swatch alone; the keyboard ring above has to come before
    // this return.
    if (!m_marked)
        return;
    // Without clearing the brush, the ring's ellipse would be filled and cover the disc.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ViewColors::resolve(this, Palette::primary()), 2));
    painter.drawEllipse(swatch.adjusted(-2, -2, 2, 2));
    // Black at 70% opacity on each accent, in light and dark themes alike, unlike the ring, whose
    // colour is resolved for this widget.
    Symbols::paint(painter, swatch, "checkmark", Metrics::fontSize(8), QColor::fromRgbF(0, 0, 0, 0.7f));
}

// ---- appearance ----

AppearancePaneView::AppearancePaneView(QWidget* parent) : QWidget(parent) {
    using namespace appearance_pane_view_detail;
    // The callbacks are still empty here, so the controls get their addresses;
    // createAppearancePane fills them in once the constructor has returned.
    m_theme = makePicker(QStringLiteral("Theme"), &onTheme);
    m_language = makePicker(QStringLiteral("Language"), &onLanguage);
    m_tabLabels = settingsSwitch(QStringLiteral("Tab names"), &onTabLabels);

    auto* swatches = new QWidget;
    auto* swatchRow = new QHBoxLayout(swatches);
    // 10 between the swatches, whose widgets reach 5 beyond them.
    swatchRow->setContentsMargins(0, 0, 3 - 2, 0);
    swatchRow->setSpacing(10 - 10);
    // One button per accent, in the order the presenter lists them; render matches the two by
    // position. Each button is made without a parent and gets one when added to the row.
    for (const AccentChoice choice : Accent::allCases()) {
        auto* swatch = new AccentSwatch(choice);
        // The accent is captured by value, so each button reports its own. The button does not
        // mark itself: the mark moves when render next runs.
        connect(swatch, &QAbstractButton::clicked, this, [this, choice] {
            if (onAccent)
                onAccent(Accent::rawValue(choice));
        });
        swatchRow->addWidget(swatch);
        m_swatches.push_back(swatch);
    }
    // One Tab stop for the set, walked with the arrows.
    m_accents = new ChoiceSet(swatches, QStringLiteral("Accent"), [this](std::size_t index) {
        // The set reports a position, which names an accent only because the swatches were added
        // in allCases() order. An index past the end is dropped, and the choice goes to the same
        // callback as a click.
        if (onAccent && index < Accent::allCases().size())
            onAccent(Accent::rawValue(Accent::allCases()[index]));
    });
    // Copied into a new vector because a vector of swatch pointers does not convert to one of
    // widget pointers.
    m_accents->setChoices(std::vector<QWidget*>(m_swatches.begin(), m_swatches.end()));

    // Read once, while building: the rows keep this arrangement for as long as the view lives.
    const bool compact = Metrics::isCompact();
    auto* group = new SettingsGroup(QStringLiteral("Appearance"), "circle.lefthalf.filled");
    group->addRow(new SettingsRow(QStringLiteral("Theme"),
                                  {.detail = QStringLiteral("System follows your desktop."),
                                   .tile = tile("circle.lefthalf.filled", 0.35f, 0.38f, 0.45f),
                                   .stacked = compact},
                                  m_theme));
    group->addRow(
        new SettingsRow(QStringLiteral("Accent"),
                        {.detail = QStringLiteral("Used for the current tab, actions and live indicators."),
                         .tile = tile("paintpalette.fill", 0.9f, 0.35f, 0.55f),
                         .stacked = compact},
                        swatches));
    group->addRow(new SettingsRow(QStringLiteral("Language"),
                                  {.detail = QStringLiteral("Applies to the whole panel and the tray menu."),
                                   .tile = tile("globe", 0.25f, 0.55f, 0.95f),
                                   .stacked = compact},
                                  m_language));
    // The switch row leaves stacked at its default, at the compact size too.
    group->addRow(new SettingsRow(
        QStringLiteral("Tab names"),
        {.detail = QStringLiteral("Off shows only the icon of each tab. Names stay in the tooltip."),
         .tile = tile("textformat", 0.55f, 0.4f, 0.9f)},
        m_tabLabels));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(group);
    // The stretch takes the spare height, so the group keeps to the top of a tall page.
    column->addStretch(1);
}

void AppearancePaneView::render(const View& view) {
    m_theme->render(view.themes);
    m_language->render(view.languages);
    // Stays null when the stored accent matches no swatch, and setChosen is then told that none is
    // chosen.
    const QWidget* chosen = nullptr;
    // Stops at the shorter of the two lists; a swatch without a counterpart would keep what it
    // last showed.
    for (std::size_t i = 0; i < m_swatches.size() && i < view.accents.size(); ++i) {
        m_swatches[i]->render(view.accents[i]);
        if (view.accents[i].selected)
            chosen = m_swatches[i];
    }
    m_accents->setChosen(chosen);
    showSwitch(m_tabLabels, view.showTabLabels);
}

// ---- layout ----

LayoutPaneView::LayoutPaneView(QWidget* parent) : QWidget(parent) {
    using namespace appearance_pane_view_detail;
    // As in the appearance pane, the controls hold the addresses of callbacks that
    // createLayoutPane assigns afterwards.
    m_navigation = makePicker(QStringLiteral("Navigation"), &onNavigation);
    m_panelSize = makePicker(QStringLiteral("Panel size"), &onPanelSize);
    m_compactStyle = makePicker(QStringLiteral("Collapsed bar shows"), &onCompactStyle);
    m_mascot = settingsSwitch(QStringLiteral("Mascot on the bar"), &onMascot);
    m_deploy = settingsSwitch(QStringLiteral("Production deploy row"), &onDeployCard);
    m_focus = settingsSwitch(QStringLiteral("Focus card"), &onFocusCard);
    m_notes = settingsSwitch(QStringLiteral("Scratchpad card"), &onNotesCard);

    // Only the navigation row depends on this; the two pickers after it are stacked at any size.
    const bool compact = Metrics::isCompact();
    auto* panel = new SettingsGroup(QStringLiteral("Panel"), "macwindow");
    panel->addRow(new SettingsRow(QStringLiteral("Navigation"),
                                  {.tile = tile("dock.rectangle", 0.45f, 0.4f, 0.9f), .stacked = compact},
                                  m_navigation));
    // Its three segments leave the title too little room beside them (three lines in Spanish):
    // below the title, as the collapsed bar's choice.
    panel->addRow(new SettingsRow(
        QStringLiteral("Panel size"),
        {.tile = tile("rectangle.expand.vertical", 0.2f, 0.65f, 0.7f), .stacked = true}, m_panelSize));
    panel->addRow(
        new SettingsRow(QStringLiteral("Collapsed bar shows"),
                        {.detail = QStringLiteral("A running focus timer always takes over. The dot stays "
                                                  "red for failures and amber for warnings."),
                         .tile = tile("capsule.fill", 0.2f, 0.22f, 0.26f),
                         .stacked = true},
                        m_compactStyle));
    panel->addRow(
        new SettingsRow(QStringLiteral("Mascot on the bar"),
                        {.detail = QStringLiteral("Floats on the bar, follows the pointer and waves when "
                                                  "a deployment or CI run changes."),
                         .tile = tile("face.smiling.fill", 0.55f, 0.8f, 0.3f)},
                        m_mascot));

    auto* cards = new SettingsGroup(QStringLiteral("Overview cards"), "square.grid.2x2");
    cards->addRow(new SettingsRow(QStringLiteral("Production deploy row"),
                                  {.tile = tile("shippingbox.fill", 0.2f, 0.22f, 0.26f)}, m_deploy));
    cards->addRow(
        new SettingsRow(QStringLiteral("Focus card"), {.tile = tile("timer", 0.2f, 0.65f, 0.7f)}, m_focus));
    cards->addRow(new SettingsRow(QStringLiteral("Scratchpad card"),
                                  {.tile = tile("note.text", 0.9f, 0.7f, 0.2f)}, m_notes));

    // The two groups go in as separate columns, panel first; the outer layout only adds the
    // stretch below them.
    auto* columns = new AdaptiveColumns;
    columns->addColumn(panel);
    columns->addColumn(cards);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(columns);
    column->addStretch(1);
}

// Sets all seven controls on each call, even if a single setting changed, so the caller has to
// pass a complete View and not just the difference.
void LayoutPaneView::render(const View& view) {
    m_navigation->render(view.navigation);
    m_panelSize->render(view.panelSizes);
    m_compactStyle->render(view.compactStyles);
    showSwitch(m_mascot, view.mascotEnabled);
    showSwitch(m_deploy, view.showDeployCard);
    showSwitch(m_focus, view.showFocusCard);
    showSwitch(m_notes, view.showNotesCard);
}

} // namespace quillbrook
