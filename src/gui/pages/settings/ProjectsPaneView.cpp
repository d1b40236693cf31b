/*
 * Lays out the Projects pane as three groups (project, connections, manage) and draws the
 * connection values. The constructor builds the fixed rows once and forwards each user action to a
 * callback; `render` then writes the changing texts, visibility and enabled states into those same
 * widgets. Only the notices are created and deleted along the way, when their texts change. The
 * view decides nothing about names or projects itself: it shows what the presenter worked out.
 */
#include "gui/pages/settings/ProjectsPaneView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/Brand.h"
#include "gui/design/Notice.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/pages/settings/SettingsControls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillbrook {

namespace projects_pane_view_detail {

// Adding a widget to the layout makes the holder its parent. The holder itself starts without one,
// so the caller has to place it in a row.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return holder;
}

// The height of one line of `metrics`' font. At some sizes a font draws "_" a pixel below the
// descent it reports (DejaVu Sans at 10 px): the line keeps room for it, so an identifier such
// as prj_docs1 never loses its underscores.
int lineHeight(const QFontMetrics& metrics) {
    // `bottom()` is the last pixel row inside the box, hence the + 1. With an ascent of 10, a
    // descent of 2 and an underscore box whose bottom is 2, the result is 10 + max(2, 3) = 13, one
    // more than ascent and descent together.
    return metrics.ascent() +
           std::max(metrics.descent(), metrics.tightBoundingRect(QStringLiteral("_")).bottom() + 1);
}

} // namespace projects_pane_view_detail

// ---- connection value ----

ConnectionValueLabel::ConnectionValueLabel(QWidget* parent)
    : ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary(), 1.0, parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaximumWidth(static_cast<int>(ProjectsPanePresenter::kConnectionValueMaxWidth));
}

void ConnectionValueLabel::render(const ProjectsPanePresenter::ConnectionValue& value) {
    setText(ViewText::of(value.text));
    setColor(Palette::secondary(), value.dimmed ? 0.8 : 1.0);
    // The size hint is computed from the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

// Cut to the present width, with the start and the end of the text kept. Painting and the tooltip
// both use this result.
QString ConnectionValueLabel::shownText() const {
    return QFontMetrics(font()).elidedText(text(), Qt::ElideMiddle, width());
}

// The text's own width plus 2 px, up to the maximum: a text of 100 px asks for 102, one of 400 px
// for 260 and is then painted cut.
QSize ConnectionValueLabel::sizeHint() const {
    const int natural = QFontMetrics(font()).horizontalAdvance(text()) + 2;
    return {std::min(natural, static_cast<int>(ProjectsPanePresenter::kConnectionValueMaxWidth)),
            projects_pane_view_detail::lineHeight(QFontMetrics(font()))};
}

// The small width lets a narrow pane squeeze the label; the text is cut instead of forcing the row
// wider. The height never gives way, so the line stays whole.
QSize ConnectionValueLabel::minimumSizeHint() const {
    return {20, projects_pane_view_detail::lineHeight(QFontMetrics(font()))};
}

void ConnectionValueLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(resolvedColor());
    painter.setFont(font());
    // The line with the room kept below it, centred in the label (a text is clipped to its box).
    const int line = projects_pane_view_detail::lineHeight(QFontMetrics(font()));
    // In a label 20 px high, a line of 14 px starts at y = 3. The text is aligned to the top of
    // that box, which leaves the spare pixel for the underscore at the bottom.
    painter.drawText(QRect(0, (height() - line) / 2, width(), line), Qt::AlignRight | Qt::AlignTop,
                     shownText());
}

void ConnectionValueLabel::resizeEvent(QResizeEvent* event) {
    ThemedLabel::resizeEvent(event);
    setToolTip(shownText() != text() ? ViewText::plainToolTip(text()) : QString());
}

// ---- pane ----

