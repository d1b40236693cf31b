#pragma once

#include "app/design/Tone.h"
#include "core/text/TextKey.h"
#include "core/vercel/DeploymentEnvironment.h"
#include "core/vercel/VercelSnapshot.h"
#include "gui/pages/deployments/DeploymentLivePresenter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What the deployments page shows: the connect card or the toolbar, the error notice, and the
// list of deployments with its footnote or the live view. Plain values, no widgets and no model;
// the page's adapter fills `State` and its view renders `View`.
class DeploymentsPresenter {
public:
    struct State {
        std::string language;
        std::string locale;
        std::string timeZoneId;
        // The selected project has a primary Vercel project; how many it links in all.
        bool hasVercel = false;
        std::size_t vercelProjectCount = 0;
        // Null while no snapshot is held. Read during `present` only.
        const VercelSnapshot* snapshot = nullptr;
        std::optional<std::string> vercelError;
        bool vercelLoading = false;
        bool canRefresh = false;
        std::string refreshStatus;
        bool demoData = false;
        // The key is being removed from the keyring.
        bool disconnecting = false;
        // The page's own state.
        DeploymentEnvironment environment = DeploymentEnvironment::all;
        bool live = false;
        bool editing = false;
        std::optional<std::string> liveDeployment;
    };

    enum class RowTintKind { none, warning, failure };

    // A row shows at most this many characters of the first line of each of Vercel's texts: more
    // than the widest row holds before it elides.
    static constexpr std::size_t kRowCharacters = 200;

    // One deployment of the list; every text but the pill's tone is Vercel's data, shown as given.
    struct Row {
        std::string id; // the deployment's uid
        std::string icon;
        RowTintKind tint = RowTintKind::none;
        std::string title;
        std::string meta;
        std::string detail;
        bool opens = false;
        std::string created;
        // Vercel's word, translated where it is a documented one.
        ShownText status;
        Tone statusTone = Tone::warning;

        bool operator==(const Row&) const = default;
    };

    enum class Header { connectCard, toolbar };
    enum class Content { nothing, notLoaded, list, live };

    struct View {
        Header header = Header::connectCard;
        // The connect card: its eyebrow and whether it offers "Done".
        TextKey connectTitle;
        bool showsDone = false;
        // The toolbar.
        bool live = false;
        DeploymentEnvironment environment = DeploymentEnvironment::all;
        bool showsEnvironmentPicker = true;
        std::string refreshStatus;
        bool showsActivity = false;
        bool refreshEnabled = false;
        // "Disconnect" says "Disconnecting…" while the keyring removes the key.
        bool disconnecting = false;
        // The last error, as Vercel's client worded it.
        std::optional<std::string> notice;
        bool showsPreviousData = false;

        Content content = Content::nothing;
        // Content::list: the shown rows (none when the filter leaves nothing) and the footnote.
        std::vector<Row> rows;
        TextKey footnote;
        // Content::live.
        DeploymentLivePresenter::View liveView;
        bool operator==(const View&) const = default;
    };

    static View present(const State& state);

    // The list's rows, its footnote and the counts behind it, apart for the benchmarks and tests.
    static std::vector<Row> rows(const State& state, const VercelSnapshot& snapshot);
    static TextKey footnote(const State& state, const VercelSnapshot& snapshot);

    // Each word's first letter in upper case and the rest in lower case: "READY" reads "Ready".
    static std::string capitalized(const std::string& text);
    // The deployment's environment in `language`: Vercel's two documented targets are words of the
    // text tables, any other target is shown as Vercel gives it (its first line, bounded).
    static std::string environmentWord(const Deployment& deployment, const std::string& language);
};

} // namespace quillbrook
