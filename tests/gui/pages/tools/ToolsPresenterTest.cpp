/*
 * Drives the presenter of the tools page through plain State values, with no widget involved. Each
 * test changes a State with calls such as setInput, selectTool and swap, then checks what present
 * derives from it. The State carries the input, the output and the copied and saved marks from one
 * call to the next, so the order of calls within a test matters. Changing calls return whether
 * anything changed, and a real change of input drops earlier feedback.
 */
#include "gui/pages/tools/ToolsPresenter.h"

#include "core/text/MarkLimit.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(ToolsPresenterTest, OpensOnFormatJsonWithNothingToAct) {
    ToolsPresenter::State state;
    ToolsPresenter::appear(state);
    const auto view = ToolsPresenter::present(state);
    EXPECT_EQ(view.groupTitle, TextKey("Format JSON"));
    EXPECT_EQ(view.placeholder, R"({"name": "app", "ok": true})");
    // An empty input is no valid JSON either, yet it gives an empty result without a notice, so a
    // page just opened does not start with an error.
    EXPECT_EQ(view.result, "");
    EXPECT_FALSE(view.notice);
    EXPECT_TRUE(view.paste.shown && view.paste.enabled);
    EXPECT_FALSE(view.clear.enabled);
    EXPECT_FALSE(view.swap.enabled);
    EXPECT_FALSE(view.copy.enabled);
    EXPECT_FALSE(view.save.enabled);
    EXPECT_FALSE(view.generate.shown);
    // An assertion that stops the test, since the entries at 0 and 8 are read next.
    ASSERT_EQ(view.tools.size(), 12u);
    EXPECT_TRUE(view.tools[0].selected);
    EXPECT_EQ(view.tools[8].title, TextKey("Generate UUID"));
}

TEST(ToolsPresenterTest, ErrorsShowOnlyWithInput) {
    ToolsPresenter::State state;
    ToolsPresenter::setInput(state, "{not json");
    auto view = ToolsPresenter::present(state);
    ASSERT_TRUE(view.notice);
    // Columns count from one: the brace is 1, the n is 2 and the o is 3. An n can still begin
    // null, the o cannot continue it, so the place named is the o.
    EXPECT_EQ(view.notice,
              ShownText::key("Not valid JSON at line %lld, column %lld: unexpected character.", {1, 3}))
        << "what is wrong and where, in the panel's language";
    EXPECT_EQ(view.result, "");

    // The input is not set again: the same text now fails by the rules of the tool just chosen,
    // and its sentence replaces the JSON one.
    ToolsPresenter::selectTool(state, DeveloperTool::base64Decode);
    view = ToolsPresenter::present(state);
    EXPECT_EQ(view.notice, ShownText::key("Enter valid Base64 containing UTF-8 text."));

    ToolsPresenter::clear(state);
    view = ToolsPresenter::present(state);
    EXPECT_FALSE(view.notice);
    EXPECT_EQ(view.result, "");
}

TEST(ToolsPresenterTest, TheInputIsSharedAndSwapFeedsTheResultBack) {
    ToolsPresenter::State state;
    ToolsPresenter::selectTool(state, DeveloperTool::base64Encode);
    ToolsPresenter::setInput(state, "hello world");
    EXPECT_EQ(ToolsPresenter::present(state).result, "aGVsbG8gd29ybGQ=");
    ToolsPresenter::selectTool(state, DeveloperTool::sha256);
    EXPECT_EQ(ToolsPresenter::present(state).result,
              "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9");
    // The digest is the output at this point. Going back to Base64 runs that tool on the unchanged
    // input, so the swap below takes the encoded text and not the digest.
    ToolsPresenter::selectTool(state, DeveloperTool::base64Encode);
    EXPECT_TRUE(ToolsPresenter::swap(state));
    EXPECT_EQ(state.input, "aGVsbG8gd29ybGQ=");
    // Swap also runs the tool on its new input, so the text is now encoded twice: 11 bytes became
    // 16 characters, and those 16 become 24.
    EXPECT_EQ(state.output, "YUdWc2JHOGdkMjl5YkdRPQ==");
}

