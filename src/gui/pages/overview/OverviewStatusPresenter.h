#pragma once

#include "app/design/Tone.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/Section.h"
#include "core/text/TextKey.h"
#include "core/vercel/Deployment.h"
#include "gui/design/Brand.h"
#include "gui/pages/overview/OverviewState.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The overview's status card: one row per watched service with its value, the rows that need
// attention first, and whether the refresh control shows activity. Plain values, no widgets.
class OverviewStatusPresenter {
public:
    struct StatusValue {
        enum class Kind { text, loading, notLoaded, error };
        Kind kind = Kind::notLoaded;
        ShownText text; // Kind::text: a key ("Passing") or a figure shown as given ("12", "$40.00")
        Tone tone = Tone::neutral;

        static StatusValue of(ShownText text, Tone tone) { return {Kind::text, std::move(text), tone}; }
        static StatusValue loading() { return {Kind::loading, {}, Tone::neutral}; }
        static StatusValue notLoaded() { return {Kind::notLoaded, {}, Tone::neutral}; }
        static StatusValue error() { return {Kind::error, {}, Tone::neutral}; }
        bool operator==(const StatusValue&) const = default;
    };

    struct StatusItem {
        std::string id;
        std::optional<std::string> icon;
        std::optional<Brand> brand;
        bool githubTint = false;
        // A key for GitHub's and Vercel's rows; a service's own name for an integration.
        ShownText title;
        StatusValue value;
        Section section = Section::overview;
        std::optional<ConnectedProvider> provider;
        bool operator==(const StatusItem&) const = default;
    };

    // The rows in their order: failures, then warnings and errors, then the rest, each group in
    // the order GitHub, Vercel, the integrations.
    static std::vector<StatusItem> statusItems(const OverviewState& state);
    // 0 for a failure, 1 for a warning or an error, 2 for anything else.
    static int urgency(const StatusValue& value);

    static StatusValue ciValue(const OverviewState& state);
    static StatusValue deployValue(const OverviewState& state);
    static StatusValue integrationValue(const OverviewState& state, IntegrationKind kind);
    // The newest production deployment; the first listed among equally new ones.
    static const Deployment* latestProduction(const std::vector<Deployment>& deployments);
    // "Live", "Failed", "Building", "Queued", "Canceled" as keys; any other status capitalised,
    // as given.
    static ShownText deployStatus(const std::string& status);

    // The refresh control's activity indicator.
    static bool refreshing(const OverviewState& state);
};

} // namespace quillbrook
