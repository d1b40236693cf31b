/*
 * Draws the Resend section as a column of tiles, domain pills, an optional note, failure rows and
 * a footnote. Data enters through showData, which has the presenter build a view and passes it to
 * render. The widgets are created once and updated on each render, except the pills, which are
 * replaced when the domains differ from the list last drawn.
 */
#include "gui/pages/integrations/sections/ResendSectionView.h"

#include "app/design/Metrics.h"
#include "gui/design/Footnote.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewText.h"
#include "gui/pages/integrations/blocks/TileGrid.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillbrook {

// The row list gets an empty opener since Resend rows carry no link. m_domainLayout is built on
// m_domains, so the class must keep declaring m_domains first.
ResendSectionView::ResendSectionView(QWidget* parent)
    : IntegrationSectionView(parent), m_tiles(new TileGrid(5, this)), m_domains(new QWidget(this)),
      m_domainLayout(new QHBoxLayout(m_domains)), m_emptyLine(section_widgets::note(11, this)),
      m_rows(new SectionRowList({}, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Metrics::scaled(12)));
    layout->addWidget(m_tiles);
    m_domainLayout->setContentsMargins(0, 0, 0, 0);
    m_domainLayout->setSpacing(static_cast<int>(Metrics::scaled(6)));
    // This stretch keeps the pills at the leading edge. It must stay the last item, because render
    // inserts each pill just before it.
    m_domainLayout->addStretch(1);
    layout->addWidget(m_domains);
    const int gap = static_cast<int>(Metrics::scaled(6));
    m_emptyLine->setContentsMargins(0, gap, 0, gap);
    layout->addWidget(m_emptyLine);
    layout->addWidget(m_rows);
    m_footnote = new Footnote(QString(), this);
    m_footnote->setWordWrap(true);
    layout->addWidget(m_footnote);
    m_domains->hide();
}

void ResendSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    if (const auto* snapshot = read.get<ResendSnapshot>())
        render(ResendSectionPresenter::build(*snapshot, context));
}

void ResendSectionView::render(const ResendSectionPresenter::View& view) {
    m_tiles->render(view.tiles);
    // Pills cannot change their text, so a changed list of domains is drawn again.
    if (view.domains != m_shownDomains) {
        // Deleting a widget also takes it out of its layout, so only the stretch remains before
        // the new pills go in.
        for (StatusPill* pill : m_domainPills)
            delete pill;
        m_domainPills.clear();
        for (const auto& domain : view.domains) {
            auto* pill = new StatusPill(ViewText::of(domain.pill.text), domain.pill.tone, m_domains);
            // The last index belongs to the stretch. With two pills placed the count is 3, so the
            // next pill goes in at index 2 and the order of the domains is kept.
            m_domainLayout->insertWidget(m_domainLayout->count() - 1, pill);
            m_domainPills.push_back(pill);
        }
        m_shownDomains = view.domains;
    }
    m_domains->setVisible(!view.domains.empty());
    section_widgets::showNote(m_emptyLine, view.emptyLine);
    m_rows->render(view.rows);
    m_footnote->setText(ViewText::of(view.footnote));
}

} // namespace quillbrook
