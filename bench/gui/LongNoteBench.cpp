// Long one-paragraph notes within the model's own limit (1 MB for a scratchpad): a keystroke in a
// 900 KB paragraph on the notes page, and the overview drawn over a 1 MB one-paragraph
// scratchpad. Goal for both: within one frame, 16 ms.
//
// The notes page is driven as its adapter drives it, without the model: every write goes back
// through the presenters and the view's render, as the page renders what the model stored.
//
// Arguments: 0 is a paragraph without a single break opportunity (one 900 KB "word"), 1 is
// prose (words and spaces, no line break).

#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/notes/NotesPresenter.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/overview/OverviewPresenter.h"
#include "gui/pages/overview/OverviewView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QTextCursor>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace quillbrook {
namespace long_note_bench {

std::string paragraph(std::size_t bytes, bool prose) {
    const std::string piece = prose ? "ship the release then write the notes for it " : "shipthereleasenotes";
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    text.resize(bytes);
    return text;
}

// The notes page's view with the scratchpad shown, rendered from a stored pair as the page does.
struct ScratchpadPage {
    std::unique_ptr<NotesView> view;
    std::string plain;
    std::optional<std::string> formatting;
    std::size_t writes = 0;

    explicit ScratchpadPage(std::string text) : plain(std::move(text)) {
        NotesView::Intents intents;
        intents.writeContent = [this](const std::optional<Uuid>&, const std::string& written,
                                      const std::optional<std::string>& blob) {
            plain = written;
            formatting = blob;
            ++writes;
            render();
        };
        view = std::make_unique<NotesView>(std::move(intents));
        view->resize(760, 520);
        render();
        view->show();
    }

    void render() {
        NotesPresenter::ListState list;
        list.scratchpad = plain;
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({plain, false});
        detail.plain = plain;
        detail.formatting = formatting;
        view->render(NotesPresenter::list(list), std::string(), detail, std::nullopt);
    }

    RichTextEditor& editor() const { return view->editorFrame()->editor(); }
};

void BM_KeystrokeInLongParagraph(benchmark::State& state) {
    ScratchpadPage page(paragraph(900'000, state.range(0) == 1));
    RichTextEditor& editor = page.editor();
    QCoreApplication::processEvents();
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(450'000);
    editor.setTextCursor(cursor);
    editor.setFocus();
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&editor, &press);
        // What the key leaves for the next turn (a deferred apply, the layout) and the frame.
        QCoreApplication::processEvents();
        editor.viewport()->repaint();
    }
    state.counters["writes"] = static_cast<double>(page.writes);
    state.counters["bytes"] = static_cast<double>(page.plain.size());
}
BENCHMARK(BM_KeystrokeInLongParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

// The overview's first frame with a 1 MB one-paragraph scratchpad: presented, rendered, laid out
// and painted.
void BM_OverviewWithLongScratchpad(benchmark::State& state) {
    OverviewState overview;
    overview.language = "en";
    overview.locale = "en_US";
    overview.timeZoneId = "UTC";
    overview.note = paragraph(1'000'000, state.range(0) == 1);
    for (auto _ : state) {
        OverviewView view{OverviewView::Intents{}};
        view.resize(760, 520);
        view.render(OverviewPresenter::present(overview));
        QPixmap frame(view.size());
        view.QWidget::render(&frame);
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}
BENCHMARK(BM_OverviewWithLongScratchpad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace long_note_bench
} // namespace quillbrook
