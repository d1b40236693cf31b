#include "gui/pages/integrations/sections/SupabaseSectionView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/Footnote.h"
#include "gui/design/IconTile.h"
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
    : IntegrationSectionView(parent), m_header(new QHBoxLayout()),
      m_name(
          new ThemedLabel(QString(), ViewFonts::system(13, QFont::DemiBold), Palette::primary(), 1.0, this)),
      m_subtitle(new ThemedLabel(QString(), ViewFonts::monospaced(10.5, QFont::Medium), Palette::secondary(),
                                 1.0, this)),
      m_note(section_widgets::note(11, this)), m_rows(new SectionRowList({}, this)),
      m_footnote(new Footnote(QString(), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Metrics::scaled(12)));

    const int gap = static_cast<int>(Metrics::scaled(4));
    m_header->setContentsMargins(0, gap, 0, gap);
    m_header->setSpacing(static_cast<int>(Metrics::scaled(10)));
    auto* tile = new IconTile("server.rack", RowTint::hostedProject(), this);
    const int side = static_cast<int>(Metrics::scaled(24));
    tile->setFixedSize(side, side);
    m_header->addWidget(tile);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(static_cast<int>(Metrics::scaled(2)));
    titles->addWidget(m_name);
    titles->addWidget(m_subtitle);
    m_header->addLayout(titles, 1);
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
    if (const auto* snapshot = read.get<SupabaseSnapshot>())
        render(SupabaseSectionPresenter::build(*snapshot, context));
}

void SupabaseSectionView::render(const SupabaseSectionPresenter::View& view) {
    m_name->setText(QString::fromStdString(view.name));
    m_subtitle->setText(QString::fromStdString(view.subtitle));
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
