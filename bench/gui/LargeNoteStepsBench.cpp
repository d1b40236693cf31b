// A large scratchpad on the real notes page over the real model (workspace store in a temporary
// folder): every step a user takes, each timed with the frame that follows it, against the paste
// that made the text. Goal: no step slower than that paste, and a key as cheap as in a small note.
//
// Shapes (first argument):
//   0-3 25,000, 50,000, 100,000 and 140,000 short lines ("ship 1", 175 KB to 980 KB), each made
//     by its paste where the lines limit (RichTextEditor::kMostPastedLines) takes it: these rows
//     say where the limit belongs (a key at the top within a frame or two, each step within the
//     paste). Past the limit the paste is refused, and the rows of the paste, its undo and its
//     redo time the refusal (stored_bytes 0); to time them as taken, lift the limit in a local
//     build;
//   4 140,000 short lines of plain text (980 KB), stored;
//   5 200,000 one-letter lines (400 KB);
//   6 a stored paragraph of 600 KB in 150,000 runs, every other one a single unit (lines joined
//     by U+2028, as a highlighted paste was stored before pastes became paragraphs);
//   7 a stored scratchpad of 480,000 short lines (960 KB), from before the lines limit or an import;
//   8 a stored scratchpad of 999,999 blank lines;
//   9 a small scratchpad (one line), the yardstick of a key.
// Steps (second argument): 0 Ctrl+V of the text into an empty scratchpad (refused past the lines
// limit), 1 opening the page on the stored scratchpad, 2 a key at the top, 3 a key at the end,
// 4 Ctrl+A and Delete, 5 undo of what made the text (the paste, or the Delete of step 4 for a
// stored one), 6 redo after that undo. Shapes 0-3 and 9 are made by their paste (their keys, the
// opening and Ctrl+A and Delete start from the same text stored); the others are stored (written
// before the limit, or imported), and shapes 4 and 5 are pasted too.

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
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace quillbrook {
namespace large_note_steps_bench {

enum Shape : std::int64_t {
    pasted25k,
    pasted50k,
    pasted100k,
    pasted140k,
    shortLines,
    letterLines,
    manyRuns,
    storedShortLines,
    blankLines,
    small
};
enum Step : std::int64_t { paste, open, keyAtTop, keyAtEnd, eraseAll, undo, redo };

struct Pair {
    std::string plain;
    std::optional<std::string> formatting;
};

std::string lines(std::size_t count, const std::string& line) {
    std::string text;
    text.reserve(count * (line.size() + 1));
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += '\n';
        text += line;
    }
    return text;
}

Pair pairOf(Shape shape) {
    switch (shape) {
    case pasted25k:
        return {lines(25'000, "ship 1"), std::nullopt};
    case pasted50k:
        return {lines(50'000, "ship 1"), std::nullopt};
    case pasted100k:
        return {lines(100'000, "ship 1"), std::nullopt};
    case pasted140k:
    case shortLines:
        return {lines(140'000, "ship 1"), std::nullopt};
    case letterLines:
        return {lines(200'000, "x"), std::nullopt};
    case storedShortLines:
        return {lines(480'000, "s"), std::nullopt};
    case blankLines:
        return {std::string(999'999, '\n'), std::nullopt};
    case small:
        return {"ship the release", std::nullopt};
    case manyRuns:
        break;
    }
    RichText value;
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    value.styles = {TextStyle::fallback(), red};
    for (std::uint32_t chunk = 0; value.text.size() < 600'000; ++chunk) {
        value.text += chunk % 8 == 7 ? "value x\u2028" : "value x ";
        value.runs.push_back({1, 1});
        value.runs.push_back({7, 0});
    }
    return {value.text, NoteFormatting::encode(value)};
}

// Made by its paste: its undo and redo are the paste's.
bool madeByPaste(Shape shape) {
    return (shape >= pasted25k && shape <= pasted140k) || shape == small;
}

bool pasted(Shape shape) {
    return madeByPaste(shape) || shape == shortLines || shape == letterLines;
}

// A keyring that holds nothing: no project here has a key.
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

void key(QWidget& target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QCoreApplication::sendEvent(&target, &release);
}

// The model over a store holding one project whose scratchpad is `stored`, and the notes page.
struct Session {
    QTemporaryDir folder;
    std::shared_ptr<WorkspaceStore> store;
    std::unique_ptr<SettingsStore> defaults;
    QtScheduler scheduler;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<NotesPage> page;

    explicit Session(const Pair& stored) {
        const std::filesystem::path root = folder.path().toStdString();
        store = std::make_shared<WorkspaceStore>(root / "data");
        Workspace workspace(WorkspaceProject("Large", "", "", "", false));
        workspace.updateSelected([&stored](WorkspaceProject& project) {
            project.note = stored.plain;
            project.noteFormatting = stored.formatting;
        });
        store->save(workspace);
        defaults = std::make_unique<SettingsStore>(root / "config" / "settings.json");
        AppModel::Services services;
        services.githubClient = std::make_shared<GitHubClient>();
        services.vercelClient = std::make_shared<VercelClient>();
        services.workspaceStore = store;
        services.keychain = std::make_shared<KeychainStore>(std::make_shared<EmptyKeyring>());
        model = std::make_unique<AppModel>(*defaults, scheduler, std::move(services));
    }

    void openPage() {
        page = std::make_unique<NotesPage>(model->facets());
        page->resize(760, 520);
        page->show();
        frame();
    }

    RichTextEditor& editor() const { return page->view().editorFrame()->editor(); }

    // What a step leaves for the next turns (the page's redraw, a deferred apply, the layout) and
    // the frame.
    void frame() {
        QCoreApplication::processEvents();
        page->flush();
        QCoreApplication::processEvents();
        page->repaint();
    }
};

void BM_LargeScratchpadStep(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const auto step = static_cast<Step>(state.range(1));
    const Pair pair = pairOf(shape);
    const Pair empty;
    if (pasted(shape))
        QApplication::clipboard()->setText(QString::fromStdString(pair.plain));
    std::size_t stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A pasted text's steps start from the paste itself, as a user's do.
        const bool fromPaste = step == paste || (madeByPaste(shape) && (step == undo || step == redo));
        auto session = std::make_unique<Session>(fromPaste ? empty : pair);
        if (step != open)
            session->openPage();
        RichTextEditor* editor = step == open ? nullptr : &session->editor();
        if (editor) {
            editor->setFocus();
            if (fromPaste && step != paste) {
                key(*editor, Qt::Key_V, Qt::ControlModifier);
                session->frame();
            }
            if (!fromPaste && (step == undo || step == redo)) {
                key(*editor, Qt::Key_A, Qt::ControlModifier);
                key(*editor, Qt::Key_Delete);
                session->frame();
            }
            if (step == redo) {
                key(*editor, Qt::Key_Z, Qt::ControlModifier);
                session->frame();
            }
        }
        state.ResumeTiming();
        switch (step) {
        case paste:
            key(*editor, Qt::Key_V, Qt::ControlModifier);
            break;
        case open:
            session->openPage();
            break;
        case keyAtTop:
            key(*editor, Qt::Key_Home, Qt::ControlModifier);
            key(*editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            break;
        case keyAtEnd:
            key(*editor, Qt::Key_End, Qt::ControlModifier);
            key(*editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            break;
        case eraseAll:
            key(*editor, Qt::Key_A, Qt::ControlModifier);
            key(*editor, Qt::Key_Delete);
            break;
        case undo:
            key(*editor, Qt::Key_Z, Qt::ControlModifier);
            break;
        case redo:
            key(*editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        session->frame();
        state.PauseTiming();
        stored = session->model->facets().notes.note().size();
        session.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["stored_bytes"] = static_cast<double>(stored);
}
void stepRows(benchmark::internal::Benchmark* bench) {
    for (std::int64_t shape = pasted25k; shape <= small; ++shape)
        for (std::int64_t step = paste; step <= redo; ++step) {
            if ((step == paste && !pasted(static_cast<Shape>(shape))) || (step == eraseAll && shape == small))
                continue;
            bench->Args({shape, step});
        }
}
BENCHMARK(BM_LargeScratchpadStep)->Apply(stepRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace large_note_steps_bench
} // namespace quillbrook
