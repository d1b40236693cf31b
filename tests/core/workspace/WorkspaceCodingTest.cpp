#include "core/workspace/Workspace.h"

#include "core/base/Base64.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/json/StrictJson.h"
#include "core/text/MarkLimit.h"
#include "core/workspace/IntegrationFields.h"
#include "core/workspace/WorkspaceError.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace quillbrook {
namespace {

using Json = nlohmann::json;

constexpr const char* kFirstId = "6f1c1b1e-3c5a-4b8e-9d6f-0a1b2c3d4e5f";
constexpr const char* kSecondId = "A0B1C2D3-E4F5-4A6B-8C7D-8E9FA0B1C2D3";

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text.append(piece);
    return text;
}

std::string numberedId(std::size_t n) {
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012zu", n);
    return text;
}

Json minimalProject(const std::string& id, const std::string& name) {
    return {{"id", id},   {"name", name},      {"githubRepository", ""},
            {"note", ""}, {"focusIntent", ""}, {"credentialAccount", id}};
}

Json minimalDocument() {
    return {{"version", 1},
            {"projects", Json::array({minimalProject(kFirstId, "Acme")})},
            {"selectedID", kFirstId}};
}

Json& firstProject(Json& document) {
    return document["projects"][0];
}

Json snippet(const std::string& id) {
    return {{"id", id}, {"title", "T"}, {"language", "Text"}, {"body", ""}};
}

enum class Outcome { readable, invalidArchive, readerError };

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::readable:
        return "readable";
    case Outcome::invalidArchive:
        return "invalidArchive";
    case Outcome::readerError:
        return "reader error";
    }
    return "?";
}

Outcome outcomeOf(std::string_view bytes) {
    try {
        Workspace::decode(bytes);
        return Outcome::readable;
    } catch (const WorkspaceError& error) {
        EXPECT_EQ(error.kind(), WorkspaceError::Kind::invalidArchive);
        return Outcome::invalidArchive;
    } catch (const DecodingError&) {
        return Outcome::readerError;
    }
}

struct DocumentCase {
    const char* label;
    std::function<void(Json&)> change;
    Outcome expected;
};

void runDocumentCases(const std::vector<DocumentCase>& cases) {
    for (const DocumentCase& c : cases) {
        Json document = minimalDocument();
        c.change(document);
        EXPECT_STREQ(outcomeName(outcomeOf(document.dump())), outcomeName(c.expected)) << c.label;
    }
}

TEST(WorkspaceCodingTest, EveryFieldSurvivesARoundTrip) {
    WorkspaceProject project("Acme", "acme/site", "Ship it \u2728", "Finish the landing page", false);
    project.vercel = VercelConfiguration("prj_1", "team_1", std::string("Site"));
    project.vercelAdditional =
        std::vector<VercelConfiguration>{VercelConfiguration("prj_2", "", std::nullopt)};
    project.folderBookmark = std::string("/home/me/acme\0\xFF", 15);
    project.folderPath = "/home/me/acme";
    project.noteFormatting = std::string("\x00\x01\x02", 3);
    project.isSample = false;
    CodeSnippet snippet("Deploy", "Shell", "vercel --prod");
    snippet.formatting = "{\"runs\":[]}";
    project.snippets = std::vector<CodeSnippet>{snippet, CodeSnippet("Empty", "Text", "")};
    // Every integration kind is set the same way, connected and then not, with a scope where it
    // has one: a kind the file leaves out comes back absent and fails.
    for (const bool connected : {true, false}) {
        for (const IntegrationKind kind : kAllIntegrationKinds)
            setConnected(project, kind, connected, kSecondId);
        Workspace workspace(project);
        workspace.add("Second");
        workspace.select(project.id());

        for (const std::string& encoded : {workspace.encode(), workspace.encodeForExport()}) {
            const Workspace decoded = Workspace::decode(encoded);
            EXPECT_EQ(decoded, workspace);
            EXPECT_EQ(decoded.selected().id(), project.id());
            for (const IntegrationKind kind : kAllIntegrationKinds) {
                EXPECT_EQ(decoded.selected().*integrationFields(kind).connected, connected) << rawValue(kind);
                EXPECT_EQ(savedScope(decoded.selected(), kind), hasScopeField(kind) ? kSecondId : "")
                    << rawValue(kind);
            }
        }
    }
    const Workspace workspace(project);
    EXPECT_EQ(workspace.encode().find('\n'), std::string::npos) << "the stored form is compact";
    EXPECT_NE(workspace.encodeForExport().find("\n  "), std::string::npos) << "the export form is indented";

    // Absent optional fields are left out, and a project keeps an absent snippet list absent.
    const Workspace plain(WorkspaceProject("Plain", "", "", "", true));
    const Json written = Json::parse(plain.encode());
    EXPECT_EQ(written["projects"][0].size(), 6u) << written.dump();
    EXPECT_EQ(written["projects"][0]["credentialAccount"], "personal-token");
    EXPECT_EQ(Workspace::decode(plain.encode()), plain);
}

