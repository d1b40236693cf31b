// The JSON form of the workspace: reading with every limit, and writing.
#include "core/workspace/Workspace.h"

#include "core/base/Base64.h"
#include "core/json/StrictJson.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"
#include "core/workspace/IntegrationFields.h"
#include "core/workspace/WorkspaceError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <unordered_map>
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

// The texts the panel draws are cut as they are read, so a hand-edited or imported file cannot make
// a row cost seconds to draw, and the file stays readable: every character to the marks limit (the
// limits below then count what is left), and a line without a limit of its own to
// `MarkLimit::lineBytes`. Notes and snippet bodies are the editors' to bound.
std::string drawnText(std::string text) {
    return MarkLimit::exceeded(text) ? MarkLimit::cut(text) : std::move(text);
}

std::string drawnLine(std::string text) {
    return text.size() > MarkLimit::lineBytes || MarkLimit::exceeded(text)
               ? MarkLimit::cut(text, MarkLimit::lineBytes)
               : std::move(text);
}

std::optional<std::string> drawnLine(std::optional<std::string> text) {
    if (text)
        *text = drawnLine(std::move(*text));
    return text;
}

VercelConfiguration readVercel(const Json& value) {
    VercelConfiguration configuration = VercelConfiguration::fromJson(value);
    configuration.projectID = drawnLine(std::move(configuration.projectID));
    configuration.teamID = drawnLine(std::move(configuration.teamID));
    configuration.name = drawnLine(std::move(configuration.name));
    return configuration;
}

CodeSnippet readSnippet(const Json& value) {
    json::requireObject(value, "snippets");
    return CodeSnippet(requireUuid(value, "id"), drawnText(json::requireString(value, "title")),
                       json::requireString(value, "language"), json::requireString(value, "body"),
                       optionalBytes(value, "formatting"));
}

WorkspaceProject readProject(const Json& value) {
    json::requireObject(value, "projects");
    WorkspaceProject project(requireUuid(value, "id"), json::requireString(value, "credentialAccount"));
    project.name = drawnText(json::requireString(value, "name"));
    project.githubRepository = drawnLine(json::requireString(value, "githubRepository"));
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
    project.folderPath = drawnLine(json::optionalString(value, "folderPath"));
    project.note = json::requireString(value, "note");
    project.noteFormatting = optionalBytes(value, "noteFormatting");
    project.focusIntent = drawnLine(json::requireString(value, "focusIntent"));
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
            project.*fields.scope = drawnLine(json::optionalString(value, fields.scopeKey));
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

// The stored text of a value. JSON text is Unicode: a malformed UTF-8 byte in a text (a folder
// path from a file system of another encoding) is written as U+FFFD rather than failing the save.
// Counts the bytes written (see `Workspace::bytesEncoded`).
std::atomic<std::uint64_t> bytesEncoded{0};

std::string dumpStored(const OrderedJson& value) {
    std::string stored = value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    bytesEncoded += stored.size();
    return stored;
}

// The bytes `dumpStored` writes for a text (quoted, escaped), counted without writing it; nothing
// for malformed UTF-8, whose replacement only the writer knows.
std::optional<std::size_t> storedTextBytes(std::string_view text) {
    if (!isValidUtf8(text))
        return std::nullopt;
    std::size_t bytes = text.size() + 2;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\')
            bytes += 1;
        else if (c < 0x20)
            bytes += c == '\b' || c == '\t' || c == '\n' || c == '\f' || c == '\r' ? 1 : 5;
    }
    return bytes;
}

// The bytes of a key and its value in a stored object, with the comma after it, less the value's
// own: what `"key":""` and its comma take, less the two quotes.
std::size_t memberFraming(const char* key) {
    OrderedJson object = OrderedJson::object();
    object[key] = "";
    // {"key":""} less one of its braces and the quotes; the other brace stands for the comma.
    return object.dump(-1, ' ', false, OrderedJson::error_handler_t::replace).size() - 3;
}

// Counts the projects written whole (see `Workspace::projectsEncoded`).
std::atomic<std::uint64_t> projectsEncoded{0};

