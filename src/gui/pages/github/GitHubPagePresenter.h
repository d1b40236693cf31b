#pragma once

#include "app/design/Tone.h"
#include "core/base/Date.h"
#include "core/github/GitHubSnapshot.h"
#include "core/text/TextKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The decisions of the GitHub page: connect card or toolbar, the error notice, and the rows of
// open pull requests, recently closed ones and CI runs with their links. Plain functions, no
// widgets.
class GitHubPagePresenter {
public:
    struct State {
        // The selected project's repository; empty while none is linked.
        std::string repository;
        bool editing = false;
        std::optional<GitHubSnapshot> snapshot;
        std::optional<std::string> connectionError;
        bool loading = false;
        bool automaticRefresh = false;
        bool hasToken = false;
        bool canRefresh = true;
        // The connection's key is being removed.
        bool disconnecting = false;
        // The model's status line, already in the user's language.
        std::string refreshStatus;
        Date now;
        std::string locale;
        std::string timeZoneId = "UTC";
    };

    enum class RowTintKind { none, failure, warning };

    struct Pill {
        ShownText text;
        Tone tone = Tone::neutral;
        bool operator==(const Pill&) const = default;
    };

    // A row shows at most this many characters of the first line of each provider text: more
    // than the widest row holds before it elides, and never the whole of a text a server sent
    // beyond GitHub's own limits.
    static constexpr std::size_t kRowCharacters = 200;

    struct Row {
        std::int64_t id = 0;
        std::string icon;
        RowTintKind tint = RowTintKind::none;
        // Provider data: the first line of each text, as it stands, up to kRowCharacters.
        std::string title;
        std::string meta;
        std::optional<std::string> detail;
        std::optional<Pill> pill;
        // The record's page, when it passes GitHub's link rule; the row is inert otherwise.
        std::optional<std::string> link;

        bool operator==(const Row&) const = default;
    };

    struct Toolbar {
        TextKey keyState;
        std::string status;
        bool activity = false;
        bool refreshEnabled = true;
        // "Disconnect" shows it is busy while the connection's key is being removed.
        bool disconnecting = false;
        bool operator==(const Toolbar&) const = default;
    };

    enum class Content { none, emptyState, lists };

    struct View {
        // The connect card (with its eyebrow and "Done" while editing), else the toolbar.
        bool connectCard = true;
        TextKey cardEyebrow;
        bool showDone = false;
        Toolbar toolbar;
        std::optional<ShownText> errorNotice;
        bool previousDataCaption = false;
        Content content = Content::none;
        TextKey emptyDetail;
        std::vector<Row> openPulls;
        std::vector<Row> recentPulls;
        std::vector<Row> runs;
        // The Actions runs could not be read: shown in place of the runs.
        std::optional<ShownText> runsNotice;
        TextKey footnote;

        bool operator==(const View&) const = default;
    };

    static View present(const State& state);

    static Row openPullRow(const PullRequest& pull);
    static Row recentPullRow(const PullRequest& pull, Date now, const std::string& locale);
    static Row runRow(const WorkflowRun& run);
    // A run's label with every word capitalised ("in progress" → "In Progress").
    static std::string capitalized(const std::string& label);
};

} // namespace quillbrook
