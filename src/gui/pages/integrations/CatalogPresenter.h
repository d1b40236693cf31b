#pragma once

#include "app/design/Tone.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/IntegrationCategory.h"
#include "core/text/TextKey.h"
#include "gui/design/Brand.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillbrook {

// The integrations catalogue: every source of the selected project grouped by category, each
// row with its mark, name and status dot, and the pick whose connection page shows beside it.
class CatalogPresenter {
public:
    struct Source {
        bool connected = false;
        bool needsAttention = false;
    };

    struct State {
        Source vercel;
        Source github;
        std::array<Source, kIntegrationKindCount> kinds{};
        SettingsConnection pick = SettingsConnection::github();
    };

    enum class Dot { needsAttention, connected, notConnected };

    struct Header {
        TextKey title;
        std::string symbol;
        // The first header sits flush at the top; the others have space above.
        bool first = false;

        bool operator==(const Header&) const = default;
    };

    struct Row {
        SettingsConnection source;
        Brand brand = Brand::github;
        // The service's name, shown as it stands.
        std::string title;
        Dot dot = Dot::notConnected;
        TextKey dotLabel;
        bool selected = false;

        bool operator==(const Row&) const = default;
    };

    using Entry = std::variant<Header, Row>;

    struct View {
        std::vector<Entry> entries;
        SettingsConnection pane = SettingsConnection::github();

        bool operator==(const View&) const = default;
    };

    // The pick when the catalogue comes on screen, and whether it is remembered anew.
    struct Restored {
        SettingsConnection pick = SettingsConnection::github();
        bool remember = false;

        bool operator==(const Restored&) const = default;
    };

    CatalogPresenter() = delete;

    static View present(const State& state);
    static Dot dot(const Source& source);
    static TextKey dotLabel(Dot dot);
    // The tone a pill of the status takes: a held failure is a warning, never a success.
    static Tone dotTone(Dot dot);
    // The remembered pick; else the first connected kind (in kind order); else GitHub.
    static Restored restore(const std::optional<SettingsConnection>& remembered,
                            const std::vector<IntegrationKind>& connectedKinds);
};

} // namespace quillbrook
