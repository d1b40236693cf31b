#pragma once

#include "app/model/ConnectFlow.h"
#include "core/vercel/VercelProjectChoice.h"
#include "core/workspace/ProjectFolder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {

// Vercel's connection flow of the selected project: besides what every flow holds, the projects
// the token can read and the project (and team) the project folder's Vercel link names.
// `VercelConnection` is its read face.
class VercelConnectFlow : public ConnectFlow {
public:
    const std::vector<VercelProjectChoice>& choices() const { return m_choices; }
    void setChoices(std::vector<VercelProjectChoice> value) {
        assign(m_choices, std::move(value), Part::list);
    }
    const std::optional<std::string>& detectedProjectID() const { return m_detectedProjectID; }
    // The team of the detected project, when its link names one.
    const std::optional<std::string>& detectedTeamID() const { return m_detectedTeamID; }
    // The project and team of a folder's Vercel link, or none: one assignment, announced once.
    void setDetectedLink(const std::optional<VercelLink>& link) {
        m_detectedTeamID = link ? link->teamID : std::nullopt;
        assign(m_detectedProjectID, link ? std::optional<std::string>(link->projectID) : std::nullopt,
               Part::detected);
    }

private:
    std::vector<VercelProjectChoice> m_choices;
    std::optional<std::string> m_detectedProjectID;
    std::optional<std::string> m_detectedTeamID;
};

} // namespace quillbrook