ProjectsPaneView::ProjectsPaneView(QWidget* parent) : QWidget(parent) {
    using namespace projects_pane_view_detail;
    // Read once, while the pane is built; it decides whether the name and folder rows are stacked.
    const bool compact = Metrics::isCompact();

    m_name = new QLineEdit;
    m_name->setFixedWidth(static_cast<int>(ProjectsPanePresenter::kNameFieldWidth));
    m_name->setFont(ViewFonts::system(11));
    m_rename = smallButton(QStringLiteral("Rename"));
    // `textEdited` is emitted for the user's edits but not for `setText`, so `render` can write
    // the field without setting off another edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Calling an empty `std::function` throws, so each callback is tested first and may be
        // left unset.
        if (onRenameEdited)
            onRenameEdited(text.toStdString());
    });
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (onRenameSubmitted)
            onRenameSubmitted();
    });
    connect(m_rename, &QPushButton::clicked, this, [this] {
        if (onRename)
            onRename();
    });

    m_removeFolder = smallButton(QStringLiteral("Remove"));
    m_removeFolder->setFlat(true);
    m_chooseFolder = smallButton(QStringLiteral("Choose…"));
    connect(m_removeFolder, &QPushButton::clicked, this, [this] {
        if (onRemoveFolder)
            onRemoveFolder();
    });
    connect(m_chooseFolder, &QPushButton::clicked, this, [this] {
        if (onChooseFolder)
            onChooseFolder();
    });

    auto* project = new SettingsGroup(QStringLiteral("Project"), "folder");
    project->addRow(
        new SettingsRow(QStringLiteral("Name"),
                        {.tile = tile("character.cursor.ibeam", 0.25f, 0.55f, 0.95f), .stacked = compact},
                        row({m_name, m_rename})));
    // The name's problem right under the name, 6 px above the rows that follow.
    m_nameNotices = new QWidget;
    auto* nameNotices = new QVBoxLayout(m_nameNotices);
    nameNotices->setContentsMargins(0, 0, 0, 6);
    // Hidden while it holds no notice; otherwise its bottom margin would leave a gap under the
    // name row.
    m_nameNotices->hide();
    project->addWidget(m_nameNotices);
    // The detail starts empty and is written by `render`, as it depends on the project's folder.
    m_folderRow = new SettingsRow(
        QStringLiteral("Folder"),
        {.detail = QString(), .tile = tile("folder.fill", 0.35f, 0.6f, 0.95f), .stacked = compact},
        row({m_removeFolder, m_chooseFolder}));
    project->addRow(m_folderRow);
    // Starts empty; `render` adds the folder and workspace notices here, below the folder row.
    auto* notices = new QWidget;
    m_noticeColumn = new QVBoxLayout(notices);
    m_noticeColumn->setContentsMargins(0, 0, 0, 0);
    m_noticeColumn->setSpacing(6);
    project->addWidget(notices);

    auto* manage = new QPushButton(ViewText::localized(QStringLiteral("Manage…")));
    manage->setFlat(true);
    manage->setFont(ViewFonts::system(Metrics::fontSize(11)));
    // "Manage…" alone does not tell what is managed, so the accessible name puts the group in
    // front: "Connections: Manage…" in English.
    manage->setAccessibleName(ViewText::of(TextKey("Connections: %@", {manage->text().toStdString()})));
    connect(manage, &QPushButton::clicked, this, [this] {
        if (onManageConnections)
            onManageConnections();
    });
    m_github = new ConnectionValueLabel;
    m_vercel = new ConnectionValueLabel;
    m_other = new ConnectionValueLabel;
    auto* connections =
        new SettingsGroup(QStringLiteral("Connections"), "puzzlepiece.extension", std::nullopt, manage);
    connections->addRow(new SettingsRow(QStringLiteral("GitHub"), {.brand = Brand::github}, m_github));
    connections->addRow(new SettingsRow(QStringLiteral("Vercel"), {.brand = Brand::vercel}, m_vercel));
    connections->addRow(new SettingsRow(QStringLiteral("Other tools"),
                                        {.tile = tile("square.stack.3d.up.fill", 0.6f, 0.4f, 0.95f)},
                                        m_other));

    auto* runAgain = smallButton(QStringLiteral("Run again"));
    connect(runAgain, &QPushButton::clicked, this, [this] {
        if (onRunSetup)
            onRunSetup();
    });
    m_remove = smallButton(QStringLiteral("Remove…"));
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (onRemoveProject)
            onRemoveProject();
    });
    auto* manageGroup = new SettingsGroup(QStringLiteral("Manage"), "slider.horizontal.3");
    manageGroup->addRow(new SettingsRow(
        QStringLiteral("Guided setup"),
        {.detail = QStringLiteral("Walks through this project's folder, connections and preferences again."),
         .tile = tile("wand.and.stars", 0.92f, 0.55f, 0.2f)},
        runAgain));
    // Kept as a member because `render` changes its detail between the explanation of the removal
    // and the reason why it is unavailable.
    m_removalRow =
        new SettingsRow(QStringLiteral("Remove project"),
                        {.detail = QString(), .tile = tile("trash.fill", 0.9f, 0.3f, 0.3f)}, m_remove);
    manageGroup->addRow(m_removalRow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(project);
    column->addWidget(connections);
    column->addWidget(manageGroup);
    // The stretch takes up the spare height, so the groups stay together at the top.
    column->addStretch(1);
}

