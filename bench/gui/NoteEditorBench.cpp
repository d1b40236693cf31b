#include "app/model/AppModel.h"
#include "app/model/KeychainStore.h"
#include "app/model/ModelFacets.h"
#include "app/model/NotesFacet.h"
#include "app/platform/QtScheduler.h"
#include "app/platform/SecretBackend.h"
#include "app/platform/SettingsStore.h"
#include "core/github/GitHubClient.h"
#include "core/notes/NoteFormatting.h"
#include "core/vercel/VercelClient.h"
#include "core/workspace/WorkspaceStore.h"
#include "gui/notes/FormattingCommands.h"
#include "gui/notes/RichTextEditor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace quillbrook {
namespace {

// A saved note at 100,000 characters whose style changes every 50 (2,000 runs), cycling through
// the styles the formatting bar sets.
RichText formattedNote() {
    RichText value;
    const std::string line = "Ship the release, then write the notes for it. ";
    while (value.text.size() < 100'000)
        value.text += line;
    value.text.resize(100'000);
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    TextStyle marked = TextStyle::fallback();
    marked.background = TextColor::named(NamedColor::yellow, 0.35);
    TextStyle code = TextStyle::fallback();
    code.font = FontRole::monospaced;
    code.pointSize = 12.5;
    value.styles = {TextStyle::fallback(), bold, red, marked, code};
    for (std::uint32_t i = 0; i < 2'000; ++i)
        value.runs.push_back({50, i % 5});
    return value;
}

// From a key press in the middle of the note to the pair written back (read, encode, hand over),
// with the owner's echo applied as the page does.
void BM_NoteTypingToWriteBack(benchmark::State& state) {
    const RichText note = formattedNote();
    RichTextEditor editor;
    editor.resize(600, 400);
    std::string plain;
    std::optional<std::string> blob;
    std::size_t writes = 0;
    editor.onWrite = [&](const std::string& text, const std::optional<std::string>& formatting) {
        plain = text;
        blob = formatting;
        ++writes;
        editor.apply(plain, blob);
    };
    plain = note.text;
    blob = NoteFormatting::encode(note);
    editor.apply(plain, blob);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(50'000);
    editor.setTextCursor(cursor);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&editor, &press);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["runs"] = static_cast<double>(note.runs.size());
    state.counters["blob_bytes"] = static_cast<double>(blob ? blob->size() : 0);
}
BENCHMARK(BM_NoteTypingToWriteBack)->Unit(benchmark::kMillisecond);

// Opening the long note: its blob decoded and the document filled, as when the note is selected
// or another project's pair arrives. Two pairs alternate, so every apply replaces the content.
void BM_NoteLoad(benchmark::State& state) {
    const RichText note = formattedNote();
    RichText other = note;
    other.text[0] = 'T';
    const std::optional<std::string> blob = NoteFormatting::encode(note);
    const std::optional<std::string> otherBlob = NoteFormatting::encode(other);
    RichTextEditor editor;
    editor.resize(600, 400);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        editor.apply(flip ? other.text : note.text, flip ? otherBlob : blob);
    }
    state.counters["chars"] = static_cast<double>(note.text.size());
}
BENCHMARK(BM_NoteLoad)->Unit(benchmark::kMillisecond);

// A formatting command over the whole note: one edit block and one write back.
void BM_NoteFormattingWholeNote(benchmark::State& state) {
    const RichText note = formattedNote();
    RichTextEditor editor;
    editor.resize(600, 400);
    editor.onWrite = [](const std::string&, const std::optional<std::string>&) {};
    editor.apply(note.text, NoteFormatting::encode(note));
    editor.selectAll();
    for (auto _ : state) {
        FormattingCommands::toggle(editor, FormattingCommands::Toggle::strikethrough);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NoteFormattingWholeNote)->Unit(benchmark::kMillisecond);

// A keyring that holds nothing: no project of these benchmarks has a key.
class EmptyKeyring : public SecretBackend {
public:
    SecretLookup lookup(const std::string&, const std::string&, bool) override {
        return {SecretStatus::kItemNotFound, std::nullopt};
    }
    std::int32_t store(const std::string&, const std::string&, const std::string&) override {
        return SecretStatus::kSuccess;
    }
    std::int32_t remove(const std::string&, const std::string&) override {
        return SecretStatus::kItemNotFound;
    }
    std::int32_t removeEveryAccount(const std::string&) override { return SecretStatus::kItemNotFound; }
};

// The selected project of the workspace the model starts with: a 9-byte saved note, alone or
// among about 14 MB of notes, formatting and snippets in the same project.
Workspace typingWorkspace(bool large) {
    Workspace workspace(WorkspaceProject("Typing", "", "", "", false));
    workspace.updateSelected([large](WorkspaceProject& project) {
        auto& snippets = project.snippets.emplace();
        snippets.push_back(CodeSnippet("Small", "Text", "9 bytes!!"));
        if (!large)
            return;
        project.note = std::string(1'000'000, 'n');
        project.noteFormatting = std::string(2'250'000, '\x01');
        for (int i = 0; i < 199; ++i) {
            CodeSnippet snippet("Snippet " + std::to_string(i), "Text", std::string(30'000, 's'));
            snippet.formatting = std::string(15'000, '\x02');
            snippets.push_back(std::move(snippet));
        }
    });
    return workspace;
}

// One typed character reaching the model: the saved note's new body handed to `updateSnippet`, as
// the note editor does on every key, with the workspace published to whoever observes it.
// Argument: 0 is a small project, 1 a project of about 14 MB. Goal: the same cost.
void BM_KeystrokeInSmallNoteByProjectSize(benchmark::State& state) {
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    auto store = std::make_shared<WorkspaceStore>(root / "data");
    const Workspace workspace = typingWorkspace(state.range(0) == 1);
    const std::size_t projectBytes = workspace.encode().size();
    store->save(workspace);
    SettingsStore defaults(root / "config" / "settings.json");
    QtScheduler scheduler;
    AppModel::Services services;
    services.githubClient = std::make_shared<GitHubClient>();
    services.vercelClient = std::make_shared<VercelClient>();
    services.workspaceStore = store;
    services.keychain = std::make_shared<KeychainStore>(std::make_shared<EmptyKeyring>());
    AppModel model(defaults, scheduler, std::move(services));
    NotesFacet& notes = model.facets().notes;
    CodeSnippet note = notes.snippets().front();
    const std::uint64_t encodedBefore = Workspace::projectsEncoded();
    for (auto _ : state) {
        note.body += 'x';
        notes.updateSnippet(note);
        if (note.body.size() > 1'000)
            note.body.resize(9);
    }
    if (notes.snippets().front().body != note.body)
        state.SkipWithError("the keystroke was not taken");
    state.counters["project_bytes"] = static_cast<double>(projectBytes);
    state.counters["projects_encoded"] = static_cast<double>(Workspace::projectsEncoded() - encodedBefore);
}
BENCHMARK(BM_KeystrokeInSmallNoteByProjectSize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
