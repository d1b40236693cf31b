#include "gui/pages/github/GitHubConnectForm.h"

namespace quillbrook {

QWidget* createGitHubConnectForm([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
