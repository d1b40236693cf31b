#include "gui/pages/integrations/IntegrationConnectFormAdapter.h"

#include "core/base/LinkPolicy.h"
#include "core/base/Url.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/ConnectionOutcome.h"
#include "gui/pages/common/Disconnection.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"

#include <QVBoxLayout>

namespace quillbrook {

IntegrationConnectFormAdapter::IntegrationConnectFormAdapter(IntegrationKind kind, PageSources& sources,
                                                             Texts texts, std::function<void()> onDisconnect,
                                                             QWidget* parent)
    : QWidget(parent), m_kind(kind), m_sources(sources), m_texts(std::move(texts)),
      m_onDisconnect(std::move(onDisconnect)), m_view(nullptr),
      m_burst(new ChangeBurst([this] { recompute(); }, this)) {
    IntegrationConnectFormView::Intents intents;
    intents.keyEdited = [this](const std::string& text) {
        m_texts.setKey(text);
        m_burst->schedule();
    };
    intents.scopeEdited = [this](const std::string& text) {
        m_texts.setScope(text);
        m_burst->schedule();
    };
    intents.verify = [this] {
        m_sources.integrations.connect(m_kind, m_texts.key(), m_texts.scope());
        ConnectionOutcome::follow(m_sources, ConnectedProvider::of(m_kind), this);
    };
    // The host's reset first: the page may go with the connection, and nothing of it is touched
    // after.
    intents.disconnect = [this] {
        if (m_onDisconnect)
            m_onDisconnect();
        Disconnection::run(m_sources, ConnectedProvider::of(m_kind), this);
    };
    intents.openLink = [this](const std::string& url) {
        // The key page is ours, not a provider's record; it still passes the one link rule.
        const auto parts = parseUrl(url);
        if (!parts)
            return;
        if (const auto checked = LinkPolicy{parts->host, false}.check(url))
            m_sources.navigation.openURL(*checked);
    };
    m_view = new IntegrationConnectFormView(kind, false, std::move(intents), this);
    m_holdNote = ConnectFormControls::draftHoldNote();
    m_view->setFootnote(m_holdNote);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_burst->follow(&m_sources.integrations, &IntegrationConnections::changed);
    m_burst->follow(&m_sources.projects, &ProjectsFacet::changed);
    m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
    m_burst->follow(&m_sources.navigation, &NavigationFacet::changed);
    recompute();
}

IntegrationConnectFormAdapter::Texts
IntegrationConnectFormAdapter::ownTexts(std::shared_ptr<std::pair<std::string, std::string>> store) {
    return Texts{[store] { return store->first; }, [store] { return store->second; },
                 [store](const std::string& text) { store->first = text; },
                 [store](const std::string& text) { store->second = text; }};
}

void IntegrationConnectFormAdapter::recompute() {
    IntegrationConnections& integrations = m_sources.integrations;
    const std::string key = m_texts.key();
    const std::string scope = m_texts.scope();
    m_view->setTyped(key, scope);
    m_view->render(IntegrationConnectFormPresenter::present(
        {m_kind, key, scope, integrations.loading(m_kind), integrations.isConnected(m_kind),
         integrations.checks(m_kind), integrations.disconnecting(m_kind)}));
    // While a draft is held the panel stays open; the note says so unless the panel is pinned.
    m_holdNote->setVisible(m_sources.projects.holdsConnectionDraft() && !m_sources.navigation.isPinned());
}

} // namespace quillbrook