// A project's stored object is written in these parts, in this order; a part writes one key, or
// none when its field is absent, except `integrations`, which writes each kind's scope and flag.
enum class ProjectPart {
    id,
    name,
    githubRepository,
    vercel,
    vercelAdditional,
    folderBookmark,
    folderPath,
    note,
    noteFormatting,
    focusIntent,
    isSample,
    snippets,
    integrations,
    credentialAccount,
};
constexpr ProjectPart kProjectParts[] = {
    ProjectPart::id,
    ProjectPart::name,
    ProjectPart::githubRepository,
    ProjectPart::vercel,
    ProjectPart::vercelAdditional,
    ProjectPart::folderBookmark,
    ProjectPart::folderPath,
    ProjectPart::note,
    ProjectPart::noteFormatting,
    ProjectPart::focusIntent,
    ProjectPart::isSample,
    ProjectPart::snippets,
    ProjectPart::integrations,
    ProjectPart::credentialAccount,
};

void writePart(OrderedJson& object, const WorkspaceProject& project, ProjectPart part) {
    switch (part) {
    case ProjectPart::id:
        object["id"] = project.id().text();
        return;
    case ProjectPart::name:
        object["name"] = project.name;
        return;
    case ProjectPart::githubRepository:
        object["githubRepository"] = project.githubRepository;
        return;
    case ProjectPart::vercel:
        if (project.vercel)
            object["vercel"] = OrderedJson(project.vercel->toJson());
        return;
    case ProjectPart::vercelAdditional:
        if (project.vercelAdditional) {
            OrderedJson list = OrderedJson::array();
            for (const VercelConfiguration& configuration : *project.vercelAdditional)
                list.push_back(OrderedJson(configuration.toJson()));
            object["vercelAdditional"] = std::move(list);
        }
        return;
    case ProjectPart::folderBookmark:
        putBytes(object, "folderBookmark", project.folderBookmark);
        return;
    case ProjectPart::folderPath:
        putOptional(object, "folderPath", project.folderPath);
        return;
    case ProjectPart::note:
        object["note"] = project.note;
        return;
    case ProjectPart::noteFormatting:
        putBytes(object, "noteFormatting", project.noteFormatting);
        return;
    case ProjectPart::focusIntent:
        object["focusIntent"] = project.focusIntent;
        return;
    case ProjectPart::isSample:
        putOptional(object, "isSample", project.isSample);
        return;
    case ProjectPart::snippets:
        if (project.snippets) {
            OrderedJson list = OrderedJson::array();
            for (const CodeSnippet& snippet : *project.snippets)
                list.push_back(writeSnippet(snippet));
            object["snippets"] = std::move(list);
        }
        return;
    case ProjectPart::integrations:
        for (const IntegrationKind kind : kAllIntegrationKinds) {
            const IntegrationFields& fields = integrationFields(kind);
            if (fields.scope != nullptr)
                putOptional(object, fields.scopeKey, project.*fields.scope);
            putOptional(object, fields.connectedKey, project.*fields.connected);
        }
        return;
    case ProjectPart::credentialAccount:
        object["credentialAccount"] = project.credentialAccount();
        return;
    }
}

bool samePart(const WorkspaceProject& a, const WorkspaceProject& b, ProjectPart part) {
    switch (part) {
    case ProjectPart::id:
        return a.id() == b.id();
    case ProjectPart::name:
        return a.name == b.name;
    case ProjectPart::githubRepository:
        return a.githubRepository == b.githubRepository;
    case ProjectPart::vercel:
        return a.vercel == b.vercel;
    case ProjectPart::vercelAdditional:
        return a.vercelAdditional == b.vercelAdditional;
    case ProjectPart::folderBookmark:
        return a.folderBookmark == b.folderBookmark;
    case ProjectPart::folderPath:
        return a.folderPath == b.folderPath;
    case ProjectPart::note:
        return a.note == b.note;
    case ProjectPart::noteFormatting:
        return a.noteFormatting == b.noteFormatting;
    case ProjectPart::focusIntent:
        return a.focusIntent == b.focusIntent;
    case ProjectPart::isSample:
        return a.isSample == b.isSample;
    case ProjectPart::snippets:
        return a.snippets == b.snippets;
    case ProjectPart::integrations:
        return std::all_of(std::begin(kAllIntegrationKinds), std::end(kAllIntegrationKinds),
                           [&](IntegrationKind kind) {
                               const IntegrationFields& fields = integrationFields(kind);
                               return a.*fields.connected == b.*fields.connected &&
                                      (fields.scope == nullptr || a.*fields.scope == b.*fields.scope);
                           });
    case ProjectPart::credentialAccount:
        return a.credentialAccount() == b.credentialAccount();
    }
    return false;
}

OrderedJson writeProject(const WorkspaceProject& project) {
    ++projectsEncoded;
    OrderedJson object = OrderedJson::object();
    for (const ProjectPart part : kProjectParts)
        writePart(object, project, part);
    return object;
}

