/*
 * Creates the Behavior pane's widgets once, in the constructor, and afterwards updates them from
 * the values given to render. Edits leave through the public callbacks, which the owner assigns
 * after construction. Only the status lines and the media notice are created and deleted during
 * render. Both are first compared with what is on screen, so a render that changes nothing there
 * leaves their widgets in place.
 */
#include "gui/pages/settings/BehaviorPaneView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AdaptiveColumns.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/Footnote.h"
#include "gui/design/Notice.h"
#include "gui/design/RowDivider.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/settings/SettingsControls.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillbrook {

BehaviorPaneView::BehaviorPaneView(QWidget* updates, QWidget* parent) : QWidget(parent) {
    // Read once, so the stacking asked for in the delay and display rows is decided when the pane
    // is built.
    const bool compact = Metrics::isCompact();
    // The switch gets the callback's address because the callback is still empty here and is
    // assigned later. A copy taken now would stay empty.
    m_overlay = settingsSwitch(QStringLiteral("Show the compact bar"), &onOverlay);
    m_hover = settingsSwitch(QStringLiteral("Open when hovering over the bar"), &onOpenOnHover);
    m_delay = new SegmentedPicker(QStringLiteral("Hover delay"));
    m_delay->onChoose = [this](const std::string& value) {
        // The callback is looked up at the time of the choice. The test is needed because calling
        // an empty std::function throws.
        if (onHoverDelay)
            onHoverDelay(value);
    };
    m_display = new MenuPicker(QStringLiteral("Display for the bar"));
    m_display->onChoose = [this](const std::string& value) {
        if (onDisplay)
            onDisplay(value);
    };
    m_refresh =
        settingsSwitch(QStringLiteral("Refresh the selected project automatically"), &onAutomaticRefresh);
    m_media = settingsSwitch(QStringLiteral("Show what is playing and control it"), &onMedia);

    auto* notch = new SettingsGroup(QStringLiteral("Bar"), "cursorarrow");
    m_overlayRow = new SettingsRow(
        QStringLiteral("Show the compact bar"),
        {.detail = QString::fromUtf8(kOverlayDetail), .tile = tile("macwindow", 0.35f, 0.38f, 0.45f)},
        m_overlay);
    notch->addRow(m_overlayRow);
    notch->addRow(new SettingsRow(QStringLiteral("Open when hovering over the bar"),
                                  {.tile = tile("cursorarrow.motionlines", 0.2f, 0.65f, 0.7f)}, m_hover));
    // This row is kept in a member because render turns the whole row active or inactive, not just
    // its picker.
    m_delayRow =
        new SettingsRow(QStringLiteral("Hover delay"),
                        {.tile = tile("hourglass", 0.92f, 0.55f, 0.2f), .stacked = compact}, m_delay);
    notch->addRow(m_delayRow);
    auto* displayRow =
        new SettingsRow(QStringLiteral("Display"),
                        {.tile = tile("display", 0.25f, 0.55f, 0.95f), .stacked = compact}, m_display);
    // The row's title labels the picker for screen readers.
    displayRow->title()->setBuddy(m_display);
    notch->addRow(displayRow);
    notch->addWidget(new Footnote(
        QStringLiteral("Pin the panel to keep it open. Esc collapses; Ctrl+1–9 switches sections.")));

    auto* refresh = new SettingsGroup(QStringLiteral("Updates"), "arrow.clockwise");
    refresh->addRow(new SettingsRow(
        QStringLiteral("Refresh the selected project automatically"),
        {.detail = QStringLiteral(
             "About every minute while open, every five minutes while closed. Public GitHub without a token "
             "checks every three minutes while open. Pauses during sleep; provider limits and errors may "
             "delay "
             "checks."),
         .tile = tile("arrow.clockwise", 0.25f, 0.7f, 0.45f)},
        m_refresh));
    // The divider and the lines share one container, so hiding it removes both. The lines have an
    // inner widget with a layout of its own, which lets render empty that layout without touching
    // the divider.
    m_status = new QWidget;
    auto* statusColumn = new QVBoxLayout(m_status);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    statusColumn->setSpacing(0);
    statusColumn->addWidget(new RowDivider);
    auto* lines = new QWidget;
    m_statusLines = new QVBoxLayout(lines);
    m_statusLines->setContentsMargins(0, 8, 0, 8);
    m_statusLines->setSpacing(5);
    statusColumn->addWidget(lines);
    refresh->addWidget(m_status);
    // Until a render brings status lines, the block would show as a bare divider with empty
    // margins below it.
    m_status->hide();

    auto* columns = new AdaptiveColumns;
    columns->addColumn(notch);
    columns->addColumn(refresh);

    auto* media = new SettingsGroup(QStringLiteral("Media"), "music.note");
    // The settings row sits in a column of its own so that render can append the notice directly
    // beneath it, within the same group.
    auto* mediaBody = new QWidget;
    m_mediaColumn = new QVBoxLayout(mediaBody);
    m_mediaColumn->setContentsMargins(0, 0, 0, 0);
    m_mediaColumn->setSpacing(8);
    m_mediaColumn->addWidget(new SettingsRow(
        QStringLiteral("Show what is playing and control it"),
        {.detail = QStringLiteral(
             "Spotify and other media players of the desktop. A card in the Overview with the "
             "cover, progress, play, pause, skip and volume. A closed player is never launched."),
         .tile = tile("music.note", 0.9f, 0.35f, 0.55f)},
        m_media));
    media->addRow(mediaBody);

    // Installed on the pane itself, so the widgets added below become the pane's children and are
    // destroyed with it. That includes the update block when one is passed.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(Metrics::scaled(12)));
    column->addWidget(columns);
    column->addWidget(media);
    if (updates)
        column->addWidget(updates);
    // Takes up the spare height, so the groups stay together at the top of a tall pane.
    column->addStretch(1);
}

