#pragma once

#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

namespace quillbrook {

class ThemedLabel;

// Stands in for a kind whose section is not built yet: says when its data was read.
class PlaceholderSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    PlaceholderSectionView(IntegrationKind kind, QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;

private:
    IntegrationKind m_kind;
    ThemedLabel* m_label;
};

} // namespace quillbrook
