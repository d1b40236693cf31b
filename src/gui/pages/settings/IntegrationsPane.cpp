/*
 * Builds a pane with a short header above the integrations catalogue and keeps the header in step
 * with the selected project. One function, recompute, writes the header, both for the first fill
 * and after later changes. The facets are used by reference, so the page sources must outlive the
 * pane.
 */
#include "app/design/Palette.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/integrations/CatalogPage.h"
#include "gui/pages/settings/SettingsPanes.h"
#include "gui/pages/settings/SettingsScreenPresenter.h"

#include <QVBoxLayout>

namespace quillbrook {

QWidget* createIntegrationsPane(PageSources& sources, QWidget* parent) {
    auto* pane = new QWidget(parent);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary());
    header->setWordWrap(true);
    // Room for two lines and two spare pixels: a line spacing of 14 gives 30. The cap keeps a long
    // project name from taking height from the catalogue.
    header->setMaximumHeight(header->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(header);
    // The catalogue takes the rest of the height and scrolls itself.
    if (QWidget* catalogue = createCatalogPage(sources, pane))
        column->addWidget(catalogue, 1);
    else
        column->addStretch(1);

    ProjectsFacet& projects = sources.projects;
    // The capture refers to the facet itself, not to the local reference, so it stays valid after
    // this function returns.
    const auto recompute = [header, &projects] {
        header->setText(
            ViewText::of(SettingsScreenPresenter::integrationsHeader(projects.selectedProject().name)));
    };
    auto* burst = new ChangeBurst(recompute, pane);
    burst->follow(&projects, &ProjectsFacet::changed);
    burst->follow(&sources.settings, &SettingsFacet::changed);
    // The header was created empty, and following a facet covers later changes, so the first text
    // is written here.
    recompute();
    return pane;
}

} // namespace quillbrook