TEST(ToolsPresenterTest, FeedbackLastsUntilTheInputOrToolChanges) {
    ToolsPresenter::State state;
    ToolsPresenter::selectTool(state, DeveloperTool::urlEncode);
    ToolsPresenter::setInput(state, "a b");
    ToolsPresenter::markCopied(state);
    ToolsPresenter::markSaved(state, true);
    auto view = ToolsPresenter::present(state);
    EXPECT_EQ(view.copy.title, TextKey("Copied"));
    EXPECT_EQ(view.save.title, TextKey("Saved"));
    // A saved result cannot be saved a second time until something changes.
    EXPECT_FALSE(view.save.enabled);

    // The same text again is no change: pasting it or swapping a result equal to the input keeps
    // both titles.
    EXPECT_FALSE(ToolsPresenter::paste(state, std::string("a b")));
    // A clipboard without text leaves the input and the feedback alone.
    EXPECT_FALSE(ToolsPresenter::paste(state, std::nullopt));
    EXPECT_FALSE(ToolsPresenter::selectTool(state, DeveloperTool::urlEncode));
    EXPECT_TRUE(state.copied && state.saved);
    ToolsPresenter::selectTool(state, DeveloperTool::base64Encode);
    ToolsPresenter::setInput(state, "");
    ToolsPresenter::selectTool(state, DeveloperTool::sha256);
    ToolsPresenter::setInput(state, "x");
    ToolsPresenter::markCopied(state);
    // The digest of x is not x, so the equality is forced by hand, on a copy that leaves state as
    // it was for the checks further down.
    ToolsPresenter::State swapped = state;
    swapped.output = swapped.input;
    EXPECT_FALSE(ToolsPresenter::swap(swapped));
    EXPECT_TRUE(swapped.copied);

    EXPECT_TRUE(ToolsPresenter::setInput(state, "y"));
    view = ToolsPresenter::present(state);
    EXPECT_EQ(view.copy.title, TextKey("Copy result"));
    EXPECT_EQ(view.save.title, TextKey("Save as note"));
    EXPECT_TRUE(view.save.enabled);
}

TEST(ToolsPresenterTest, ARefusedSaveShowsItsReasonUntilTheNextChange) {
    ToolsPresenter::State state;
    ToolsPresenter::setInput(state, "[1]");
    const ShownText reason = ShownText::key("Keep up to 200 snippets per project, each up to 100 KB.");
    ToolsPresenter::markSaved(state, false, reason);
    auto view = ToolsPresenter::present(state);
    EXPECT_EQ(view.saveNotice, reason);
    EXPECT_EQ(view.save.title, TextKey("Save as note"));
    // The button stays enabled after a refusal, unlike after a successful save, so the user can
    // try again.
    EXPECT_TRUE(view.save.enabled);
    ToolsPresenter::setInput(state, "[2]");
    // The reason goes with the edit itself; no second save is needed to remove it.
    EXPECT_FALSE(ToolsPresenter::present(state).saveNotice);
}

