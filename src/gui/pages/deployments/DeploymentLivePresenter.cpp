/*
 * Turns a list of deployments into the plain values the live view draws. present() filters the
 * list with successful(), picks one index with choose(), then builds the entries and takes the
 * address and host from the chosen deployment. origin() is separate: it compares the address being
 * browsed with the chosen host, using the same hostOf() for parsing.
 */
#include "gui/pages/deployments/DeploymentLivePresenter.h"

#include "core/base/Url.h"
#include "core/text/DateTimeText.h"
#include "core/text/Whitespace.h"
#include "gui/pages/deployments/DeploymentsPresenter.h"

namespace quillbrook {

std::vector<const Deployment*>
DeploymentLivePresenter::successful(const std::vector<Deployment>& deployments) {
    // The pointers refer into the caller's vector, so that vector must outlive the result and stay
    // unmodified.
    std::vector<const Deployment*> result;
    for (const Deployment& deployment : deployments) {
        if (deployment.status() == "READY" && deployment.deploymentURL())
            result.push_back(&deployment);
    }
    return result;
}

std::optional<std::size_t> DeploymentLivePresenter::choose(const std::vector<const Deployment*>& successful,
                                                           const std::optional<std::string>& liveDeployment) {
    if (successful.empty())
        return std::nullopt;
    if (liveDeployment) {
        for (std::size_t index = 0; index < successful.size(); ++index) {
            if (successful[index]->uid == *liveDeployment)
                return index;
        }
    }
    // Also reached when the picked uid is not in the list. With a missing pick and the targets
    // preview, production, production, the result is 1.
    for (std::size_t index = 0; index < successful.size(); ++index) {
        if (successful[index]->target == "production")
            return index;
    }
    return 0;
}

std::string DeploymentLivePresenter::hostOf(const std::string& address) {
    const std::optional<UrlParts> parts = parseUrl(address);
    return parts ? parts->host : std::string();
}

DeploymentLivePresenter::View DeploymentLivePresenter::present(const State& state) {
    View view;
    if (state.demoData) {
        view.kind = Kind::demo;
        return view;
    }
    // A named empty vector keeps both arms of the conditional below lvalues, so the caller's list
    // is passed by reference. A temporary copy would leave the candidates dangling.
    static const std::vector<Deployment> none;
    const std::vector<const Deployment*> candidates =
        successful(state.deployments ? *state.deployments : none);
    const std::optional<std::size_t> chosen = choose(candidates, state.liveDeployment);
    // The view still has its default kind here, noDeployment.
    if (!chosen)
        return view;

    const DateTimeText created(DateTimeText::Style::abbreviatedDateShortTime, state.locale, state.timeZoneId);
    view.entries.reserve(candidates.size());
    for (const Deployment* deployment : candidates) {
        const std::optional<std::string> branch = deployment->branch();
        view.entries.push_back(
            {deployment->uid,
             DeploymentsPresenter::environmentWord(*deployment, state.language) + " · " +
                 firstLineExcerpt(branch.value_or(deployment->name), DeploymentsPresenter::kRowCharacters) +
                 " · " + created.format(deployment->createdAt())});
    }
    // The index counts within the filtered candidates, not within the snapshot's full list.
    const Deployment& deployment = *candidates[*chosen];
    view.kind = Kind::site;
    view.chosen = deployment.uid;
    view.address = deployment.deploymentURL().value_or(std::string());
    view.host = hostOf(view.address);
    return view;
}

DeploymentLivePresenter::Origin DeploymentLivePresenter::origin(const std::string& currentAddress,
                                                                const std::string& chosenHost) {
    if (currentAddress.empty())
        return {chosenHost, false};
    std::string host = hostOf(currentAddress);
    // Compared before the return moves the host out. An address without a host counts as away
    // whenever the chosen host is not empty.
    const bool away = host != chosenHost;
    // A page without a host (a blank frame, an error page) names its whole address.
    return {host.empty() ? currentAddress : std::move(host), away};
}

} // namespace quillbrook
