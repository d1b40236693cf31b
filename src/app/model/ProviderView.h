#pragma once

#include "core/base/Date.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/RefreshSchedule.h"

#include <QObject>

#include <optional>
#include <string>
#include <type_traits>

namespace quillbrook {

class ModelCore;
class IntegrationData;
struct GitHubSnapshot;
struct VercelSnapshot;

// What a page reads of one provider of the selected project, the same for GitHub, Vercel and
// every further integration: whether it is connected, its data, whether a read is under way, its
// last error, when its data was read, and refreshing it. `changed` follows this provider's parts
// only (and the workspace, where its connection lives).
class ProviderView : public QObject {
    Q_OBJECT

public:
    ProviderView(ModelCore& model, ConnectedProvider provider, QObject* parent = nullptr);

    const ConnectedProvider& provider() const { return m_provider; }
    // The selected project holds this provider's connection.
    bool connected() const;
    bool loading() const;
    // The last read's error text (a fixed English sentence of the provider's errors); none after
    // a successful read.
    std::optional<std::string> error() const;
    // When the shown data was read; none without data.
    std::optional<Date> updatedAt() const;
    // The data last read, when it is of type `Snapshot` (`GitHubSnapshot`, `VercelSnapshot`,
    // `StripeSnapshot`, …); null otherwise.
    template <typename Snapshot> const Snapshot* snapshot() const {
        if constexpr (std::is_same_v<Snapshot, GitHubSnapshot>)
            return githubSnapshot();
        else if constexpr (std::is_same_v<Snapshot, VercelSnapshot>)
            return vercelSnapshot();
        else
            return integrationSnapshot<Snapshot>();
    }
    // Whether any data is held.
    bool hasData() const;
    // The refresh schedule's line for polled providers (GitHub, Vercel); empty for the others,
    // which are read on demand.
    std::string refreshStatus() const;
    // The polled providers' schedule for the selected project; none for the others.
    std::optional<RefreshSchedule> schedule() const;
    bool canRefresh() const;
    // Reads the provider again now (a manual refresh).
    void refresh();

Q_SIGNALS:
    void changed();

private:
    const GitHubSnapshot* githubSnapshot() const;
    const VercelSnapshot* vercelSnapshot() const;
    const IntegrationData* integrationData() const;
    template <typename Snapshot> const Snapshot* integrationSnapshot() const;

    ModelCore& m_model;
    ConnectedProvider m_provider;
};

} // namespace quillbrook

#include "core/integrations/IntegrationData.h"

namespace quillbrook {

template <typename Snapshot> const Snapshot* ProviderView::integrationSnapshot() const {
    const IntegrationData* data = integrationData();
    return data ? data->get<Snapshot>() : nullptr;
}

} // namespace quillbrook
