// One letter carrying thousands of combining marks is one character, which the text engine shapes
// as one piece at a cost that grows with the square of its length. Each row times the same text
// as it came (what the panel held before the marks limit) and as the panel keeps it now.
//
// BM_DrawName: a row title (the kit's elided label) showing a project name, built and painted as
// a panel opening does. Arguments: the marks on one letter (3,000 and 20,000, the pastes of the
// report; 64, forty letters at the limit, the costliest name a row can now hold) and whether the
// name is as pasted (0) or as stored (1).
//
// BM_PasteMarks: one letter with 100,000 marks pasted with Ctrl+V into the tools' input and into
// the name field, and the frame painted. Argument: the gate off (0: the text inserted as it came)
// or on (1: the editor's paste, the field's rule).

#include "app/design/Palette.h"
#include "core/text/MarkLimit.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/MarkLimitValidator.h"
#include "gui/design/ViewFonts.h"
#include "gui/pages/tools/ToolInput.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace quillbrook {
namespace mark_limit_bench {

std::string withMarks(std::size_t marks, std::size_t letters) {
    std::string text;
    for (std::size_t letter = 0; letter < letters; ++letter) {
        text += "e";
        for (std::size_t i = 0; i < marks; ++i)
            text += "\u0301";
    }
    return text;
}

void BM_DrawName(benchmark::State& state) {
    const auto marks = static_cast<std::size_t>(state.range(0));
    const std::string pasted = withMarks(marks, marks <= MarkLimit::marksPerCharacter ? 40 : 1);
    const QString name = QString::fromStdString(state.range(1) == 1 ? MarkLimit::cut(pasted) : pasted);
    for (auto _ : state) {
        ElidedLabel label(name, ViewFonts::system(13, QFont::DemiBold), Palette::primary());
        label.resize(200, 24);
        benchmark::DoNotOptimize(label.grab());
    }
    state.counters["bytes"] = static_cast<double>(name.toUtf8().size());
}
BENCHMARK(BM_DrawName)
    ->Args({3'000, 0})
    ->Args({3'000, 1})
    ->Args({20'000, 0})
    ->Args({20'000, 1})
    ->Args({64, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void pasteInto(QWidget& editor) {
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(&editor, &paste);
    QCoreApplication::processEvents();
}

void BM_PasteMarksIntoToolInput(benchmark::State& state) {
    const QString text = QString::fromStdString(withMarks(100'000, 1));
    QApplication::clipboard()->setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        auto input = std::make_unique<ToolInput>();
        input->resize(700, 300);
        input->show();
        input->setFocus();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (state.range(0) == 1)
            pasteInto(*input);
        else
            input->insertPlainText(text);
        input->repaint();
    }
}
BENCHMARK(BM_PasteMarksIntoToolInput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PasteMarksIntoNameField(benchmark::State& state) {
    QApplication::clipboard()->setText(QString::fromStdString(withMarks(100'000, 1)));
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<QLineEdit>();
        if (state.range(0) == 1)
            MarkLimitValidator::keep(*field);
        field->resize(190, 24);
        field->show();
        field->setFocus();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        pasteInto(*field);
        field->repaint();
    }
}
BENCHMARK(BM_PasteMarksIntoNameField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace mark_limit_bench
} // namespace quillbrook
