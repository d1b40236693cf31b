#pragma once

#include "core/base/Date.h"
#include "core/integrations/AgentMetricsSnapshot.h"
#include "core/integrations/DataFastSnapshot.h"
#include "core/integrations/GitLabSnapshot.h"
#include "core/integrations/LinearSnapshot.h"
#include "core/integrations/ResendSnapshot.h"
#include "core/integrations/SentrySnapshot.h"
#include "core/integrations/StripeSnapshot.h"
#include "core/integrations/SupabaseSnapshot.h"
#include "core/state/IntegrationKind.h"

#include <utility>
#include <variant>

namespace quillbrook {

// The last snapshot read from one further integration: one case per kind, carrying what that
// kind's client returns. A value; nothing of it is stored.
class IntegrationData {
public:
    // In the declaration order of the kinds: the index of a case is its kind.
    using Value = std::variant<LinearSnapshot, StripeSnapshot, GitLabSnapshot, DataFastSnapshot,
                               SentrySnapshot, SupabaseSnapshot, ResendSnapshot, AgentMetricsSnapshot>;
    static_assert(std::variant_size_v<Value> == kIntegrationKindCount, "one case per integration kind");

    template <typename Snapshot>
    requires std::is_constructible_v<Value, Snapshot&&> IntegrationData(Snapshot&& snapshot)
        : m_value(std::forward<Snapshot>(snapshot)) {}

    IntegrationKind kind() const { return static_cast<IntegrationKind>(m_value.index()); }
    // The carried snapshot's fetch date, whatever the case.
    Date fetchedAt() const;
    const Value& value() const { return m_value; }
    // The snapshot when it is of this type, else null.
    template <typename Snapshot> const Snapshot* get() const { return std::get_if<Snapshot>(&m_value); }

private:
    Value m_value;
};

} // namespace quillbrook
