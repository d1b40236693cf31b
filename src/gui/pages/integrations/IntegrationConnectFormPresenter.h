#pragma once

#include "core/state/ConnectionCheck.h"
#include "core/state/IntegrationKind.h"
#include "core/text/TextKey.h"

#include <optional>
#include <string>

namespace quillbrook {

// What the connect form of one integration shows for the typed key and scope and the model's
// state of the kind: its help, the scope and key fields with their problems, the verify button,
// the link to the provider's key page, "Disconnect", and the checklist or the explanation.
class IntegrationConnectFormPresenter {
public:
    struct State {
        IntegrationKind kind = IntegrationKind::linear;
        std::string key;
        std::string scope;
        bool loading = false;
        bool connected = false;
        std::optional<ConnectionChecks> checks;
        // The connection's key is being removed.
        bool disconnecting = false;
    };

    struct Field {
        TextKey label;
        // The placeholder (a key: prefixes and hosts are written the same in every language).
        TextKey placeholder;
        std::optional<TextKey> problem;

        bool operator==(const Field&) const = default;
    };

    struct Link {
        TextKey title;
        std::string url;
        // The host of the address, the link's help text.
        std::string host;

        bool operator==(const Link&) const = default;
    };

    struct View {
        TextKey help;
        std::optional<Field> scopeField;
        Field keyField;
        TextKey verifyTitle;
        bool verifyEnabled = false;
        Link keyLink;
        bool showsDisconnect = false;
        // The connection's key is being removed: "Disconnect" shows it is busy.
        bool disconnecting = false;
        // The kind's checklist while it holds steps; else the explanation shows.
        std::optional<ConnectionChecks> checks;

        bool operator==(const View&) const = default;
    };

    static constexpr const char* kExplanation =
        "The key is tried with one read request. It is stored in the system keyring, for this project only, "
        "if that request succeeds.";

    IntegrationConnectFormPresenter() = delete;

    static View present(const State& state);
    static TextKey help(IntegrationKind kind);
    static TextKey keyPlaceholder(IntegrationKind kind);
};

} // namespace quillbrook
