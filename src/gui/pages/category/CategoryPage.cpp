#include "gui/pages/category/CategoryPage.h"

#include "gui/design/PageFrame.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/pages/category/CategoryView.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/PendingPage.h"
#include "gui/pages/deployments/DeploymentsPage.h"
#include "gui/pages/github/GitHubPage.h"
#include "gui/pages/integrations/IntegrationPage.h"

#include <QVBoxLayout>

namespace quillbrook {

CategoryPage::CategoryPage(PageSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources), m_view(new CategoryView),
      m_burst(new ChangeBurst([this] { recompute(); }, this)), m_project(sources.projects.selectedID()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->onPick = [this](const ConnectedProvider& provider) { pick(provider); };
    m_burst->follow(&m_sources.navigation, &NavigationFacet::changed);
    m_burst->follow(&m_sources.projects, &ProjectsFacet::changed);
    // The provider in view that goes (disconnected, given a tab of its own) takes its page with it
    // at once, before that page draws itself without the connection: the keyboard in it goes
    // straight to the page shown in its place. Followed before the page is made, so this comes
    // first.
    const auto followGone = [this] {
        if (m_hasContent && CategoryPresenter::view(state()).content != m_shown.content)
            recompute();
    };
    connect(&m_sources.projects, &ProjectsFacet::changed, this, followGone);
    connect(&m_sources.integrations, &IntegrationConnections::changed, this, followGone);
    recompute();
}

void CategoryPage::flush() {
    m_burst->flush();
}

CategoryPresenter::State CategoryPage::state() const {
    CategoryPresenter::State state;
    state.section = m_sources.navigation.section();
    state.providers = m_sources.navigation.providers(state.section);
    state.requested = m_sources.navigation.requestedProvider();
    state.selected = m_selected;
    return state;
}

void CategoryPage::recompute() {
    if (m_sources.projects.selectedID() != m_project) {
        // Another project opens on its first provider (the model drops the request itself).
        m_project = m_sources.projects.selectedID();
        m_selected.reset();
    }
    CategoryPresenter::View view = CategoryPresenter::view(state());
    if (m_hasContent && view == m_shown)
        return;
    // Another section (Ctrl and a number) or provider replaces the tabs and the page that may
    // hold the keyboard: it goes to the first control of what shows now, as on any other page.
    const FocusMemory focus = FocusMemory::ofPageGoing(this);
    m_view->render(view);
    if (!m_hasContent || view.content != m_shown.content) {
        m_view->setContent(buildContent(view.content));
        m_hasContent = true;
    }
    m_shown = std::move(view);
    const QWidget* focused = window()->focusWidget();
    if (focused == nullptr || !isAncestorOf(focused))
        KeyboardHandOff::into(focus, this);
}

void CategoryPage::pick(const ConnectedProvider& provider) {
    m_selected = provider;
    if (m_sources.navigation.requestedProvider())
        m_sources.navigation.setRequestedProvider(std::nullopt);
    m_burst->schedule();
}

QWidget* CategoryPage::buildContent(const CategoryPresenter::Content& content) {
    QWidget* page = nullptr;
    ShownText name;
    switch (content.kind) {
    case CategoryPresenter::Content::Kind::github:
        page = createGitHubPage(m_sources, nullptr);
        name = ShownText::plain(std::string(providerTitle(ConnectedProvider::github())));
        break;
    case CategoryPresenter::Content::Kind::deployments:
        page = createDeploymentsPage(m_sources, nullptr);
        name = ShownText::plain(std::string(providerTitle(ConnectedProvider::vercel())));
        break;
    case CategoryPresenter::Content::Kind::integration:
        page = createIntegrationPage(*content.integration, false, m_sources, nullptr);
        name = ShownText::plain(std::string(providerTitle(ConnectedProvider::of(*content.integration))));
        break;
    }
    if (page)
        return page;
    auto* frame = new PageFrame;
    frame->setContent(createPendingPage(name));
    return frame;
}

QWidget* createCategoryPage(PageSources& sources, QWidget* parent) {
    return new CategoryPage(sources, parent);
}

} // namespace quillbrook