TEST(ToolsPresenterTest, GenerateUuid) {
    ToolsPresenter::State state;
    ToolsPresenter::selectTool(state, DeveloperTool::uuid);
    auto view = ToolsPresenter::present(state);
    EXPECT_FALSE(view.showsInput);
    EXPECT_FALSE(view.paste.shown || view.clear.shown || view.swap.shown);
    EXPECT_TRUE(view.generate.shown && view.generate.enabled);
    // A UUID in text form is 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(view.result.size(), 36u);
    const std::string first = view.result;
    ToolsPresenter::markCopied(state);
    ToolsPresenter::markSaved(state, true);
    ToolsPresenter::generate(state);
    // Read from the state without another present, so generate has to store the new value itself.
    EXPECT_NE(state.output, first);
    EXPECT_FALSE(state.copied || state.saved) << "a new value with an empty input resets the feedback";

    // With input kept from another tool the tool runs on it and the feedback stays.
    ToolsPresenter::State kept;
    ToolsPresenter::setInput(kept, "text");
    ToolsPresenter::selectTool(kept, DeveloperTool::uuid);
    ToolsPresenter::markCopied(kept);
    const std::string before = kept.output;
    ToolsPresenter::generate(kept);
    EXPECT_NE(kept.output, before);
    EXPECT_TRUE(kept.copied);

    // Input over the limit fails the UUID tool too.
    ToolsPresenter::State large;
    // One byte over the limit. The text is set while the first tool is selected, so the refusal
    // has to survive the change to a tool that shows no input.
    ToolsPresenter::setInput(large, std::string(kDeveloperToolInputLimit + 1, 'a'));
    ToolsPresenter::selectTool(large, DeveloperTool::uuid);
    EXPECT_EQ(ToolsPresenter::present(large).notice, ShownText::key("Keep the input under 1 MB."));
    // Generating again neither gets past the limit nor leaves a value beside the notice.
    ToolsPresenter::generate(large);
    EXPECT_EQ(ToolsPresenter::present(large).notice, ShownText::key("Keep the input under 1 MB."));
    EXPECT_EQ(ToolsPresenter::present(large).result, "");
}

// A result whose characters were cut to the marks limit says so under the panes, and the cut
// text is what is shown, copied and swapped; the notice goes with the next result that needed no
// cut, and a refused paste or an error says its own sentence instead.
TEST(ToolsPresenterTest, AResultCutToTheMarksLimitSaysSo) {
    const ShownText cutNotice =
        ShownText::key("Characters of the result had too many marks; they are cut short.");
    // Each %CC%81 decodes to U+0301, a combining acute accent, so the result is a single e with
    // 20,000 marks. The escaped text is plain ASCII of 1 + 20,000 × 6 = 120,001 bytes: it has no
    // marks of its own and stays below the size limit, so the cut happens in the result alone.
    std::string escaped = "e";
    for (int i = 0; i < 20'000; ++i)
        escaped += "%CC%81";
    ToolsPresenter::State state;
    ToolsPresenter::selectTool(state, DeveloperTool::urlDecode);
    ToolsPresenter::setInput(state, escaped);
    auto view = ToolsPresenter::present(state);
    EXPECT_EQ(view.notice, cutNotice);
    EXPECT_FALSE(MarkLimit::exceeded(view.result));
    EXPECT_TRUE(view.copy.enabled);
    EXPECT_TRUE(view.swap.enabled);
    // What a refused paste and an error say comes first.
    ToolsPresenter::refusePaste(state);
    // The refusal changes just the notice; the input stays, as the tools chosen next still run on
    // it.
    EXPECT_EQ(ToolsPresenter::present(state).notice, ShownText::key("Keep the input under 1 MB."));
    // Choosing another tool drops the refusal, and the percent signs of the kept input are not
    // Base64, so the tool's own error shows.
    ToolsPresenter::selectTool(state, DeveloperTool::base64Decode);
    EXPECT_EQ(ToolsPresenter::present(state).notice,
              ShownText::key("Enter valid Base64 containing UTF-8 text."));
    ToolsPresenter::selectTool(state, DeveloperTool::urlDecode);
    // Decoding again brings the cut back, and its notice with it.
    EXPECT_EQ(ToolsPresenter::present(state).notice, cutNotice);
    // Swap puts the cut letter in; decoded again it needs no cut.
    EXPECT_TRUE(ToolsPresenter::swap(state));
    view = ToolsPresenter::present(state);
    EXPECT_FALSE(view.notice);
    // The swapped text has no percent escapes left, so decoding returns it unchanged.
    EXPECT_EQ(view.result, view.input);
}

} // namespace
} // namespace quillbrook
