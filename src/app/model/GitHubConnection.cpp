/*
 * Gathers what pages need for connecting GitHub into one object that stores none of it. The
 * repository comes from the selected project, whether a key is stored from GitHub's channel, and
 * lists, checks and progress from the connect flow; the rules and the masked key are asked of
 * ModelCore. Commands go to ModelCore too, and pages read the getters again when `changed` fires,
 * so the constructor has to listen to all of these sources.
 */
#include "app/model/GitHubConnection.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

GitHubConnection::GitHubConnection(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    // `repository()` depends on which project is selected, so a workspace change has to reach
    // listeners too.
    watch({static_cast<int>(F::workspace), static_cast<int>(F::connectionDrafts)});
    // Every part of the flow, the masked key included.
    QObject::connect(&model.githubFlow(), &ConnectFlow::changed, this, [this] { Q_EMIT changed(); });
    // Whether a key is stored is GitHub's own part.
    QObject::connect(&model.channel(ConnectedProvider::github()), &ProviderChannelState::changed, this,
                     [this](ProviderChannelState::Part part) {
                         // The channel reports its other parts here as well; `hasToken()` is the
                         // one thing read from it, so those would make listeners read unchanged
                         // values again.
                         if (part == ProviderChannelState::Part::key)
                             Q_EMIT changed();
                     });
}

std::string GitHubConnection::repository() const {
    return model().workspace().selected().githubRepository;
}
bool GitHubConnection::hasToken() const {
    return model().channel(ConnectedProvider::github()).hasKey();
}
std::optional<std::string> GitHubConnection::tokenProblem(const std::string& token) const {
    return model().tokenProblem(token);
}
void GitHubConnection::loadRepositories(const std::string& token) {
    model().loadRepositories(token);
}
const std::vector<RepositoryInfo>& GitHubConnection::repositories() const {
    return model().githubFlow().repositories();
}
bool GitHubConnection::listLoading() const {
    return model().githubFlow().listLoading();
}
const std::optional<std::string>& GitHubConnection::listError() const {
    return model().githubFlow().listError();
}
std::optional<std::string> GitHubConnection::newRepositoryNameProblem(const std::string& name) const {
    return model().newRepositoryNameProblem(name);
}
std::string GitHubConnection::suggestedRepositoryName() const {
    return model().suggestedRepositoryName();
}
void GitHubConnection::createRepository(const std::string& name, bool isPrivate, const std::string& token,
                                        std::function<void(const std::string&)> completion) {
    model().createRepository(name, isPrivate, token, std::move(completion));
}
bool GitHubConnection::creating() const {
    return model().githubFlow().creating();
}
const std::optional<std::string>& GitHubConnection::created() const {
    return model().githubFlow().created();
}
const ConnectionChecks& GitHubConnection::checks() const {
    return model().githubFlow().checks();
}
bool GitHubConnection::verifying() const {
    return model().githubFlow().verifying();
}
void GitHubConnection::connect(const std::string& repository, const std::string& token) {
    model().connectGitHub(repository, token);
}
// `done` can run twice when the keyring did not answer, so what it captures has to outlive the
// first call.
void GitHubConnection::disconnect(DisconnectionDone done) {
    model().disconnectGitHub(std::move(done));
}

// ---- the GitHub connect form, page and connection card ----
std::optional<std::string> GitHubConnection::maskedKey() const {
    // None does not mean that no key is stored, since a key not yet read or not readable has no
    // mask either; `hasToken()` answers that question.
    return model().connectionMask(KeychainStore::Provider::github);
}

} // namespace quillbrook
