#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/DataFastSectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

#include <vector>

class QComboBox;

namespace quillbrook {

class ThemedLabel;
class TileGrid;

// The DataFast data of the detail page: the website read and its window, the website picker
// when the key lists two or more, the six figures and the footnote on revenue. Choosing a
// website is the section's one action.
class DataFastSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    static constexpr int kPickerMaxWidth = 220;

    explicit DataFastSectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void showChoice(const SectionContext& context, bool failed) override;
    void render(const DataFastSectionPresenter::View& view);

    ThemedLabel* title() const { return m_title; }
    ThemedLabel* subtitle() const { return m_subtitle; }
    QComboBox* picker() const { return m_picker; }
    ThemedLabel* window() const { return m_window; }
    TileGrid* firstRow() const { return m_firstRow; }
    TileGrid* secondRow() const { return m_secondRow; }
    ThemedLabel* footnote() const { return m_footnote; }

private:
    void pick(int index);

    ThemedLabel* m_title = nullptr;
    ThemedLabel* m_subtitle = nullptr;
    QComboBox* m_picker;
    std::vector<DataFastSectionPresenter::PickerEntry> m_entries;
    // The entry of the saved website, as last shown.
    int m_selection = -1;
    // Another website was picked and its read has not ended yet.
    bool m_pickAwaited = false;
    ThemedLabel* m_window;
    QWidget* m_divider;
    TileGrid* m_firstRow;
    TileGrid* m_secondRow;
    ThemedLabel* m_footnote;
};

} // namespace quillbrook