void ProjectsPaneView::render(const ProjectsPanePresenter::View& view, const std::string& rename) {
    const QString typed = QString::fromStdString(rename);
    // `setText` moves the cursor to the end and clears the undo history. As a render follows each
    // keystroke, writing an equal text would disturb typing in the middle of a name.
    if (m_name->text() != typed)
        m_name->setText(typed);
    // The row's label stands beside the field, not as its buddy: screen readers read it here.
    AccessibleName::set(m_name, ViewText::localized(QStringLiteral("Name")));
    m_name->setPlaceholderText(ViewText::of(view.placeholder));
    // The current name, which the placeholder shows, is read with the field.
    AccessibleName::setDescription(m_name, m_name->placeholderText());
    // Renamed, the field empties and the button goes: the keyboard stays in the field.
    KeyboardHandOff::setVisible(m_rename, view.showsRenameButton, m_name);
    // A typed name that has a problem leaves the button visible but disabled.
    KeyboardHandOff::setEnabled(m_rename, view.renameEnabled, m_name);

    if (m_folderRow->detail())
        m_folderRow->detail()->setText(ViewText::of(view.folderDetail));
    m_removeFolder->setVisible(view.showsRemoveFolder);
    m_chooseFolder->setText(ViewText::of(view.chooseFolderLabel));
    // Must come after the button's text is set, since the accessible name is built from it: once a
    // folder is chosen it reads "Project folder: Change…" in English.
    AccessibleName::set(m_chooseFolder,
                        ViewText::of(TextKey("Project folder: %@", {m_chooseFolder->text().toStdString()})));
    AccessibleName::set(m_removeFolder,
                        ViewText::of(TextKey("Project folder: %@", {m_removeFolder->text().toStdString()})));

    // Notices come and go with their texts; unchanged ones stay as they are.
    if (view.nameNotice != m_shownNameNotice || view.notices != m_shownNotices) {
        // Deleting a widget also takes it out of its layout, so the new notices go into empty
        // columns. The pointers got earlier from `notices()` are invalid after this.
        for (Notice* notice : m_notices)
            delete notice;
        m_notices.clear();
        if (view.nameNotice) {
            auto* notice = new Notice(kitText(*view.nameNotice), Tone::warning);
            m_nameNotices->layout()->addWidget(notice);
            m_notices.push_back(notice);
        }
        // The holder shows only together with its notice, as its margin takes up room even when
        // empty.
        m_nameNotices->setVisible(view.nameNotice.has_value());
        for (const ShownText& text : view.notices) {
            auto* notice = new Notice(kitText(text), Tone::warning);
            m_noticeColumn->addWidget(notice);
            m_notices.push_back(notice);
        }
        // Remembered for the comparison above; without it, a notice on show would be rebuilt at
        // each render. Both start empty, which fits a pane that has no notices yet.
        m_shownNameNotice = view.nameNotice;
        m_shownNotices = view.notices;
    }

    m_github->render(view.github);
    m_vercel->render(view.vercel);
    m_other->render(view.otherTools);

    if (m_removalRow->detail())
        m_removalRow->detail()->setText(ViewText::of(view.removalDetail));
    // The button and the detail above come from the same project count, so a disabled button
    // stands beside its reason.
    m_remove->setEnabled(view.removalEnabled);
    ViewColors::setButtonTone(m_remove, Palette::failure());
}

} // namespace quillbrook
