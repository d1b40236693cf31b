#include "gui/pages/github/GitHubPage.h"

namespace quillbrook {

QWidget* createGitHubPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
