#include "app/model/GitHubConnection.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

GitHubConnection::GitHubConnection(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    watch({static_cast<int>(F::workspace), static_cast<int>(F::githubChecks),
           static_cast<int>(F::githubVerifying), static_cast<int>(F::githubRepositories),
           static_cast<int>(F::githubListLoading), static_cast<int>(F::githubListError),
           static_cast<int>(F::githubCreating), static_cast<int>(F::githubCreated),
           static_cast<int>(F::detectedRepository), static_cast<int>(F::connectionDrafts)});
    // The GitHub connect form, page and connection card.
    watch({static_cast<int>(F::connectionMasks)});
    // Whether a key is stored is GitHub's own part.
    QObject::connect(&model.channel(ConnectedProvider::github()), &ProviderChannelState::changed, this,
                     [this](ProviderChannelState::Part part) {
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
    return model().githubRepositories();
}
bool GitHubConnection::listLoading() const {
    return model().githubListLoading();
}
const std::optional<std::string>& GitHubConnection::listError() const {
    return model().githubListError();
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
    return model().githubCreating();
}
const std::optional<std::string>& GitHubConnection::created() const {
    return model().githubCreated();
}
const ConnectionChecks& GitHubConnection::checks() const {
    return model().githubChecks();
}
bool GitHubConnection::verifying() const {
    return model().githubVerifying();
}
void GitHubConnection::connect(const std::string& repository, const std::string& token) {
    model().connectGitHub(repository, token);
}
void GitHubConnection::disconnect() {
    model().disconnectGitHub();
}

// ---- the GitHub connect form, page and connection card ----
std::optional<std::string> GitHubConnection::maskedKey() const {
    return model().connectionMask(KeychainStore::Provider::github);
}

} // namespace quillbrook
