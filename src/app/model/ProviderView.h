#pragma once

#include "app/model/ProviderChannel.h"
#include "core/base/Date.h"
#include "core/integrations/IntegrationData.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/RefreshSchedule.h"

#include <QObject>

#include <optional>
#include <string>
#include <type_traits>

namespace quillbrook {

class ModelCore;

// What a page reads of one provider of the selected project, the same for GitHub, Vercel and
// every further integration: the read face of the provider's one object (`ProviderChannelState`).
// Whether it is connected, its data, whether a read is under way, its last error, when its data
// was read, and refreshing it. `changed` follows this provider's object only (and the workspace,
// where its connection lives, and the language its status line is written in).
class ProviderView : public QObject {
    Q_OBJECT

public:
    ProviderView(ModelCore& model, ConnectedProvider provider, ProviderChannelState& channel,
                 QObject* parent = nullptr);

    const ConnectedProvider& provider() const { return m_provider; }
    // The selected project holds this provider's connection.
    bool connected() const { return m_channel.connected(); }
    bool loading() const { return m_channel.loading(); }
    // The selected project's connection is being disconnected (its key removed from the keyring):
    // Disconnect shows it is busy, and connecting or refreshing the provider waits for the outcome.
    bool disconnecting() const;
    // The last read's error text (a fixed English sentence of the provider's errors); none after
    // a successful read.
    std::optional<std::string> error() const { return m_channel.error(); }
    // When the shown data was read; none without data.
    std::optional<Date> updatedAt() const { return m_channel.fetchedAt(); }
    // The data last read, when it is of type `Snapshot` (`GitHubSnapshot`, `VercelSnapshot`,
    // `StripeSnapshot`, …, or the whole `IntegrationData` of a further integration); null
    // otherwise.
    template <typename Snapshot> const Snapshot* snapshot() const;
    // Whether any data is held.
    bool hasData() const { return m_channel.hasSnapshot(); }
    // The refresh schedule's line for polled providers (GitHub, Vercel); empty for the others,
    // which are read on demand.
    std::string refreshStatus() const { return m_channel.refreshStatus(); }
    // The polled providers' schedule for the selected project; none for the others.
    std::optional<RefreshSchedule> schedule() const { return m_channel.schedule(); }
    bool canRefresh() const { return m_channel.canRefresh(); }
    // Reads the provider again now (a manual refresh).
    void refresh() { m_channel.refresh(false); }

Q_SIGNALS:
    void changed();

private:
    ModelCore& m_model;
    ConnectedProvider m_provider;
    ProviderChannelState& m_channel;
};

template <typename Snapshot> const Snapshot* ProviderView::snapshot() const {
    if constexpr (std::is_constructible_v<IntegrationData::Value, Snapshot>) {
        const auto* channel = dynamic_cast<const ProviderChannel<IntegrationData>*>(&m_channel);
        return channel && channel->snapshot() ? channel->snapshot()->template get<Snapshot>() : nullptr;
    } else {
        const auto* channel = dynamic_cast<const ProviderChannel<Snapshot>*>(&m_channel);
        return channel && channel->snapshot() ? &*channel->snapshot() : nullptr;
    }
}

} // namespace quillbrook