TEST(WorkspaceCodingTest, WritesUpperCaseIdentifiersAndBase64) {
    Json document = minimalDocument();
    firstProject(document)["folderBookmark"] = base64Encode("/home/me");
    const Workspace workspace = Workspace::decode(document.dump());
    const Json written = Json::parse(workspace.encode());
    EXPECT_EQ(written["selectedID"], "6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F");
    EXPECT_EQ(written["projects"][0]["id"], "6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F");
    // The account is text, not an identifier: kept exactly as read.
    EXPECT_EQ(written["projects"][0]["credentialAccount"], kFirstId);
    EXPECT_EQ(written["projects"][0]["folderBookmark"], "L2hvbWUvbWU=");
    EXPECT_EQ(workspace.selected().folderBookmark, "/home/me");
}

TEST(WorkspaceCodingTest, ReadsNullAndMissingOptionalsAsAbsentAndIgnoresUnknownKeys) {
    Json document = minimalDocument();
    document["futureSetting"] = {{"nested", true}};
    Json& project = firstProject(document);
    project["isSample"] = nullptr;
    project["vercel"] = nullptr;
    project["snippets"] = nullptr;
    project["stripeConnected"] = nullptr;
    project["someday"] = 42;
    project["vercelAdditional"] = Json::array({{{"projectID", "not checked here!"}, {"unknown", 1}}});
    const Workspace workspace = Workspace::decode(document.dump());
    const WorkspaceProject& read = workspace.selected();
    EXPECT_FALSE(read.isSample);
    EXPECT_FALSE(read.vercel);
    EXPECT_FALSE(read.snippets);
    EXPECT_FALSE(read.stripeConnected);
    EXPECT_FALSE(read.linearConnected);
    ASSERT_EQ(read.vercelProjects().size(), 1u);
    EXPECT_EQ(read.vercelProjects()[0].projectID, "not checked here!");
}

TEST(WorkspaceCodingTest, StructuralFaultsAreReaderErrors) {
    runDocumentCases({
        {"missing credentialAccount", [](Json& d) { firstProject(d).erase("credentialAccount"); },
         Outcome::readerError},
        {"null name", [](Json& d) { firstProject(d)["name"] = nullptr; }, Outcome::readerError},
        {"number as note", [](Json& d) { firstProject(d)["note"] = 3; }, Outcome::readerError},
        {"text as optional flag", [](Json& d) { firstProject(d)["isSample"] = "yes"; }, Outcome::readerError},
        {"text as version", [](Json& d) { d["version"] = "1"; }, Outcome::readerError},
        {"projects not an array", [](Json& d) { d["projects"] = Json::object(); }, Outcome::readerError},
        {"project not an object", [](Json& d) { d["projects"] = Json::array({1}); }, Outcome::readerError},
        {"malformed selectedID", [](Json& d) { d["selectedID"] = "6f1c1b1e3c5a4b8e9d6f0a1b2c3d4e5f"; },
         Outcome::readerError},
        {"malformed project id",
         [](Json& d) { firstProject(d)["id"] = "{6f1c1b1e-3c5a-4b8e-9d6f-0a1b2c3d4e5f}"; },
         Outcome::readerError},
        {"Base64 with a line break", [](Json& d) { firstProject(d)["noteFormatting"] = "Zm9v\nYmFy"; },
         Outcome::readerError},
        {"Base64 without padding", [](Json& d) { firstProject(d)["folderBookmark"] = "Zg"; },
         Outcome::readerError},
        {"Vercel without projectID",
         [](Json& d) {
             firstProject(d)["vercel"] = {{"teamID", "team_1"}};
         },
         Outcome::readerError},
        {"snippet without body",
         [](Json& d) {
             firstProject(d)["snippets"] =
                 Json::array({{{"id", kSecondId}, {"title", "T"}, {"language", "Text"}}});
         },
         Outcome::readerError},
        // Reading comes before the limits: a structural fault wins over a breach.
        {"breach and reader fault",
         [](Json& d) {
             d["version"] = 2;
             firstProject(d).erase("note");
         },
         Outcome::readerError},
    });
    for (const char* text :
         {"", "{", "[]", "null", "{\"version\":1,", "not json", "{\"version\":1} trailing"})
        EXPECT_EQ(outcomeOf(text), Outcome::readerError) << text;
}

