#pragma once

#include "core/text/TextKey.h"
#include "core/tools/DeveloperTool.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The tools page: its own state (the tool, the one input shared by every tool, the last result or
// error and the feedback of its buttons), the steps that change it and what it shows. Plain
// values; the page keeps the state and hands clipboard text and the model's answers in.
class ToolsPresenter {
public:
    struct State {
        DeveloperTool tool = DeveloperTool::json;
        std::string input;
        std::string output;
        // The last run's failure: a fixed sentence of the tools, or what is wrong with the JSON and where.
        std::optional<ShownText> error;
        // Characters of the last result had more marks than are drawn and were cut to the limit.
        bool resultCut = false;
        bool copied = false;
        bool saved = false;
        // Why the last "Save as note" was refused, shown on the page until the next change.
        std::optional<ShownText> saveRefusal;
        // The last paste would have taken the input past its limit and was refused: said on the
        // page until the input or the tool changes.
        bool pasteRefused = false;
    };

    // Each step changes the state in place. A step that changes nothing returns false, so the page
    // can skip its redraw.
    //
    // The page came on screen: runs the tool once.
    static void appear(State& state);
    // Another tool runs on the same input; the same tool again changes nothing.
    static bool selectTool(State& state, DeveloperTool tool);
    // New input clears the feedback and runs the tool; the same text again changes nothing, so
    // "Copied" and "Saved" stay.
    static bool setInput(State& state, std::string input);
    // "Paste" with the clipboard's plain text, in place of the input; nothing without text. Text
    // past the input's limit is refused: the input stays as it was.
    static bool paste(State& state, const std::optional<std::string>& clipboard);
    // The editor refused a text past the input's limit (Ctrl+V, a drop, a typed character).
    static bool refusePaste(State& state);
    static bool clear(State& state);
    // "Swap": the result becomes the input; one past the input's limit is refused as a paste is.
    static bool swap(State& state);
    // "Generate" (the UUID tool): a new value.
    static void generate(State& state);
    // "Copy result" put the result on the clipboard.
    static void markCopied(State& state);
    // The model's answer to "Save as note": accepted, or refused with its message.
    static void markSaved(State& state, bool accepted, std::optional<ShownText> refusal = std::nullopt);

    struct ToolRow {
        DeveloperTool tool;
        TextKey title;
        std::string icon;
        double red = 0;
        double green = 0;
        double blue = 0;
        bool selected = false;
    };

    struct Button {
        bool shown = false;
        bool enabled = false;
        TextKey title;
    };

    struct View {
        std::vector<ToolRow> tools;
        TextKey groupTitle;
        std::string groupIcon;
        Button paste;
        Button clear;
        Button swap;
        Button generate;
        Button copy;
        Button save;
        bool showsInput = true;
        std::string input;
        // The tool's example, shown while the input is empty.
        std::string placeholder;
        std::string result;
        std::optional<ShownText> notice;
        std::optional<ShownText> saveNotice;
    };

    static View present(const State& state);

    // The tint of a tool's tile (sRGB, 0…1).
    struct Tint {
        double red;
        double green;
        double blue;
    };
    static Tint tint(DeveloperTool tool);

private:
    static void run(State& state);
    // The input replaced whole (Paste, Clear, Swap), through the limit a paste into the editor
    // passes.
    static bool replaceInput(State& state, const std::string& text);
};

} // namespace quillbrook
