// The JSON form of the workspace: reading with every limit, and writing.
#include "core/workspace/Workspace.h"

#include "core/base/Base64.h"
#include "core/json/StrictJson.h"
#include "core/text/Graphemes.h"
#include "core/workspace/IntegrationFields.h"
#include "core/workspace/WorkspaceError.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace quillbrook {
namespace workspace_coding_detail {

constexpr std::size_t kNameMaxCharacters = 40;
constexpr std::size_t kNoteMaxBytes = 1'000'000;
constexpr std::size_t kNoteFormattingMaxBytes = 4'000'000;
constexpr std::size_t kFolderBookmarkMaxBytes = 100'000;
constexpr std::size_t kSentryProjectMaxCharacters = 201;
constexpr std::size_t kSupabaseProjectMaxCharacters = 40;
constexpr std::size_t kMaxSnippets = 200;
constexpr std::size_t kSnippetTitleMaxCharacters = 100;
constexpr std::size_t kSnippetBodyMaxBytes = 100'000;
constexpr std::size_t kSnippetFormattingMaxBytes = 400'000;

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// ---- Reading ---------------------------------------------------------------------------------

Uuid asUuid(const Json& value, std::string_view key) {
    const std::string text = json::asString(value, key);
    const std::optional<Uuid> uuid = Uuid::parse(text);
    if (!uuid)
        throw DecodingError(std::string(key) + ": expected a UUID");
    return *uuid;
}

Uuid requireUuid(const Json& object, std::string_view key) {
    return asUuid(json::requireKey(object, key), key);
}

std::optional<std::string> optionalBytes(const Json& object, std::string_view key) {
    const std::optional<std::string> text = json::optionalString(object, key);
    if (!text)
        return std::nullopt;
    std::optional<std::string> bytes = base64Decode(*text);
    if (!bytes)
        throw DecodingError(std::string(key) + ": expected Base64 data");
    return bytes;
}

VercelConfiguration readVercel(const Json& value) {
    return VercelConfiguration::fromJson(value);
}

CodeSnippet readSnippet(const Json& value) {
    json::requireObject(value, "snippets");
    return CodeSnippet(requireUuid(value, "id"), json::requireString(value, "title"),
                       json::requireString(value, "language"), json::requireString(value, "body"),
                       optionalBytes(value, "formatting"));
}

WorkspaceProject readProject(const Json& value) {
    json::requireObject(value, "projects");
    WorkspaceProject project(requireUuid(value, "id"), json::requireString(value, "credentialAccount"));
    project.name = json::requireString(value, "name");
    project.githubRepository = json::requireString(value, "githubRepository");
    if (const Json* vercel = json::optionalKey(value, "vercel"))
        project.vercel = readVercel(*vercel);
    if (const Json* additional = json::optionalKey(value, "vercelAdditional")) {
        json::requireArray(*additional, "vercelAdditional");
        auto& list = project.vercelAdditional.emplace();
        list.reserve(additional->size());
        for (const Json& element : *additional)
            list.push_back(readVercel(element));
    }
    project.folderBookmark = optionalBytes(value, "folderBookmark");
    project.folderPath = json::optionalString(value, "folderPath");
    project.note = json::requireString(value, "note");
    project.noteFormatting = optionalBytes(value, "noteFormatting");
    project.focusIntent = json::requireString(value, "focusIntent");
    project.isSample = json::optionalBool(value, "isSample");
    if (const Json* snippets = json::optionalKey(value, "snippets")) {
        json::requireArray(*snippets, "snippets");
        auto& list = project.snippets.emplace();
        list.reserve(snippets->size());
        for (const Json& element : *snippets)
            list.push_back(readSnippet(element));
    }
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        const IntegrationFields& fields = integrationFields(kind);
        if (fields.scope != nullptr)
            project.*fields.scope = json::optionalString(value, fields.scopeKey);
        project.*fields.connected = json::optionalBool(value, fields.connectedKey);
    }
    return project;
}

// ---- Limits ----------------------------------------------------------------------------------

bool snippetWithinLimits(const CodeSnippet& snippet) {
    return graphemeCount(snippet.title) <= kSnippetTitleMaxCharacters &&
           snippet.body.size() <= kSnippetBodyMaxBytes &&
           (!snippet.formatting || snippet.formatting->size() <= kSnippetFormattingMaxBytes) &&
           CodeSnippet::isValidLanguage(snippet.language);
}

