/*
 * Checks the identifiers of a watched Vercel project and converts the configuration to and from
 * JSON. The constructor with arguments checks, while fromJson() fills the fields as stored, so
 * checked() must be called before stored identifiers are used in an address.
 */
#include "core/vercel/VercelConfiguration.h"

#include "core/json/StrictJson.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/text/Whitespace.h"
#include "core/vercel/VercelError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quillbrook {
namespace vercel_configuration_detail {

constexpr std::size_t kVercelIdentifierMaxLength = 150;
constexpr std::size_t kVercelNameMaxLength = 100;

// Compares plain ranges, so the locale has no influence and the bytes of non-ASCII letters are
// refused.
bool isVercelIdentifierCharacter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
           ch == '_';
}

bool isVercelIdentifier(const std::string& text, bool allowEmpty) {
    if (text.empty())
        return allowEmpty;
    // The limit is inclusive: 150 passes, 151 does not. Bytes equal characters here because only
    // ASCII is accepted.
    return text.size() <= kVercelIdentifierMaxLength &&
           std::all_of(text.begin(), text.end(), isVercelIdentifierCharacter);
}

} // namespace vercel_configuration_detail

VercelConfiguration::VercelConfiguration(std::string_view projectIDText, std::string_view teamIDText,
                                         std::optional<std::string> nameText) {
    using namespace vercel_configuration_detail;
    std::string project = trimWhitespace(projectIDText);
    std::string team = trimWhitespace(teamIDText);
    if (!isVercelIdentifier(project, false) || !isVercelIdentifier(team, true))
        throw VercelError(VercelError::Kind::invalidConfiguration);
    projectID = std::move(project);
    // An empty team stays absent, so toJson() writes no "teamID" key.
    if (!team.empty())
        teamID = std::move(team);
    // A long name is shortened, not refused. Counting graphemes keeps a character made of several
    // code points whole.
    if (nameText)
        name = graphemePrefix(MarkLimit::cut(*nameText), kVercelNameMaxLength);
}

VercelConfiguration VercelConfiguration::checked() const {
    return VercelConfiguration(projectID, teamID.value_or(std::string()), name);
}

nlohmann::json VercelConfiguration::toJson() const {
    nlohmann::json value = nlohmann::json::object();
    value["projectID"] = projectID;
    if (teamID)
        value["teamID"] = *teamID;
    if (name)
        value["name"] = *name;
    return value;
}

VercelConfiguration VercelConfiguration::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "Vercel configuration");
    // Starts from the unchecked constructor, so a stored identifier that breaks the rules still
    // loads and fails only in checked().
    VercelConfiguration configuration;
    configuration.projectID = json::requireString(value, "projectID");
    configuration.teamID = json::optionalString(value, "teamID");
    configuration.name = json::optionalString(value, "name");
    return configuration;
}

} // namespace quillbrook