void BehaviorPaneView::render(const View& view) {
    // With the bar saved as off and no tray, the switch shows on and is locked. Once a tray is
    // reported, the next render unlocks it and shows the saved value again.
    showSwitch(m_overlay, view.overlayEnabled || view.barRequired);
    m_overlay->setEnabled(!view.barRequired);
    // Set on each render because the reason can change in both directions while the pane exists.
    m_overlayRow->detail()->setText(
        ViewText::localized(QString::fromUtf8(view.barRequired ? kBarRequiredDetail : kOverlayDetail)));
    showSwitch(m_hover, view.openOnHover);
    m_delay->render(view.rules.hoverDelays);
    setRowsActive(m_delayRow, view.rules.hoverDelayEnabled);
    m_display->render(view.rules.displays);
    showSwitch(m_refresh, view.automaticRefresh);
    showSwitch(m_media, view.mediaEnabled);

    // Brand and text both count in this comparison, so one changed status text rebuilds all the
    // lines. On a first render without lines both lists are empty and nothing is done.
    if (view.rules.statusLines != m_shownLines) {
        // takeAt passes ownership of the layout item to the caller, and deleting an item does not
        // delete its widget, so each needs its own delete. The row's icon and label go with it as
        // its children. The loop ends when the empty layout returns null.
        while (QLayoutItem* item = m_statusLines->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const auto& line : view.rules.statusLines) {
            auto* row = new QWidget;
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(6);
            layout->addWidget(new BrandIcon(line.brand, 12, true));
            auto* text =
                new ThemedLabel(ViewText::of(line.text), ViewFonts::system(10), Palette::secondary());
            text->setWordWrap(true);
            // The stretch gives the text the width left beside the icon, which is where it wraps.
            layout->addWidget(text, 1);
            m_statusLines->addWidget(row);
        }
        // Must follow the rebuild: this is what the next render compares against, and a stale list
        // would cause needless rebuilds or leave old lines standing.
        m_shownLines = view.rules.statusLines;
    }
    m_status->setVisible(!view.rules.statusLines.empty());

    // An absent notice becomes an empty string, so the two steps below treat absent and empty
    // alike.
    const QString message = view.rules.mediaNotice ? ViewText::of(*view.rules.mediaNotice) : QString();
    // With "A" on screen, an incoming "A" passes both steps untouched, "B" deletes the notice here
    // and creates another below, and an empty message only deletes.
    if (m_mediaNotice && (message.isEmpty() || m_mediaNotice->label()->text() != message)) {
        delete m_mediaNotice;
        // The null lets the next step create a replacement, and keeps mediaNotice() from returning
        // a deleted widget.
        m_mediaNotice = nullptr;
    }
    if (!message.isEmpty() && !m_mediaNotice) {
        // Notices look their text up; the controller's sentence is already in the user's language.
        m_mediaNotice = new Notice(message, Tone::warning);
        m_mediaColumn->addWidget(m_mediaNotice);
    }
}

} // namespace quillbrook
