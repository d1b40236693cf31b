/*
 * Maps each error kind to a fixed sentence; the texts are string literals, so the returned pointer
 * outlives the error object.
 */
#include "core/workspace/WorkspaceError.h"

namespace quillbrook {

const char* WorkspaceError::what() const noexcept {
    switch (m_kind) {
    case Kind::invalidName:
        return "Use a project name between 1 and 40 characters on one line.";
    case Kind::duplicateName:
        return "A project already uses this name.";
    case Kind::lastProject:
        return "Keep at least one project in your workspace.";
    case Kind::invalidArchive:
        return "The saved workspace could not be read. Its data has been preserved.";
    case Kind::projectLimit:
        return "A workspace can contain up to 100 projects.";
    }
    // Reached only when `m_kind` holds no listed enumerator; every case above returns.
    return "The saved workspace could not be read. Its data has been preserved.";
}

} // namespace quillbrook
