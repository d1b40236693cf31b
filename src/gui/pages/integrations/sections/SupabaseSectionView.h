#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/SupabaseSectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

#include <optional>

class QHBoxLayout;

namespace quillbrook {

class Footnote;
class SectionRowList;
class StatusPill;
class ThemedLabel;

// The Supabase data of the detail page: the project with its status, a note when no service
// health is shown, one row per service and the footnote.
class SupabaseSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    explicit SupabaseSectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void render(const SupabaseSectionPresenter::View& view);

    ThemedLabel* name() const { return m_name; }
    ThemedLabel* subtitle() const { return m_subtitle; }
    StatusPill* statusPill() const { return m_status; }
    ThemedLabel* note() const { return m_note; }
    SectionRowList* rows() const { return m_rows; }

private:
    QHBoxLayout* m_header = nullptr;
    ThemedLabel* m_name = nullptr;
    ThemedLabel* m_subtitle = nullptr;
    StatusPill* m_status = nullptr;
    std::optional<SectionPill> m_shownStatus;
    ThemedLabel* m_note;
    SectionRowList* m_rows;
    Footnote* m_footnote;
};

} // namespace quillbrook