TEST(WorkspaceCodingTest, WorkspaceInvariantsAreArchiveErrors) {
    runDocumentCases({
        {"version 2", [](Json& d) { d["version"] = 2; }, Outcome::invalidArchive},
        {"no projects", [](Json& d) { d["projects"] = Json::array(); }, Outcome::invalidArchive},
        {"selectedID names no project", [](Json& d) { d["selectedID"] = kSecondId; },
         Outcome::invalidArchive},
        {"selectedID in lower case",
         [](Json& d) { d["selectedID"] = "6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F"; }, Outcome::readable},
        {"duplicate project ids",
         [](Json& d) {
             Json other = minimalProject(kFirstId, "Other");
             other["credentialAccount"] = "other";
             d["projects"].push_back(other);
         },
         Outcome::invalidArchive},
        {"same id in two cases",
         [](Json& d) {
             Json other = minimalProject("6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F", "Other");
             other["credentialAccount"] = "other";
             d["projects"].push_back(other);
         },
         Outcome::invalidArchive},
        {"duplicate credential accounts",
         [](Json& d) {
             Json other = minimalProject(kSecondId, "Other");
             other["credentialAccount"] = kFirstId;
             d["projects"].push_back(other);
         },
         Outcome::invalidArchive},
        {"duplicate names are allowed",
         [](Json& d) { d["projects"].push_back(minimalProject(kSecondId, "acme")); }, Outcome::readable},
        {"100 projects",
         [](Json& d) {
             for (std::size_t i = 1; i < 100; ++i)
                 d["projects"].push_back(minimalProject(numberedId(i), "P" + std::to_string(i)));
         },
         Outcome::readable},
        {"101 projects",
         [](Json& d) {
             for (std::size_t i = 1; i < 101; ++i)
                 d["projects"].push_back(minimalProject(numberedId(i), "P" + std::to_string(i)));
         },
         Outcome::invalidArchive},
    });
}

