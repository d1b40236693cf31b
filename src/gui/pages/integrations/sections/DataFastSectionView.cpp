#include "gui/pages/integrations/sections/DataFastSectionView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/RowDivider.h"
#include "gui/design/RowTint.h"
#include "gui/design/SideBySide.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/integrations/blocks/TileGrid.h"
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillbrook {

DataFastSectionView::DataFastSectionView(QWidget* parent)
    : IntegrationSectionView(parent), m_picker(new QComboBox(this)),
      m_window(new ThemedLabel(QString(), ViewFonts::monospaced(10), Palette::secondary(), 1.0, this)),
      m_divider(new RowDivider(this)), m_firstRow(new TileGrid(4, this)), m_secondRow(new TileGrid(3, this)),
      m_footnote(section_widgets::note(10, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Metrics::scaled(12)));

    const section_widgets::RecordHeading heading =
        section_widgets::recordHeading("globe", RowTint::website(), this);
    m_title = heading.title;
    m_subtitle = heading.subtitle;
    auto* website = new QWidget(this);
    website->setLayout(heading.row);
    m_picker->setMaximumWidth(kPickerMaxWidth);
    AccessibleName::setChoiceLabel(m_picker, ViewText::localized(QStringLiteral("Website to show")));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_picker->setMinimumContentsLength(12);
    m_picker->hide();
    // The picker and the window follow the website on its line where the width holds them all,
    // else they go under it, and the window under the picker where those two do not fit either:
    // the heading never makes the page wider than the panel.
    auto* choice = new SideBySide(m_picker, m_window, false, this);
    choice->setBesideAlignment(Qt::AlignVCenter);
    auto* row = new SideBySide(website, choice, false, this);
    row->setBesideAlignment(Qt::AlignVCenter);
    layout->addWidget(row);
    layout->addWidget(m_divider);
    layout->addWidget(m_firstRow);
    layout->addWidget(m_secondRow);
    layout->addWidget(m_footnote);

    connect(m_picker, &QComboBox::activated, this, &DataFastSectionView::pick);
}

void DataFastSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    if (const auto* snapshot = read.get<DataFastSnapshot>())
        render(DataFastSectionPresenter::build(*snapshot, context));
    // The figures of the website picked have come.
    if (m_pickAwaited) {
        m_pickAwaited = false;
        ActionOutcome::tell(this, ViewText::localized(QStringLiteral("Refreshed")));
    }
}

void DataFastSectionView::showChoice(const SectionContext& context, bool failed) {
    render(DataFastSectionPresenter::choice(context, failed));
    // The website picked could not be read: the line under it says which, and what to do.
    if (failed && m_pickAwaited) {
        m_pickAwaited = false;
        ActionOutcome::tell(this, m_footnote->text());
    }
}

void DataFastSectionView::render(const DataFastSectionPresenter::View& view) {
    m_title->setText(ViewText::of(view.title));
    m_subtitle->setFont(ViewFonts::monospaced(10.5, view.subtitleEmphasized ? QFont::Medium : QFont::Normal));
    m_subtitle->setText(ViewText::of(view.subtitle));
    {
        // Showing the saved choice is not a choice of the user's.
        const QSignalBlocker blocker(m_picker);
        if (view.picker != m_entries) {
            m_picker->clear();
            for (const auto& entry : view.picker)
                m_picker->addItem(QString::fromStdString(entry.label));
            m_entries = view.picker;
        }
        m_picker->setCurrentIndex(view.pickerSelection);
        m_selection = view.pickerSelection;
    }
    m_picker->setVisible(!view.picker.empty());
    m_window->setText(QString::fromStdString(view.window));
    m_window->setVisible(!view.window.empty());
    // A choice without figures shows the website and the picker alone.
    const bool figures = !view.firstRow.empty();
    m_divider->setVisible(figures);
    m_firstRow->setVisible(figures);
    m_secondRow->setVisible(figures);
    m_firstRow->render(view.firstRow);
    m_secondRow->render(view.secondRow);
    section_widgets::showNote(m_footnote, view.footnote);
}

void DataFastSectionView::pick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    if (!actions().selectDataFastSite)
        return;
    const QPointer<DataFastSectionView> self(this);
    const bool another = index != m_selection;
    // A choice that is not taken (a connection under way stores its own) leaves the box on the
    // saved website.
    if (!actions().selectDataFastSite(m_entries[static_cast<std::size_t>(index)].id)) {
        if (self) {
            const QSignalBlocker blocker(m_picker);
            m_picker->setCurrentIndex(m_selection);
        }
        return;
    }
    // Another website is read: what its read brings is told once it lands, as Refresh's is.
    if (self && another)
        m_pickAwaited = true;
}

} // namespace quillbrook
