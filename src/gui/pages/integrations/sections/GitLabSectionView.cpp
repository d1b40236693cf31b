/*
 * Shows two groups side by side, each holding a note for the empty case and a row list. The
 * constructor builds this fixed structure once; later data only changes the contents, passing from
 * showData() through the presenter to render().
 */
#include "gui/pages/integrations/sections/GitLabSectionView.h"

#include "app/design/Metrics.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/ThemedLabel.h"
#include "gui/pages/integrations/sections/SectionRowList.h"
#include "gui/pages/integrations/sections/SectionWidgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillbrook {

GitLabSectionView::GitLabSectionView(QWidget* parent)
    : IntegrationSectionView(parent),
      m_mergeRequestGroup(new SettingsGroup(QStringLiteral("Open merge requests"), "arrow.triangle.pull",
                                            std::nullopt, nullptr, this)),
      m_pipelineGroup(new SettingsGroup(QStringLiteral("Recent pipelines"), "checkmark.seal", std::nullopt,
                                        nullptr, this)),
      m_mergeRequestsEmpty(section_widgets::note(11, this)),
      m_pipelinesEmpty(section_widgets::note(11, this)) {
    // Both lists get the same link opener, so a click is handled alike in either.
    const auto open = linkOpener();
    m_mergeRequests = new SectionRowList(open, this);
    m_pipelines = new SectionRowList(open, this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Metrics::scaled(12)));
    const int gap = static_cast<int>(Metrics::scaled(8));
    // The vertical margin gives the notes some room inside their groups, where they can stand
    // without any rows.
    for (ThemedLabel* empty : {m_mergeRequestsEmpty, m_pipelinesEmpty})
        empty->setContentsMargins(0, gap, 0, gap);
    m_mergeRequestGroup->addWidget(m_mergeRequestsEmpty);
    m_mergeRequestGroup->body()->addWidget(m_mergeRequests);
    m_pipelineGroup->addWidget(m_pipelinesEmpty);
    m_pipelineGroup->body()->addWidget(m_pipelines);
    // The width is used as it is, not passed through Metrics::scaled() as the spacing and gap are.
    m_pipelineGroup->setFixedWidth(kPipelineWidth);
    // Stretch 1 against 0 gives all spare width to the merge requests: in a panel 800 wide with a
    // spacing of 12, they get 800 − 260 − 12 = 528. AlignTop lets a short group keep its own
    // height beside a taller one.
    layout->addWidget(m_mergeRequestGroup, 1, Qt::AlignTop);
    layout->addWidget(m_pipelineGroup, 0, Qt::AlignTop);
}

void GitLabSectionView::showData(const IntegrationData& read, const SectionContext& context) {
    // Data of another type leaves both groups as they were.
    if (const auto* snapshot = read.get<GitLabSnapshot>())
        render(GitLabSectionPresenter::build(*snapshot, context));
}

void GitLabSectionView::render(const GitLabSectionPresenter::View& view) {
    // Notes and lists are all updated on every call, even with unset or empty values, so that
    // nothing from an earlier snapshot remains beside the new one.
    section_widgets::showNote(m_mergeRequestsEmpty, view.mergeRequestsEmpty);
    m_mergeRequests->render(view.mergeRequests);
    section_widgets::showNote(m_pipelinesEmpty, view.pipelinesEmpty);
    m_pipelines->render(view.pipelines);
}

} // namespace quillbrook
