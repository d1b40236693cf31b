#pragma once

#include "app/design/Tone.h"
#include "core/text/TextKey.h"
#include "core/vercel/VercelConfiguration.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The decisions of the GitHub and Vercel connection cards: connected or not, configuration or
// connect form, and the rows of what a connection consists of. Plain functions, no widgets.
class ConnectionCardsPresenter {
public:
    struct Row {
        // A key of the string table, or data as it stands (a Vercel project's name).
        ShownText title;
        std::optional<TextKey> detail;
        // Data or a masked key as it stands, or a key of the string table.
        ShownText value;
        bool operator==(const Row&) const = default;
    };

    struct Card {
        TextKey pill;
        Tone pillTone = Tone::neutral;
        // The connect form shows (not connected, or editing); else the configuration.
        bool showsForm = true;
        bool showsCancel = false;
        std::optional<ShownText> problem;
        std::vector<Row> rows;
        TextKey status;
        Tone statusTone = Tone::success;
        // "Open the %@ tab" with the section's title as a key.
        TextKey openTab;
        // The connection's key is being removed: "Disconnect" shows it is busy.
        bool disconnecting = false;

        bool operator==(const Card&) const = default;
    };

    struct GitHubState {
        std::string repository;
        // The model's masked key; none when no key is stored or it cannot be read.
        std::optional<std::string> maskedKey;
        std::optional<std::string> error;
        bool editing = false;
        bool disconnecting = false;
    };

    struct VercelState {
        std::vector<VercelConfiguration> projects;
        std::optional<std::string> maskedKey;
        std::optional<std::string> error;
        bool editing = false;
        bool disconnecting = false;
    };

    static Card github(const GitHubState& state, const std::string& sectionTitle);
    static Card vercel(const VercelState& state, const std::string& sectionTitle);
    // Whether a change of the stored connection ends editing: only a different value does.
    static bool endsEditing(const std::string& before, const std::string& after) { return before != after; }
    static bool endsEditing(const std::vector<VercelConfiguration>& before,
                            const std::vector<VercelConfiguration>& after) {
        return before != after;
    }
};

} // namespace quillbrook
