/*
 * Lays out the rows for exporting, importing and erasing local data, and paints the state it is
 * given. Clicks leave through the std::function members, and results come back only through
 * render, so the widget decides nothing itself. The outcome, privacy and version texts start empty
 * and stay so until the first render. Being shown is reported through onShown, which gives the
 * owner a moment to call render again.
 */
#include "gui/pages/settings/DataPaneView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/Footnote.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/settings/SettingsControls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillbrook {

DataPaneView::DataPaneView(QWidget* updates, QWidget* parent)
    : QWidget(parent), m_export(new QPushButton(ViewText::localized(QStringLiteral("Export…")))),
      m_import(new QPushButton(ViewText::localized(QStringLiteral("Import…")))),
      m_erase(new QPushButton(ViewText::localized(QStringLiteral("Erase…")))),
      m_outcome(new Footnote(QString())), m_privacy(new Footnote(QString())),
      m_version(new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary())) {
    const bool compact = Metrics::isCompact();
    for (QPushButton* button : {m_export, m_import, m_erase})
        button->setFont(ViewFonts::system(11));
    // Each callback is looked up when the click happens, so it may be assigned after construction;
    // while it is empty the click does nothing.
    connect(m_export, &QPushButton::clicked, this, [this] {
        if (onExport)
            onExport();
    });
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (onImport)
            onImport();
    });
    connect(m_erase, &QPushButton::clicked, this, [this] {
        if (onErase)
            onErase();
    });

    auto* fileButtons = new QWidget;
    auto* fileRow = new QHBoxLayout(fileButtons);
    fileRow->setContentsMargins(0, 0, 0, 0);
    fileRow->setSpacing(8);
    fileRow->addWidget(m_export);
    fileRow->addWidget(m_import);
    // In the compact layout the stretch takes the spare width, so the two buttons stay together at
    // the leading edge.
    fileRow->addStretch(compact ? 1 : 0);

    auto* group = new SettingsGroup(QStringLiteral("Your data"), "externaldrive");
    group->addRow(new SettingsRow(
        QStringLiteral("Workspace file"),
        {.detail = QStringLiteral(
             "Projects, notes and snippets. Export never includes tokens; import adds projects "
             "without replacing your work, and private providers need reconnecting."),
         .tile = tile("doc.fill", 0.25f, 0.55f, 0.95f),
         .stacked = compact},
        fileButtons));
    // A compact row gets the button inside a wrapper whose stretch absorbs the spare width, so it
    // lines up with the file buttons above; otherwise the button itself is the row's control.
    QWidget* erase = m_erase;
    if (compact) {
        erase = new QWidget;
        auto* eraseRow = new QHBoxLayout(erase);
        eraseRow->setContentsMargins(0, 0, 0, 0);
        eraseRow->addWidget(m_erase);
        eraseRow->addStretch(1);
    }
    group->addRow(new SettingsRow(
        QStringLiteral("Erase local data"),
        {.detail = QStringLiteral("Removes every project, note and credential from this computer."),
         .tile = tile("trash.fill", 0.9f, 0.3f, 0.3f),
         .stacked = compact},
        erase));
    group->addWidget(m_outcome);
    group->addWidget(m_privacy);
    // Hidden until a render carries an outcome, so no empty line stands in the group before the
    // first action.
    m_outcome->hide();

    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The desktop's fixed-width font keeps the digits of the version in columns.
    m_version->setFont(ViewFonts::monospaced(10));
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(group);
    column->addWidget(m_version);
    // Adding the block to the layout makes this pane its parent, and from then on it is destroyed
    // with the pane.
    if (updates)
        column->addWidget(updates);
    column->addStretch(1);
}

void DataPaneView::showEvent(QShowEvent* event) {
    // Qt also sends a show event when a minimised window is restored, so onShown may run many
    // times and has to bear repetition.
    QWidget::showEvent(event);
    if (onShown)
        onShown();
}

void DataPaneView::render(const DataPanePresenter::View& view) {
    ViewColors::setButtonTone(m_erase, Palette::failure());
    // Without an outcome the label is only hidden and keeps its old text; the next outcome
    // replaces it.
    m_outcome->setVisible(view.outcome.has_value());
    if (view.outcome)
        m_outcome->setText(ViewText::of(*view.outcome));
    m_outcome->setColor(view.outcomeIsFailure ? Palette::failure() : Palette::secondary());
    m_privacy->setText(ViewText::of(view.privacy));
    m_version->setText(QString::fromStdString(view.versionLine));
}

} // namespace quillbrook
