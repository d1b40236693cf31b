/*
 * Draws the Supabase section from a presenter view. The constructor lays out the heading, divider,
 * note, rows and footnote once, and later renders refill those same widgets. The status pill is
 * the exception: it is made on the first render and replaced when the status differs from the one
 * remembered in m_shownStatus.
 */
#include "gui/pages/integrations/sections/SupabaseSectionView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/Footnote.h"
#include "gui/design/RowDivider.h"
#include "gui/design/RowTint.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillbrook {

SupabaseSectionView::SupabaseSectionView(QWidget* parent)
    : IntegrationSectionView(parent), m_note(section_widgets::note(11, this)),
      m_rows(new SectionRowList({}, this)), m_footnote(new Footnote(QString(), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Metrics::scaled(12)));

    const section_widgets::RecordHeading heading =
        section_widgets::recordHeading("server.rack", RowTint::hostedProject(), this);
    m_header = heading.row;
    m_name = heading.title;
    m_subtitle = heading.subtitle;
    m_subtitle->setFont(ViewFonts::monospaced(10.5, QFont::Medium));
    layout->addLayout(m_header);
    layout->addWidget(new RowDivider(this));
    const int noteGap = static_cast<int>(Metrics::scaled(8));
    m_note->setContentsMargins(0, noteGap, 0, noteGap);
    layout->addWidget(m_note);
    layout->addWidget(m_rows);
    m_footnote->setWordWrap(true);
    layout->addWidget(m_footnote);
}

void SupabaseSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    // Data without a SupabaseSnapshot keeps what is already shown.
    if (const auto* snapshot = read.get<SupabaseSnapshot>())
        render(SupabaseSectionPresenter::build(*snapshot, context));
}

void SupabaseSectionView::render(const SupabaseSectionPresenter::View& view) {
    m_name->setText(QString::fromStdString(view.name));
    m_subtitle->setText(QString::fromStdString(view.subtitle));
    // m_shownStatus starts empty and an empty optional equals no pill, so the first render always
    // gets in here; m_status is null then, and deleting null does nothing. An unchanged status
    // keeps its widget, so a pointer from statusPill() holds only until the status changes.
    if (m_shownStatus != view.status) {
        delete m_status;
        m_status = new StatusPill(ViewText::of(view.status.text), view.status.tone, this);
        m_header->addWidget(m_status, 0, Qt::AlignVCenter);
        m_shownStatus = view.status;
    }
    section_widgets::showNote(m_note, view.note);
    m_rows->render(view.rows);
    m_footnote->setText(ViewText::of(view.footnote));
}

} // namespace quillbrook
