#pragma once

#include "app/design/Tone.h"
#include "core/base/Date.h"
#include "core/state/ConnectionCheck.h"
#include "core/state/IntegrationKind.h"
#include "core/text/TextKey.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quillbrook {

// What the detail page of one further integration shows: its header (mark, title, pill, progress,
// "Updated", actions), the error notice and exactly one body: the connect form, the data section
// (or its loading and empty states) or the stored connection. Plain functions, tested as tables.
class IntegrationDetailPresenter {
public:
    // Data past this age shows its "Updated" time in the warning tone (strictly more than this).
    static constexpr double kStaleAfterSeconds = 600;

    struct State {
        IntegrationKind kind = IntegrationKind::linear;
        bool configurationOnly = false;
        bool editing = false;
        bool connected = false;
        bool loading = false;
        bool refreshSuspended = false;
        std::optional<std::string> error;
        // The fetch time of the kind's data, when there is data.
        std::optional<Date> fetchedAt;
        Date now;
        std::optional<ConnectionChecks> checks;
        std::optional<std::string> maskedKey;
        std::string savedScope;
        // The websites the kind's key lists to choose from (DataFast's account tokens).
        std::size_t websiteChoices = 0;
        bool disconnecting = false;
        bool hasOwnTab = false;
        // The English title of the kind's category section, as the navigation names it.
        std::string categorySectionTitle;
        std::string locale = "en";
        std::string language = "en";
        // The zone the "Updated" time is shown in: the user's.
        std::string timeZone = "UTC";
    };

    enum class Body { form, content, configuration };
    // What the content column holds for a connected kind outside configuration: `websiteChoice`
    // is the section without figures, offering the key's websites (while the one chosen is read,
    // or after its read failed).
    enum class Content { nothing, noData, section, websiteChoice };
    // The one edit action of the header.
    enum class EditAction { none, connection, done, cancel };

    struct Header {
        std::string title;
        TextKey subtitle;
        TextKey pill;
        Tone pillTone = Tone::neutral;
        bool showsProgress = false;
        // "Updated <time>", with `stale` true past kStaleAfterSeconds.
        std::optional<TextKey> updated;
        bool stale = false;
        bool showsRefresh = false;
        bool refreshEnabled = false;
        EditAction editAction = EditAction::none;

        bool operator==(const Header&) const = default;
    };

    struct ScopeRow {
        TextKey label;
        // "Automatic" for an empty saved scope, else the scope as saved.
        ShownText value;
        bool automatic = false;

        bool operator==(const ScopeRow&) const = default;
    };

    struct Configuration {
        TextKey credentialLabel;
        // The model's masked key, or a dash.
        ShownText maskedKey;
        std::optional<ScopeRow> scope;
        TextKey status;
        Tone statusTone = Tone::success;
        // The checklist of the last connection, when it holds steps.
        std::optional<ConnectionChecks> checks;
        // "Open the %@ tab", or none when no section shows the kind.
        std::optional<TextKey> openTab;
        // The connection's key is being removed: "Disconnect" shows it is busy.
        bool disconnecting = false;

        bool operator==(const Configuration&) const = default;
    };

    struct View {
        Header header;
        // The kind's error (an English sentence of the model, or a text no table knows, shown as given).
        std::optional<ShownText> notice;
        Body body = Body::form;
        Content content = Content::nothing;
        std::optional<Configuration> configuration;
        // The language the keys are drawn in: in another one the same keys are drawn again.
        std::string language = "en";

        bool operator==(const View&) const = default;
    };

    IntegrationDetailPresenter() = delete;

    static View present(const State& state);

    // The label of the stored key: "Restricted key", "Auth token", ….
    static TextKey credentialLabel(IntegrationKind kind);

    // `editing` after the kind's checklist changed from `before` to `after`: a change to a list
    // that succeeded ends editing; any other change, or none, keeps it.
    static bool editingAfterChecks(bool editing, const std::optional<ConnectionChecks>& before,
                                   const std::optional<ConnectionChecks>& after);
};

} // namespace quillbrook
