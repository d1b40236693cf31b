/*
 * Keeps the catalogue's rows and the pane of the picked connection in step with the sources. The
 * two are refreshed apart: source changes lead to recompute(), which renders the rows, while
 * showPane() builds a new pane only at construction and when choose() changes the pick. Both read
 * m_pick, so it must be set before either runs.
 */
#include "gui/pages/integrations/IntegrationsCatalogPage.h"

#include "app/design/Palette.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/github/ConnectionCards.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/integrations/IntegrationPage.h"

#include <QVBoxLayout>

namespace quillbrook {

IntegrationsCatalogPage::IntegrationsCatalogPage(PageSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources),
      m_view(new CatalogView([this](const SettingsConnection& pick) { choose(pick); })),
      m_burst(new ChangeBurst([this] { recompute(); }, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view was made without a parent; adding it to the layout makes it a child of this page.
    layout->addWidget(m_view);
    m_burst->follow(&sources.integrations, &IntegrationConnections::changed);
    m_burst->follow(&sources.projects, &ProjectsFacet::changed);
    m_burst->follow(&sources.settings, &SettingsFacet::changed);
    for (const SettingsConnection& source : {SettingsConnection::github(), SettingsConnection::vercel()})
        m_burst->follow(&sources.provider(source), &ProviderView::changed);
    for (const IntegrationKind kind : kAllIntegrationKinds)
        m_burst->follow(&sources.provider(SettingsConnection::of(kind)), &ProviderView::changed);
    recompute();
    // The first pane has to be built here: choose() returns early for the pick the page starts
    // with.
    showPane();
}

// Runs at every show, not just the first, so the remembered pick is read again each time the page
// appears.
void IntegrationsCatalogPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restored when the catalogue comes on screen: the remembered pick, else the first
    // connected kind; a restore that changes the pick is remembered too.
    const CatalogPresenter::Restored restored = CatalogPresenter::restore(
        m_sources.navigation.lastIntegration(), m_sources.integrations.connectedKinds());
    if (restored.remember && restored.pick != m_pick)
        choose(restored.pick);
}

// Choosing the current pick again does nothing, which leaves its pane and whatever state that
// holds untouched.
void IntegrationsCatalogPage::choose(const SettingsConnection& pick) {
    if (pick == m_pick)
        return;
    m_pick = pick;
    m_sources.navigation.setLastIntegration(pick);
    showPane();
    recompute();
}

// Gathers a fresh state from all the sources instead of patching the last one. It leaves the pane
// alone, so a source change does not replace the form on screen.
void IntegrationsCatalogPage::recompute() {
    CatalogPresenter::State state;
    // A connection's dot says what its stored key did: an attempt that stored nothing (a first
    // key refused) leaves it not connected, whatever failure the attempt's form shows.
    const auto source = [this](const SettingsConnection& provider) {
        ProviderView& view = m_sources.provider(provider);
        return CatalogPresenter::Source{view.connected(), view.connected() && view.error().has_value()};
    };
    state.github = source(SettingsConnection::github());
    state.vercel = source(SettingsConnection::vercel());
    // The enum value is the index into the state's kinds, so each kind's value must lie within
    // that array.
    for (const IntegrationKind kind : kAllIntegrationKinds)
        state.kinds[static_cast<std::size_t>(kind)] = source(SettingsConnection::of(kind));
    state.pick = m_pick;
    m_view->render(CatalogPresenter::present(state));
}

void IntegrationsCatalogPage::showPane() {
    QWidget* pane = nullptr;
    switch (m_pick.kind) {
    case ConnectedProvider::Kind::github:
    case ConnectedProvider::Kind::vercel:
        pane = createConnectionCard(m_sources, m_pick, nullptr);
        break;
    case ConnectedProvider::Kind::integration:
        // The kind and the optional go together: a pick of kind integration must carry its
        // integration, as it is dereferenced unchecked.
        pane = createIntegrationPage(*m_pick.integration, true, m_sources, nullptr);
        break;
    }
    // Without a pane from the cases above, the pick's title stands in.
    if (!pane) {
        pane = new ThemedLabel(QString::fromUtf8(providerTitle(m_pick).data()),
                               ViewFonts::system(13, QFont::DemiBold), Palette::secondary(), 1.0);
    }
    m_view->setPane(pane);
}

} // namespace quillbrook
