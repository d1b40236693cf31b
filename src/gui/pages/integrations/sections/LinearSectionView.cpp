/*
 * Shows the Linear rows, or the placeholder, in a single column. Data goes from showData() through
 * the presenter to render(), which updates both parts each time.
 */
#include "gui/pages/integrations/sections/LinearSectionView.h"

#include "app/design/Metrics.h"
#include "gui/design/EmptyState.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include <QVBoxLayout>

namespace quillbrook {

LinearSectionView::LinearSectionView(QWidget* parent)
    : IntegrationSectionView(parent), m_layout(new QVBoxLayout(this)),
      m_rows(new SectionRowList(linkOpener(), this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(static_cast<int>(Metrics::scaled(12)));
    m_layout->addWidget(m_rows);
}

void LinearSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    // Anything but a Linear snapshot is ignored and the current content stays.
    if (const auto* snapshot = read.get<LinearSnapshot>())
        render(LinearSectionPresenter::build(*snapshot, context));
}

void LinearSectionView::render(const LinearSectionPresenter::View& view) {
    // Position 0 puts the placeholder above the row list, the only widget the constructor adds.
    section_widgets::showEmptyState(m_empty, view.empty, m_layout, 0, this);
    // An empty list is rendered too, so rows of an earlier snapshot give way to the placeholder.
    m_rows->render(view.rows);
}

} // namespace quillbrook
