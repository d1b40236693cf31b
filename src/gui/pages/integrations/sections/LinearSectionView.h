#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/LinearSectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

class QVBoxLayout;

namespace quillbrook {

class EmptyState;
class SectionRowList;

// The Linear data of the detail page: the open assigned issues, or a placeholder.
class LinearSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    explicit LinearSectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void render(const LinearSectionPresenter::View& view);

    EmptyState* emptyState() const { return m_empty; }
    SectionRowList* rows() const { return m_rows; }

private:
    QVBoxLayout* m_layout;
    EmptyState* m_empty = nullptr;
    SectionRowList* m_rows;
};

} // namespace quillbrook
