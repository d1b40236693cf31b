/*
 * Turns a picker entry into a checked configuration; identifiers the constructor refuses give
 * nothing instead of an exception.
 */
#include "core/vercel/VercelProjectChoice.h"

#include "core/vercel/VercelError.h"

namespace quillbrook {

std::optional<VercelConfiguration> VercelProjectChoice::configuration() const {
    try {
        return VercelConfiguration(project.id, team ? team->id : std::string(), project.name);
    } catch (const VercelError&) {
        return std::nullopt;
    }
}

} // namespace quillbrook
