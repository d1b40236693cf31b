#include "app/model/ProviderView.h"

#include "app/integrations/BusinessIntegrations.h"
#include "app/model/ModelCore.h"

namespace quillbrook {

ProviderView::ProviderView(ModelCore& model, ConnectedProvider provider, QObject* parent)
    : QObject(parent), m_model(model), m_provider(provider) {
    using F = ModelCore::Field;
    const auto follows = [kind = m_provider.kind](F field) {
        switch (kind) {
        case ConnectedProvider::Kind::github:
            return field == F::snapshot || field == F::isLoading || field == F::connectionError ||
                   field == F::githubSchedules || field == F::hasToken || field == F::workspace ||
                   field == F::language;
        case ConnectedProvider::Kind::vercel:
            return field == F::vercelSnapshot || field == F::vercelLoading || field == F::vercelError ||
                   field == F::vercelSchedules || field == F::workspace || field == F::language;
        case ConnectedProvider::Kind::integration:
            return field == F::workspace || field == F::language;
        }
        return false;
    };
    connect(&m_model, &ModelCore::published, this, [this, follows](F field) {
        if (follows(field))
            Q_EMIT changed();
    });
    if (m_provider.kind == ConnectedProvider::Kind::integration)
        connect(&m_model.integrations(), &BusinessIntegrations::published, this,
                [this](BusinessIntegrations::Field, std::optional<IntegrationKind> kind) {
                    if (!kind || kind == m_provider.integration)
                        Q_EMIT changed();
                });
}

bool ProviderView::connected() const {
    const WorkspaceProject& project = m_model.workspace().selected();
    switch (m_provider.kind) {
    case ConnectedProvider::Kind::github:
        return !project.githubRepository.empty();
    case ConnectedProvider::Kind::vercel:
        return !project.vercelProjects().empty();
    case ConnectedProvider::Kind::integration:
        return m_model.isIntegrationConnected(*m_provider.integration);
    }
    return false;
}

bool ProviderView::loading() const {
    switch (m_provider.kind) {
    case ConnectedProvider::Kind::github:
        return m_model.isLoading();
    case ConnectedProvider::Kind::vercel:
        return m_model.vercelLoading();
    case ConnectedProvider::Kind::integration:
        return m_model.integrations().loading(*m_provider.integration);
    }
    return false;
}

std::optional<std::string> ProviderView::error() const {
    switch (m_provider.kind) {
    case ConnectedProvider::Kind::github:
        return m_model.connectionError();
    case ConnectedProvider::Kind::vercel:
        return m_model.vercelError();
    case ConnectedProvider::Kind::integration:
        return m_model.integrations().error(*m_provider.integration);
    }
    return std::nullopt;
}

std::optional<Date> ProviderView::updatedAt() const {
    if (const auto* github = githubSnapshot())
        return github->fetchedAt;
    if (const auto* vercel = vercelSnapshot())
        return vercel->fetchedAt;
    if (const auto* data = integrationData())
        return data->fetchedAt();
    return std::nullopt;
}

bool ProviderView::hasData() const {
    return githubSnapshot() != nullptr || vercelSnapshot() != nullptr || integrationData() != nullptr;
}

std::string ProviderView::refreshStatus() const {
    switch (m_provider.kind) {
    case ConnectedProvider::Kind::github:
        return m_model.refreshStatus(false);
    case ConnectedProvider::Kind::vercel:
        return m_model.refreshStatus(true);
    case ConnectedProvider::Kind::integration:
        return {};
    }
    return {};
}

std::optional<RefreshSchedule> ProviderView::schedule() const {
    switch (m_provider.kind) {
    case ConnectedProvider::Kind::github:
        return m_model.githubSchedule();
    case ConnectedProvider::Kind::vercel:
        return m_model.vercelSchedule();
    case ConnectedProvider::Kind::integration:
        return std::nullopt;
    }
    return std::nullopt;
}

bool ProviderView::canRefresh() const {
    switch (m_provider.kind) {
    case ConnectedProvider::Kind::github:
        return m_model.canRefreshGitHub();
    case ConnectedProvider::Kind::vercel:
        return m_model.canRefreshVercel();
    case ConnectedProvider::Kind::integration:
        return connected() && !loading();
    }
    return false;
}

void ProviderView::refresh() {
    switch (m_provider.kind) {
    case ConnectedProvider::Kind::github:
        m_model.refresh(false);
        return;
    case ConnectedProvider::Kind::vercel:
        m_model.refreshVercel(false);
        return;
    case ConnectedProvider::Kind::integration:
        m_model.integrations().refresh(*m_provider.integration);
        return;
    }
}

const GitHubSnapshot* ProviderView::githubSnapshot() const {
    if (m_provider.kind != ConnectedProvider::Kind::github)
        return nullptr;
    const auto& snapshot = m_model.snapshot();
    return snapshot ? &*snapshot : nullptr;
}

const VercelSnapshot* ProviderView::vercelSnapshot() const {
    if (m_provider.kind != ConnectedProvider::Kind::vercel)
        return nullptr;
    const auto& snapshot = m_model.vercelSnapshot();
    return snapshot ? &*snapshot : nullptr;
}

const IntegrationData* ProviderView::integrationData() const {
    if (m_provider.kind != ConnectedProvider::Kind::integration)
        return nullptr;
    const auto& data = m_model.integrations().data(*m_provider.integration);
    return data ? &*data : nullptr;
}

} // namespace quillbrook
