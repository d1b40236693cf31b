/*
 * Holds the rules of the tools page as functions over a plain `State`, without touching a widget.
 * A changed tool or input ends in `run`, which computes the result or the error at once, and
 * `present` turns the state into what the view shows. A true return tells the caller to draw
 * again. Paste, clear and swap share `replaceInput`, where the size limit and the marks limit are
 * applied.
 */
#include "gui/pages/tools/ToolsPresenter.h"

#include "core/text/MarkLimit.h"
#include "core/text/PasteLimit.h"
#include "core/tools/JsonTextError.h"
#include "core/tools/ToolError.h"

#include <utility>

namespace quillbrook {

ToolsPresenter::Tint ToolsPresenter::tint(DeveloperTool tool) {
    switch (tool) {
    case DeveloperTool::json:
    case DeveloperTool::jsonMinify:
        return {0.92, 0.60, 0.20};
    case DeveloperTool::base64Encode:
    case DeveloperTool::base64Decode:
        return {0.45, 0.40, 0.90};
    case DeveloperTool::urlEncode:
    case DeveloperTool::urlDecode:
        return {0.25, 0.55, 0.95};
    case DeveloperTool::jwt:
        return {0.90, 0.35, 0.55};
    case DeveloperTool::sha256:
        return {0.35, 0.38, 0.45};
    case DeveloperTool::uuid:
        return {0.25, 0.70, 0.45};
    case DeveloperTool::timestamp:
    case DeveloperTool::isoToUnix:
        return {0.20, 0.65, 0.70};
    case DeveloperTool::numberBase:
        return {0.55, 0.55, 0.62};
    }
    // Reached only by a value outside the cases above; it gets the same colour as `numberBase`.
    return {0.55, 0.55, 0.62};
}

// `run` calls `generate` only for an empty input, and `generate` calls `run` only for one that is
// not, so the two cannot call each other without end.
void ToolsPresenter::run(State& state) {
    state.resultCut = false;
    if (state.input.empty() && state.tool != DeveloperTool::uuid) {
        state.output.clear();
        state.error.reset();
        return;
    }
    if (state.input.empty()) {
        state.error.reset();
        generate(state);
        return;
    }
    try {
        // When `transform` throws, the assignment does not happen and `output` still holds the
        // previous result, so each handler clears it.
        state.output = transform(state.tool, state.input, &state.resultCut);
        state.error.reset();
    } catch (const ToolError& error) {
        state.output.clear();
        state.error = ShownText::key(error.errorDescription());
    } catch (const JsonTextError& error) {
        // What is wrong with the JSON and where, in the panel's language.
        state.output.clear();
        state.error = ShownText(error.description());
    }
}

void ToolsPresenter::appear(State& state) {
    run(state);
}

bool ToolsPresenter::selectTool(State& state, DeveloperTool tool) {
    if (tool == state.tool)
        return false;
    state.tool = tool;
    state.pasteRefused = false;
    state.copied = false;
    state.saved = false;
    state.saveRefusal.reset();
    run(state);
    return true;
}

bool ToolsPresenter::setInput(State& state, std::string input) {
    if (input == state.input)
        return false;
    state.input = std::move(input);
    state.pasteRefused = false;
    state.copied = false;
    state.saved = false;
    state.saveRefusal.reset();
    run(state);
    return true;
}

bool ToolsPresenter::replaceInput(State& state, const std::string& text) {
    // The current size is passed both as what is held and as what is replaced, so only the new
    // text counts: with 100 bytes held and 40 coming in, 100 - 100 + 40 = 40 is measured against
    // the limit.
    if (PasteLimit::passes(kDeveloperToolInputLimit, state.input.size(), state.input.size(), text.size()))
        return refusePaste(state);
    // `setInput` returns early for equal text and would leave the refusal standing. Pasting "a"
    // over "a" after a refusal therefore clears the flag here and still returns true, so the
    // notice goes away.
    const bool wasRefused = std::exchange(state.pasteRefused, false);
    // What replaces the whole input (a paste, Swap) keeps every character within the marks limit.
    return setInput(state, MarkLimit::cut(text)) || wasRefused;
}

bool ToolsPresenter::paste(State& state, const std::optional<std::string>& clipboard) {
    return clipboard && replaceInput(state, *clipboard);
}

bool ToolsPresenter::refusePaste(State& state) {
    state.pasteRefused = true;
    return true;
}

bool ToolsPresenter::clear(State& state) {
    return replaceInput(state, std::string());
}

bool ToolsPresenter::swap(State& state) {
    // `setInput` receives a string of its own before `run` overwrites `output`, so handing over a
    // reference to `output` works.
    return replaceInput(state, state.output);
}

void ToolsPresenter::generate(State& state) {
    if (!state.input.empty()) {
        // The tool runs on the kept input (its size limit included); the feedback stays.
        run(state);
        return;
    }
    try {
        state.output = transform(state.tool, std::string());
    } catch (const std::exception&) {
        state.output.clear();
    }
    state.error.reset();
    state.copied = false;
    state.saved = false;
    state.saveRefusal.reset();
}

void ToolsPresenter::markCopied(State& state) {
    state.copied = true;
}

void ToolsPresenter::markSaved(State& state, bool accepted, std::optional<ShownText> refusal) {
    state.saved = accepted;
    // An accepted save drops whatever reason came with it, so an old refusal does not stay beside
    // the "Saved" label.
    state.saveRefusal = accepted ? std::nullopt : std::move(refusal);
}

ToolsPresenter::View ToolsPresenter::present(const State& state) {
    View view;
    for (const DeveloperTool tool : kAllDeveloperTools) {
        const Tint color = tint(tool);
        view.tools.push_back({tool, TextKey(std::string(rawValue(tool))), std::string(icon(tool)), color.red,
                              color.green, color.blue, tool == state.tool});
    }
    view.groupTitle = TextKey(std::string(rawValue(state.tool)));
    view.groupIcon = std::string(icon(state.tool));
    const bool takesInput = needsInput(state.tool);
    const bool hasOutput = !state.output.empty();
    view.paste = {takesInput, true, TextKey("Paste")};
    view.clear = {takesInput, !state.input.empty(), TextKey("Clear")};
    view.swap = {takesInput, hasOutput, TextKey("Swap")};
    view.generate = {!takesInput, true, TextKey("Generate")};
    view.copy = {true, hasOutput, TextKey(state.copied ? "Copied" : "Copy result")};
    view.save = {true, hasOutput && !state.saved, TextKey(state.saved ? "Saved" : "Save as note")};
    view.showsInput = takesInput;
    view.input = state.input;
    view.placeholder = std::string(example(state.tool));
    view.result = state.error ? std::string() : state.output;
    // One notice shows at a time: a refusal comes before an error, and an error before the note on
    // cut marks. An error with an empty input gives no notice.
    if (state.pasteRefused)
        view.notice = ShownText::key(ToolError(ToolError::Kind::tooLarge).errorDescription());
    else if (state.error && !state.input.empty())
        view.notice = state.error;
    else if (state.resultCut && !state.error)
        view.notice = ShownText::key("Characters of the result had too many marks; they are cut short.");
    view.saveNotice = state.saveRefusal;
    return view;
}

} // namespace quillbrook
