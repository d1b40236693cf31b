#pragma once

#include "core/notes/TextColor.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTextEdit;

namespace quillbrook {

// The commands of the formatting bar, acting on a text editor. A command with a selection changes
// the selection as one edit block (one undo step, one change reported); without a selection it
// changes only the typing attributes, so the next typed text takes them. Toggles are decided by
// the first selected character (by the typing attributes without a selection).
namespace FormattingCommands {

enum class Toggle { bold, italic, underline, strikethrough };

// The text sizes of the bar: "Title" 20 semibold, "Heading" 16 semibold, "Body" 13 regular,
// "Small" 11 regular.
struct TextSize {
    const char* name;
    double points;
    int weight;
};
inline constexpr TextSize kTextSizes[] = {
    {"Title", 20, 600},
    {"Heading", 16, 600},
    {"Body", 13, 400},
    {"Small", 11, 400},
};

// The text colours ("Default" is the label colour, set rather than removed) and the highlights
// ("None" removes the highlight), in menu order.
struct NamedEntry {
    const char* name;
    std::optional<NamedColor> color;
};
inline constexpr NamedEntry kTextColors[] = {
    {"Default", NamedColor::label}, {"Red", NamedColor::red},   {"Orange", NamedColor::orange},
    {"Green", NamedColor::green},   {"Blue", NamedColor::blue}, {"Purple", NamedColor::purple},
};
inline constexpr NamedEntry kHighlights[] = {
    {"None", std::nullopt},     {"Yellow", NamedColor::yellow}, {"Green", NamedColor::green},
    {"Blue", NamedColor::blue}, {"Pink", NamedColor::pink},
};
inline constexpr double kHighlightAlpha = 0.35;

void toggle(QTextEdit& editor, Toggle attribute);
// Between the monospaced code font at 12.5 points and the system font at 13 points; the font
// replaces the fonts of the selection entirely.
void toggleCode(QTextEdit& editor);
void setTextColor(QTextEdit& editor, NamedColor color);
void setHighlight(QTextEdit& editor, std::optional<NamedColor> color);
// The system font of that size and weight, replacing the fonts of the selection entirely.
void setSize(QTextEdit& editor, double points, int weight);
// The default attributes (system font at 13 points, label colour) and nothing else.
void clearFormatting(QTextEdit& editor);

// Rewrites the whole lines the selection touches with `transform` (LineFormatting's functions,
// which change only where a line starts): what each line starts with now is written in the typing
// attributes, the rest keeps its own formatting, and the rewritten lines are selected; a caret
// on an empty line ends after what the transform wrote there. Nothing while the editor is
// read-only.
using LineTransform = std::function<std::vector<std::string>(const std::vector<std::string>&)>;
void lines(QTextEdit& editor, const LineTransform& transform);

} // namespace FormattingCommands
} // namespace quillbrook