TEST(WorkspaceCodingTest, ProjectLimitsHoldAtTheirBoundary) {
    const std::string decomposedE = "e\u0301"; // one character, three bytes
    const auto set = [](const char* key, Json value) {
        return [key, value](Json& d) { firstProject(d)[key] = value; };
    };
    const auto bytes = [](std::size_t count) { return base64Encode(std::string(count, '\x7F')); };
    const auto snippets = [](std::size_t count) {
        Json list = Json::array();
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(snippet(numberedId(i)));
        return list;
    };
    const auto vercels = [](std::size_t count) {
        Json list = Json::array();
        for (std::size_t i = 0; i < count; ++i)
            list.push_back({{"projectID", "prj_" + std::to_string(i)}});
        return list;
    };
    runDocumentCases({
        {"name of 40 characters", set("name", repeated(decomposedE, 40)), Outcome::readable},
        {"name of 41 characters", set("name", repeated(decomposedE, 41)), Outcome::invalidArchive},
        {"empty name", set("name", ""), Outcome::invalidArchive},
        {"name with spaces and a line break", set("name", " a\nb "), Outcome::readable},
        {"note of 1,000,000 bytes", set("note", repeated("\u00E9", 500'000)), Outcome::readable},
        {"note of 1,000,001 bytes", set("note", repeated("\u00E9", 500'000) + "a"), Outcome::invalidArchive},
        {"empty Linear scope", set("linearProjectID", ""), Outcome::readable},
        {"Linear scope in lower case", set("linearProjectID", kFirstId), Outcome::readable},
        {"Linear scope not a UUID", set("linearProjectID", "ENG"), Outcome::invalidArchive},
        {"Sentry scope of 201 characters", set("sentryProject", repeated(decomposedE, 201)),
         Outcome::readable},
        {"Sentry scope of 202 characters", set("sentryProject", repeated("a", 202)), Outcome::invalidArchive},
        {"Supabase scope of 40 characters", set("supabaseProject", repeated(decomposedE, 40)),
         Outcome::readable},
        {"Supabase scope of 41 characters", set("supabaseProject", repeated("a", 41)),
         Outcome::invalidArchive},
        {"9 further Vercel projects", set("vercelAdditional", vercels(9)), Outcome::readable},
        {"10 further Vercel projects", set("vercelAdditional", vercels(10)), Outcome::invalidArchive},
        {"bookmark of 100,000 bytes", set("folderBookmark", bytes(100'000)), Outcome::readable},
        {"bookmark of 100,001 bytes", set("folderBookmark", bytes(100'001)), Outcome::invalidArchive},
        {"formatting of 4,000,000 bytes", set("noteFormatting", bytes(4'000'000)), Outcome::readable},
        {"formatting of 4,000,001 bytes", set("noteFormatting", bytes(4'000'001)), Outcome::invalidArchive},
        {"200 snippets", set("snippets", snippets(200)), Outcome::readable},
        {"201 snippets", set("snippets", snippets(201)), Outcome::invalidArchive},
        {"two snippets with one id", set("snippets", Json::array({snippet(kSecondId), snippet(kSecondId)})),
         Outcome::invalidArchive},
    });
}

TEST(WorkspaceCodingTest, SnippetLimitsHoldAtTheirBoundary) {
    const auto withSnippet = [](const char* key, Json value) {
        return [key, value](Json& d) {
            Json one = snippet(kSecondId);
            one[key] = value;
            firstProject(d)["snippets"] = Json::array({one});
        };
    };
    runDocumentCases({
        {"title of 100 characters", withSnippet("title", repeated("\U0001F1EA\U0001F1F8", 100)),
         Outcome::readable},
        {"title of 101 characters", withSnippet("title", repeated("\U0001F1EA\U0001F1F8", 101)),
         Outcome::invalidArchive},
        {"body of 100,000 bytes", withSnippet("body", repeated("\u20AC", 33'333) + "a"), Outcome::readable},
        {"body of 100,001 bytes", withSnippet("body", repeated("\u20AC", 33'333) + "ab"),
         Outcome::invalidArchive},
        {"formatting of 400,000 bytes", withSnippet("formatting", base64Encode(std::string(400'000, 'x'))),
         Outcome::readable},
        {"formatting of 400,001 bytes", withSnippet("formatting", base64Encode(std::string(400'001, 'x'))),
         Outcome::invalidArchive},
        {"language JSON", withSnippet("language", "JSON"), Outcome::readable},
        {"language json", withSnippet("language", "json"), Outcome::invalidArchive},
        {"language Markdown", withSnippet("language", "Markdown"), Outcome::readable},
        {"language Rust", withSnippet("language", "Rust"), Outcome::invalidArchive},
    });
}

TEST(WorkspaceCodingTest, InputOverTheSizeCapIsRefusedBeforeParsing) {
    std::string document = minimalDocument().dump();
    document.resize(Workspace::maxDocumentBytes, ' '); // trailing white space is valid JSON
    EXPECT_EQ(outcomeOf(document), Outcome::readable);
    document.push_back(' ');
    EXPECT_EQ(outcomeOf(document), Outcome::invalidArchive);
    // Not JSON at all, yet refused as an archive: the parser never saw it.
    EXPECT_EQ(outcomeOf(std::string(Workspace::maxDocumentBytes + 1, '{')), Outcome::invalidArchive);
}

// What an edit adds to the stored file, measured on the fields it changed, is what the whole file
// grows by, for every kind of field and every way a field appears, goes or changes.
TEST(WorkspaceCodingTest, StoredGrowthOfAProjectIsExactlyTheFilesGrowth) {
    WorkspaceProject base("Acme", "acme/site", "note", "ship", false);
    base.snippets = {CodeSnippet("One", "Text", "first"), CodeSnippet("Two", "Shell", "second")};
    base.noteFormatting = std::string("\x01\x02", 2);
    const struct {
        const char* label;
        std::function<void(WorkspaceProject&)> change;
    } edits[] = {
        {"nothing", [](WorkspaceProject&) {}},
        {"a typed letter", [](WorkspaceProject& p) { p.note += "x"; }},
        {"escaped characters", [](WorkspaceProject& p) { p.note += "\"\\\n\t\x01\x1f"; }},
        {"text outside ASCII", [](WorkspaceProject& p) { p.focusIntent = "caf\u00e9 \u2728"; }},
        {"malformed UTF-8", [](WorkspaceProject& p) { p.folderPath = "/home/\xFF\xC3"; }},
        {"malformed UTF-8 in the note", [](WorkspaceProject& p) { p.note += "\xC3(\xFF\xE2\x82"; }},
        {"every character a note escapes",
         [](WorkspaceProject& p) {
             for (int c = 0; c < 0x80; ++c)
                 p.note += static_cast<char>(c);
         }},
        {"a long note",
         [](WorkspaceProject& p) { p.note = std::string(1'000'000, 'n') + "\u00e9\U0001F600"; }},
        {"one byte of formatting", [](WorkspaceProject& p) { p.noteFormatting = "\x01"; }},
        {"three bytes of formatting",
         [](WorkspaceProject& p) { p.noteFormatting = std::string("\0\xFF\x7F", 3); }},
        {"four bytes of formatting", [](WorkspaceProject& p) { p.noteFormatting = std::string(4, '\0'); }},
        {"five bytes of formatting", [](WorkspaceProject& p) { p.noteFormatting = std::string(5, 'f'); }},
        {"the name", [](WorkspaceProject& p) { p.name = "A longer name"; }},
        {"formatting gone", [](WorkspaceProject& p) { p.noteFormatting.reset(); }},
        {"a bookmark", [](WorkspaceProject& p) { p.folderBookmark = std::string(100, '\0'); }},
        {"a Vercel project",
         [](WorkspaceProject& p) {
             p.setVercelProjects({VercelConfiguration("prj_1", "team_1", std::string("Site"))});
         }},
        {"two Vercel projects",
         [](WorkspaceProject& p) {
             p.setVercelProjects({VercelConfiguration("prj_1", "", std::nullopt),
                                  VercelConfiguration("prj_2", "", std::nullopt)});
         }},
        {"a sample mark", [](WorkspaceProject& p) { p.isSample = false; }},
        {"integrations",
         [](WorkspaceProject& p) {
             p.sentryProject = "acme/web";
             p.sentryConnected = true;
             p.resendConnected = false;
         }},
        {"a snippet edited", [](WorkspaceProject& p) { p.snippets->at(1).body += "\"more\""; }},
        {"a snippet added", [](WorkspaceProject& p) { p.snippets->push_back(CodeSnippet("", "Text", "")); }},
        {"a snippet removed", [](WorkspaceProject& p) { p.snippets->erase(p.snippets->begin()); }},
        {"every snippet removed", [](WorkspaceProject& p) { p.snippets->clear(); }},
        {"the snippet list gone", [](WorkspaceProject& p) { p.snippets.reset(); }},
        {"snippets reordered", [](WorkspaceProject& p) { std::swap(p.snippets->at(0), p.snippets->at(1)); }},
        {"a snippet replaced",
         [](WorkspaceProject& p) { p.snippets->at(0) = CodeSnippet("New", "SQL", "select"); }},
    };
    const auto storedSize = [](const WorkspaceProject& project) {
        return static_cast<std::ptrdiff_t>(Workspace(project).encode().size());
    };
    for (const auto& edit : edits) {
        WorkspaceProject after = base;
        edit.change(after);
        EXPECT_EQ(Workspace::storedGrowth(base, after), storedSize(after) - storedSize(base)) << edit.label;
        EXPECT_EQ(Workspace::storedGrowth(after, base), storedSize(base) - storedSize(after)) << edit.label;
    }
    // From no snippet list at all to a list of one.
    WorkspaceProject bare("Bare", "", "", "", false);
    WorkspaceProject one = bare;
    one.snippets = {CodeSnippet("", "Text", "")};
    EXPECT_EQ(Workspace::storedGrowth(bare, one), storedSize(one) - storedSize(bare));
}

TEST(WorkspaceCodingTest, ExportOfAWorkspaceJustUnderTheCapImportsIntoAnotherWorkspace) {
    // Two shapes: a few records of large notes, where indenting adds little, and many small notes,
    // where it adds most. The first project's note fills each to just under the cap: with room for
    // the project it is imported beside, or with none at all, where it takes that project's place.
    struct Shape {
        const char* label;
        int projects;
        int snippetsEach;
        std::size_t bytesEach;
    };
    const Shape shapes[] = {
        {"few large records", 15, 0, 1'000'000},
        {"many small notes", 99, 40, 3'600},
    };
    for (const std::size_t room : {std::size_t{400}, std::size_t{0}}) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(shape.label) + ", room " + std::to_string(room));
            Workspace workspace(WorkspaceProject("Project 0", "", "", "", false));
            for (int p = 1; p < shape.projects; ++p) {
                workspace.add("Project " + std::to_string(p));
                workspace.updateSelected([&](WorkspaceProject& project) {
                    if (shape.snippetsEach == 0)
                        project.note = std::string(shape.bytesEach, 'n');
                    auto& snippets = project.snippets.emplace();
                    for (int n = 0; n < shape.snippetsEach; ++n)
                        snippets.push_back(CodeSnippet("", "Text", std::string(shape.bytesEach, 's')));
                });
            }
            workspace.select(workspace.projects().front().id());
            const std::size_t stored = workspace.encode().size();
            ASSERT_LT(stored, Workspace::maxDocumentBytes - room);
            ASSERT_LE(Workspace::maxDocumentBytes - room - stored, 1'000'000u) << "a note holds up to 1 MB";
            // One byte of note is one byte stored.
            workspace.updateSelected([&](WorkspaceProject& project) {
                project.note.append(Workspace::maxDocumentBytes - room - stored, 'p');
            });
            ASSERT_EQ(workspace.encode().size(), Workspace::maxDocumentBytes - room);

            const std::string exported = workspace.encodeForExport();
            EXPECT_LE(exported.size(), Workspace::maxDocumentBytes);
            Workspace target(WorkspaceProject("My first project", "", "", "", false));
            const std::optional<Uuid> replaced =
                room == 0 ? std::optional<Uuid>(target.selectedID()) : std::nullopt;
            try {
                target.importProjects(Workspace::decode(exported), replaced);
                target = Workspace::decode(target.encode());
            } catch (const std::exception& error) {
                ADD_FAILURE() << "the export of " << exported.size()
                              << " bytes was refused: " << error.what();
                continue;
            }
            const std::size_t first = replaced ? 0 : 1;
            ASSERT_EQ(target.projects().size(), workspace.projects().size() + first);
            EXPECT_EQ(target.projects()[first].note, workspace.projects()[0].note);
            EXPECT_EQ(target.projects().back().snippets, workspace.projects().back().snippets);
            EXPECT_EQ(target.selected().name, "Project 0");
        }
    }
}

TEST(WorkspaceCodingTest, MalformedTextIsWrittenAsReplacementCharacters) {
    Workspace workspace(WorkspaceProject("Acme", "", "", "", false));
    workspace.updateSelected([](WorkspaceProject& project) { project.folderPath = "/home/\xFF"; });
    const Workspace read = Workspace::decode(workspace.encode());
    EXPECT_EQ(read.selected().folderPath, "/home/\uFFFD");
}

// Every text a row, label or title draws is cut as the file is read, and the file stays readable:
// each character to the marks limit, and a line without a limit of its own to a line's bytes.
// Notes and snippet bodies are the editors' and stay as written.
TEST(WorkspaceCodingTest, DrawnTextsAreCutAsTheyAreRead) {
    const std::string hostile = test::withMarks(20'000);
    const std::string bounded = test::withMarks(MarkLimit::marksPerCharacter);
    const std::string megabyte(1'000'000, 'a');
    const std::string line(MarkLimit::lineBytes, 'a');
    using Read = std::function<std::string(const Workspace&)>;
    const auto project = [](const Workspace& w) -> const WorkspaceProject& { return w.selected(); };
    const auto vercel = [](const Workspace& w) { return *w.selected().vercel; };
    const struct {
        const char* what;
        std::function<void(Json&, const std::string&)> write;
        Read read;
        bool boundedInBytes;
    } fields[] = {
        {"name", [](Json& d, const std::string& t) { firstProject(d)["name"] = t; },
         [&](const Workspace& w) { return project(w).name; }, false},
        {"repository", [](Json& d, const std::string& t) { firstProject(d)["githubRepository"] = t; },
         [&](const Workspace& w) { return project(w).githubRepository; }, true},
        {"folder path", [](Json& d, const std::string& t) { firstProject(d)["folderPath"] = t; },
         [&](const Workspace& w) { return *project(w).folderPath; }, true},
        {"focus intention", [](Json& d, const std::string& t) { firstProject(d)["focusIntent"] = t; },
         [&](const Workspace& w) { return project(w).focusIntent; }, true},
        {"GitLab scope", [](Json& d, const std::string& t) { firstProject(d)["gitlabProject"] = t; },
         [&](const Workspace& w) { return *project(w).gitlabProject; }, true},
        {"DataFast scope", [](Json& d, const std::string& t) { firstProject(d)["datafastWebsiteID"] = t; },
         [&](const Workspace& w) { return *project(w).datafastWebsiteID; }, true},
        {"Sentry scope", [](Json& d, const std::string& t) { firstProject(d)["sentryProject"] = t; },
         [&](const Workspace& w) { return *project(w).sentryProject; }, false},
        {"Supabase scope", [](Json& d, const std::string& t) { firstProject(d)["supabaseProject"] = t; },
         [&](const Workspace& w) { return *project(w).supabaseProject; }, false},
        {"Vercel name",
         [](Json& d, const std::string& t) {
             firstProject(d)["vercel"] = {{"projectID", "p"}, {"name", t}};
         },
         [&](const Workspace& w) { return *vercel(w).name; }, true},
        {"Vercel project",
         [](Json& d, const std::string& t) {
             firstProject(d)["vercel"] = {{"projectID", t}};
         },
         [&](const Workspace& w) { return vercel(w).projectID; }, true},
        {"Vercel team",
         [](Json& d, const std::string& t) {
             firstProject(d)["vercel"] = {{"projectID", "p"}, {"teamID", t}};
         },
         [&](const Workspace& w) { return *vercel(w).teamID; }, true},
        {"snippet title",
         [](Json& d, const std::string& t) {
             Json one = snippet(kSecondId);
             one["title"] = t;
             firstProject(d)["snippets"] = Json::array({one});
         },
         [&](const Workspace& w) { return project(w).snippets->front().title; }, false},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.what);
        const auto read = [&](const std::string& text) {
            Json document = minimalDocument();
            field.write(document, text);
            return field.read(Workspace::decode(document.dump()));
        };
        EXPECT_EQ(read("Caf\u00E9 e\u0301"), "Caf\u00E9 e\u0301");
        EXPECT_EQ(read(hostile), bounded);
        if (field.boundedInBytes) {
            EXPECT_EQ(read(megabyte), line);
        }
    }
    // The long texts of the editors are theirs to bound.
    Json document = minimalDocument();
    firstProject(document)["note"] = hostile;
    EXPECT_EQ(Workspace::decode(document.dump()).selected().note, hostile);
}

} // namespace
} // namespace quillbrook