bool projectWithinLimits(const WorkspaceProject& project) {
    if (project.name.empty() || graphemeCount(project.name) > kNameMaxCharacters)
        return false;
    if (project.note.size() > kNoteMaxBytes)
        return false;
    if (project.linearProjectID && !project.linearProjectID->empty() &&
        !Uuid::parse(*project.linearProjectID))
        return false;
    if (project.sentryProject && graphemeCount(*project.sentryProject) > kSentryProjectMaxCharacters)
        return false;
    if (project.supabaseProject && graphemeCount(*project.supabaseProject) > kSupabaseProjectMaxCharacters)
        return false;
    if (project.vercelAdditional &&
        project.vercelAdditional->size() > WorkspaceProject::maxAdditionalVercelProjects)
        return false;
    if (project.folderBookmark && project.folderBookmark->size() > kFolderBookmarkMaxBytes)
        return false;
    if (project.snippets) {
        if (project.snippets->size() > kMaxSnippets)
            return false;
        std::unordered_set<Uuid> ids;
        for (const CodeSnippet& snippet : *project.snippets) {
            if (!ids.insert(snippet.id()).second)
                return false;
        }
    }
    if (project.noteFormatting && project.noteFormatting->size() > kNoteFormattingMaxBytes)
        return false;
    if (project.snippets) {
        for (const CodeSnippet& snippet : *project.snippets) {
            if (!snippetWithinLimits(snippet))
                return false;
        }
    }
    return true;
}

// ---- Writing ---------------------------------------------------------------------------------

void putBytes(OrderedJson& object, const char* key, const std::optional<std::string>& bytes) {
    if (bytes)
        object[key] = base64Encode(*bytes);
}

template <typename T> void putOptional(OrderedJson& object, const char* key, const std::optional<T>& value) {
    if (value)
        object[key] = *value;
}

OrderedJson writeSnippet(const CodeSnippet& snippet) {
    OrderedJson object = OrderedJson::object();
    object["id"] = snippet.id().text();
    object["title"] = snippet.title;
    object["language"] = snippet.language;
    object["body"] = snippet.body;
    putBytes(object, "formatting", snippet.formatting);
    return object;
}

OrderedJson writeProject(const WorkspaceProject& project) {
    OrderedJson object = OrderedJson::object();
    object["id"] = project.id().text();
    object["name"] = project.name;
    object["githubRepository"] = project.githubRepository;
    if (project.vercel)
        object["vercel"] = OrderedJson(project.vercel->toJson());
    if (project.vercelAdditional) {
        OrderedJson list = OrderedJson::array();
        for (const VercelConfiguration& configuration : *project.vercelAdditional)
            list.push_back(OrderedJson(configuration.toJson()));
        object["vercelAdditional"] = std::move(list);
    }
    putBytes(object, "folderBookmark", project.folderBookmark);
    putOptional(object, "folderPath", project.folderPath);
    object["note"] = project.note;
    putBytes(object, "noteFormatting", project.noteFormatting);
    object["focusIntent"] = project.focusIntent;
    putOptional(object, "isSample", project.isSample);
    if (project.snippets) {
        OrderedJson list = OrderedJson::array();
        for (const CodeSnippet& snippet : *project.snippets)
            list.push_back(writeSnippet(snippet));
        object["snippets"] = std::move(list);
    }
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        const IntegrationFields& fields = integrationFields(kind);
        if (fields.scope != nullptr)
            putOptional(object, fields.scopeKey, project.*fields.scope);
        putOptional(object, fields.connectedKey, project.*fields.connected);
    }
    object["credentialAccount"] = project.credentialAccount();
    return object;
}

} // namespace workspace_coding_detail

Workspace Workspace::decode(std::string_view bytes) {
    using namespace workspace_coding_detail;
    if (bytes.size() > maxDocumentBytes)
        throw WorkspaceError(WorkspaceError::Kind::invalidArchive);

    const Json document = json::parse(bytes);
    json::requireObject(document, "workspace");
    Workspace workspace;
    workspace.m_version = json::requireInt(document, "version");
    const Json& projects = json::requireArrayKey(document, "projects");
    workspace.m_projects.reserve(projects.size());
    for (const Json& element : projects)
        workspace.m_projects.push_back(readProject(element));
    workspace.m_selectedID = requireUuid(document, "selectedID");

    workspace.checkLimits();
    return workspace;
}

void Workspace::checkLimits() const {
    const auto refuse = [] { throw WorkspaceError(WorkspaceError::Kind::invalidArchive); };
    if (m_version != currentVersion || m_projects.empty() || m_projects.size() > maxProjects)
        refuse();
    std::unordered_set<Uuid> ids;
    std::unordered_set<std::string> accounts;
    for (const WorkspaceProject& project : m_projects) {
        if (!ids.insert(project.id()).second || !accounts.insert(project.credentialAccount()).second)
            refuse();
    }
    if (!ids.contains(m_selectedID))
        refuse();
    for (const WorkspaceProject& project : m_projects) {
        if (!workspace_coding_detail::projectWithinLimits(project))
            refuse();
    }
}

std::string Workspace::encode() const {
    using namespace workspace_coding_detail;
    OrderedJson document = OrderedJson::object();
    document["version"] = m_version;
    OrderedJson projects = OrderedJson::array();
    for (const WorkspaceProject& project : m_projects)
        projects.push_back(writeProject(project));
    document["projects"] = std::move(projects);
    document["selectedID"] = m_selectedID.text();
    // JSON text is Unicode: a malformed UTF-8 byte in a text (a folder path from a file system of
    // another encoding) is written as U+FFFD rather than failing the whole save.
    return document.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string Workspace::encodeForExport() const {
    // A plain json object keeps its keys sorted.
    return workspace_coding_detail::Json::parse(encode()).dump(2);
}

} // namespace quillbrook