// The bytes a part takes in its project's stored object, each key with the comma after it: an
// object of k > 0 members is stored as 2 braces, the members and k - 1 commas.
std::size_t partBytes(const WorkspaceProject& project, ProjectPart part) {
    // The scratchpad and its formatting, a megabyte or more each, are measured without writing
    // them: an edit measured at every key would cost the note rather than the key.
    if (part == ProjectPart::note) {
        static const std::size_t framing = memberFraming("note");
        if (const std::optional<std::size_t> bytes = storedTextBytes(project.note))
            return framing + *bytes;
    } else if (part == ProjectPart::noteFormatting) {
        static const std::size_t framing = memberFraming("noteFormatting");
        // Stored as Base64 text, which needs no escape: four characters for every three bytes
        // begun, between quotes.
        return project.noteFormatting ? framing + 2 + (project.noteFormatting->size() + 2) / 3 * 4 : 0;
    }
    OrderedJson object = OrderedJson::object();
    writePart(object, project, part);
    return object.empty() ? 0 : dumpStored(object).size() - 1;
}

// The same for the snippets, measured snippet by snippet: an array of n > 0 elements is stored as
// 2 brackets, the elements and n - 1 commas, an empty one as 2 brackets. Snippets present alike on
// both sides cancel out and are not encoded.
std::ptrdiff_t snippetsGrowth(const WorkspaceProject& before, const WorkspaceProject& after) {
    const auto frame = [](const WorkspaceProject& project) -> std::ptrdiff_t {
        if (!project.snippets)
            return 0;
        // "snippets":[] and its comma, less one comma that the first element brings.
        static const std::ptrdiff_t emptyPart = [] {
            OrderedJson object = OrderedJson::object();
            object["snippets"] = OrderedJson::array();
            return static_cast<std::ptrdiff_t>(dumpStored(object).size());
        }();
        return project.snippets->empty() ? emptyPart - 1 : emptyPart - 2;
    };
    const auto element = [](const CodeSnippet& snippet) {
        return static_cast<std::ptrdiff_t>(dumpStored(writeSnippet(snippet)).size()) + 1;
    };
    static const std::vector<CodeSnippet> none;
    const std::vector<CodeSnippet>& old = before.snippets ? *before.snippets : none;
    const std::vector<CodeSnippet>& now = after.snippets ? *after.snippets : none;
    std::unordered_multimap<Uuid, const CodeSnippet*> unmatched;
    unmatched.reserve(old.size());
    for (const CodeSnippet& snippet : old)
        unmatched.emplace(snippet.id(), &snippet);
    std::ptrdiff_t growth = frame(after) - frame(before);
    for (const CodeSnippet& snippet : now) {
        const auto [first, last] = unmatched.equal_range(snippet.id());
        const auto same =
            std::find_if(first, last, [&](const auto& entry) { return *entry.second == snippet; });
        if (same != last) {
            unmatched.erase(same);
            continue;
        }
        growth += element(snippet);
    }
    for (const auto& [id, snippet] : unmatched)
        growth -= element(*snippet);
    return growth;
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
    return dumpStored(document);
}

std::ptrdiff_t Workspace::storedGrowth(const WorkspaceProject& before, const WorkspaceProject& after) {
    using namespace workspace_coding_detail;
    std::ptrdiff_t growth = 0;
    for (const ProjectPart part : kProjectParts) {
        if (part == ProjectPart::snippets)
            growth += snippetsGrowth(before, after);
        else if (!samePart(before, after, part))
            growth += static_cast<std::ptrdiff_t>(partBytes(after, part)) -
                      static_cast<std::ptrdiff_t>(partBytes(before, part));
    }
    return growth;
}

std::uint64_t Workspace::projectsEncoded() {
    return workspace_coding_detail::projectsEncoded.load();
}

std::uint64_t Workspace::bytesEncoded() {
    return workspace_coding_detail::bytesEncoded.load();
}

std::string Workspace::encodeForExport() const {
    // A plain json object keeps its keys sorted.
    const workspace_coding_detail::Json document = workspace_coding_detail::Json::parse(encode());
    std::string indented = document.dump(2);
    // Indenting adds some 60 bytes a record: a workspace near the limit is written compact, as
    // large as its stored form, so that what is exported can always be read back.
    if (indented.size() <= maxDocumentBytes)
        return indented;
    return document.dump();
}

} // namespace quillbrook
