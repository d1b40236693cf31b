#pragma once

#include "core/integrations/StripeSnapshot.h"
#include "gui/pages/integrations/blocks/ChartCardContent.h"
#include "gui/pages/integrations/blocks/SectionContext.h"
#include "gui/pages/integrations/blocks/TileContent.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What the Stripe section shows of a snapshot: the test-mode pill, the empty state when the
// window holds no payment or refund, then one block per currency of the totals (ascending), and
// the closing note. Money is never summed across currencies: each block shows its own amounts in
// its own currency, formatted in the context's locale.
class StripeSectionPresenter {
public:
    struct CurrencyBlock {
        std::string currency;
        // "EUR · <start> → <end> · UTC", shown as composed.
        std::string header;
        // Net payments (emphasised, with the transaction count), payments, refunds, fees.
        std::vector<TileContent> totals;
        // MRR (and subscriptions) or its unavailable tile, then new customers or theirs.
        std::vector<TileContent> recurring;
        ChartCardContent netChart;
        // Only while the subscriptions could be read.
        std::optional<ChartCardContent> mrrChart;

        bool operator==(const CurrencyBlock&) const = default;
    };

    struct View {
        bool testMode = false;
        bool empty = false;
        std::vector<CurrencyBlock> blocks;

        bool operator==(const View&) const = default;
    };

    static constexpr const char* kTestMode = "Test mode";
    static constexpr const char* kEmptyIcon = "creditcard";
    static constexpr const char* kEmptyTitle = "No payment or refund transactions in this period.";
    static constexpr const char* kEmptyDetail = "Payouts, transfers and adjustments are excluded.";
    static constexpr const char* kClosingNote =
        "Balance transactions for payments and refunds only. Excludes payouts, transfers and adjustments. "
        "This is not MRR or your account balance. Currencies are never combined.";

    StripeSectionPresenter() = delete;

    static View build(const StripeSnapshot& snapshot, const SectionContext& context);

    // The per-day charts of one currency; the points are those of that currency only.
    static ChartCardContent netChart(const std::vector<DailyNet>& points, const std::string& currency,
                                     const SectionContext& context);
    static ChartCardContent mrrChart(const std::vector<DailyMRR>& points, const std::string& currency,
                                     const SectionContext& context);
};

} // namespace quillbrook
