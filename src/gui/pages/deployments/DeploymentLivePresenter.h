#pragma once

#include "core/vercel/Deployment.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The live view of the deployments page: which successful deployment's site it embeds, the
// picker's entries, and the origin label over the embedded site. Plain values, no widgets.
class DeploymentLivePresenter {
public:
    struct State {
        bool demoData = false;
        // The snapshot's deployments in its order; null or empty shows the empty placeholder.
        const std::vector<Deployment>* deployments = nullptr;
        // The uid the user picked, kept while that deployment is gone.
        std::optional<std::string> liveDeployment;
        std::string locale;
        std::string timeZoneId;
        // The language of the environment words.
        std::string language;
    };

    enum class Kind { demo, noDeployment, site };

    struct Entry {
        std::string uid;
        std::string text; // Vercel's data, shown as given, with the environment word translated
        bool operator==(const Entry&) const = default;
    };

    struct View {
        Kind kind = Kind::noDeployment;
        std::vector<Entry> entries;
        std::string chosen;  // the uid of the embedded deployment
        std::string address; // its site, "https://host"
        std::string host;
        bool operator==(const View&) const = default;
    };

    static View present(const State& state);

    // The deployments that can be embedded: READY with a site address, in snapshot order.
    static std::vector<const Deployment*> successful(const std::vector<Deployment>& deployments);
    // The pick when it is still there, else the first production deployment, else the first.
    static std::optional<std::size_t> choose(const std::vector<const Deployment*>& successful,
                                             const std::optional<std::string>& liveDeployment);

    // The label over the site: the host the web view is on now (the chosen host until it has
    // loaded anything), and whether that is away from the chosen deployment's host.
    struct Origin {
        std::string host;
        bool away = false;
        bool operator==(const Origin&) const = default;
    };
    static Origin origin(const std::string& currentAddress, const std::string& chosenHost);

    // The host of an address, or empty when it has none.
    static std::string hostOf(const std::string& address);
};

} // namespace quillbrook
