#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/GitLabSectionPresenter.h"
#endif
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"

namespace quillbrook {

class SectionRowList;
class SettingsGroup;
class ThemedLabel;

// The GitLab data of the detail page: the open merge requests beside the recent pipelines,
// which keep a fixed width at every panel size.
class GitLabSectionView : public IntegrationSectionView {
    Q_OBJECT

public:
    static constexpr int kPipelineWidth = 260;

    explicit GitLabSectionView(QWidget* parent = nullptr);

    void showData(const IntegrationData& data, const SectionContext& context) override;
    void render(const GitLabSectionPresenter::View& view);

    SettingsGroup* mergeRequestGroup() const { return m_mergeRequestGroup; }
    SettingsGroup* pipelineGroup() const { return m_pipelineGroup; }
    SectionRowList* mergeRequests() const { return m_mergeRequests; }
    SectionRowList* pipelines() const { return m_pipelines; }
    ThemedLabel* mergeRequestsEmpty() const { return m_mergeRequestsEmpty; }
    ThemedLabel* pipelinesEmpty() const { return m_pipelinesEmpty; }

private:
    SettingsGroup* m_mergeRequestGroup;
    SettingsGroup* m_pipelineGroup;
    ThemedLabel* m_mergeRequestsEmpty;
    ThemedLabel* m_pipelinesEmpty;
    SectionRowList* m_mergeRequests;
    SectionRowList* m_pipelines;
};

} // namespace quillbrook
