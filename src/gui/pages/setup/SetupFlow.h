#pragma once

#include "core/state/Brand.h"
#include "core/state/ConnectionCheck.h"
#include "core/state/IntegrationKind.h"
#include "core/state/LayoutStyle.h"
#include "core/state/PanelSize.h"
#include "core/state/Section.h"
#include "core/text/TextKey.h"
#include "core/workspace/Workspace.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {

// The nine steps of the guided setup; the raw values 0 to 8 are what the model remembers.
enum class SetupStep { welcome, project, github, vercel, integrations, appearance, layout, behavior, ready };

inline constexpr std::array kAllSetupSteps{SetupStep::welcome, SetupStep::project,      SetupStep::github,
                                           SetupStep::vercel,  SetupStep::integrations, SetupStep::appearance,
                                           SetupStep::layout,  SetupStep::behavior,     SetupStep::ready};

// The step of a raw value; none outside 0 to 8.
std::optional<SetupStep> setupStepFromRaw(int raw);
// The step's title in the rail (an English key).
std::string_view title(SetupStep step);

// The guided setup's decisions, without widgets: where it starts, the marks of the rail, the
// heading of each step, the footer, moving between steps, the typed project name, the chosen
// integration with its typed key and scope, and what each step shows. The setup view renders
// `present`; its page adapter feeds `Facts` from the model and carries out what the flow asks.
class SetupFlow {
public:
    static constexpr std::string_view kPlaceholderName = "My first project";
    // The name a new workspace's project gets, in any language: no name the user typed.
    static bool isPlaceholderName(std::string_view name);
    static constexpr std::string_view kDefaultFolderName = "my-project";
    static constexpr int kStepCount = static_cast<int>(kAllSetupSteps.size());

    // `attention`: a connection step whose provider holds an error, never drawn as done.
    enum class Mark { done, attention, skipped, current, pending };
    enum class Forward { getStarted, continueOn, skipForNow, openOverview };

    // What the setup reads of the model at one moment.
    struct Facts {
        explicit Facts(Workspace current) : workspace(std::move(current)) {}

        Workspace workspace;
        std::string home; // the user's home folder, for the "~" of paths
        std::optional<std::string> detectedRepository;
        std::optional<std::string> detectedVercelProjectID;
        std::optional<std::string> folderMessage;
        ConnectionChecks githubChecks;
        ConnectionChecks vercelChecks;
        bool githubVerifying = false;
        bool vercelVerifying = false;
        std::optional<std::string> vercelLabel;
        std::vector<IntegrationKind> connectedKinds;
        // The providers whose last error the model holds.
        bool githubFailing = false;
        bool vercelFailing = false;
        std::vector<IntegrationKind> failingKinds;
        // The errors themselves: GitHub's, Vercel's and the chosen integration's.
        std::optional<std::string> githubFailure;
        std::optional<std::string> vercelFailure;
        std::optional<std::string> chosenFailure;
        // The providers whose connection is being disconnected.
        bool githubDisconnecting = false;
        bool vercelDisconnecting = false;
        std::vector<IntegrationKind> disconnectingKinds;
        // Some integration is being checked or read.
        bool integrationsLoading = false;
        // The checklist of the chosen kind, if one was run in this run of the application.
        std::optional<ConnectionChecks> chosenChecks;
        std::string appearance = "system";
        std::string accentColor = "mint";
        std::string language = "system";
        PanelSize panelSize = PanelSize::regular;
        NavigationStyle navigationStyle = NavigationStyle::tabs;
        CompactStyle compactStyle = CompactStyle::status;
        bool showDeployCard = true;
        bool showFocusCard = true;
        bool showNotesCard = true;
        std::vector<Section> availableSections;
        std::set<std::string> hiddenSections;
        bool automaticRefresh = false;
        bool notificationsEnabled = false;
        std::string permissionText = "Permission has not been requested";
        bool canRequestNotifications = false;
        // "Enable…" was pressed and the notification service has not answered yet.
        bool notificationRequestRunning = false;
        bool mediaEnabled = false;
        bool overlayEnabled = true;
        bool openOnHover = true;
        double hoverDelay = 0.25;
    };

    struct RailEntry {
        SetupStep step;
        Mark mark;
        friend bool operator==(const RailEntry&, const RailEntry&) = default;
    };

    struct Footer {
        bool back = false;
        Forward forward = Forward::getStarted;
        TextKey forwardTitle;
        // Drawn as the default action, reached with Return.
        bool prominent = true;
        bool forwardEnabled = true;
        friend bool operator==(const Footer&, const Footer&) = default;
    };

    struct Detection {
        std::string title;                // "GitHub", "Vercel", shown as it stands
        std::optional<std::string> value; // as detected
        TextKey none;
        friend bool operator==(const Detection&, const Detection&) = default;
    };

    struct ProjectView {
        // The folder with the home folder as "~"; none without a folder.
        std::optional<std::string> folder;
        std::vector<Detection> detections;
        std::optional<std::string> folderMessage;
        std::string name;
        std::optional<std::string> nameProblem;
        friend bool operator==(const ProjectView&, const ProjectView&) = default;
    };

    struct Chip {
        IntegrationKind kind;
        std::string title;
        Brand brand;
        bool connected = false;
        bool chosen = false;
        bool needsAttention = false;
        friend bool operator==(const Chip&, const Chip&) = default;
    };

    struct Category {
        TextKey label;
        std::string symbol;
        std::vector<Chip> chips;
        friend bool operator==(const Category&, const Category&) = default;
    };

    // The card of a made connection.
    struct Summary {
        Brand brand;
        std::string title; // shown as it stands
        ConnectionChecks checks;
        // The provider holds an error: its pill says so instead of "Connected".
        bool needsAttention = false;
        // The connection's key is being removed: "Disconnect" shows it is busy.
        bool disconnecting = false;
        // The provider's error, shown on the card (a Disconnect the keyring refused says why).
        std::optional<std::string> failure;
        friend bool operator==(const Summary&, const Summary&) = default;
    };

    struct IntegrationsView {
        std::vector<Category> categories;
        IntegrationKind kind = IntegrationKind::linear;
        TextKey description;
        // The summary of the chosen kind, or none: the credential form shows.
        std::optional<Summary> summary;
        friend bool operator==(const IntegrationsView&, const IntegrationsView&) = default;
    };

    struct SectionRow {
        Section section;
        std::string title; // the stored identifier
        std::string icon;
        bool visible = true;
        friend bool operator==(const SectionRow&, const SectionRow&) = default;
    };

    struct PreferencesView {
        std::string appearance;
        std::string accentColor;
        std::string language;
        PanelSize panelSize = PanelSize::regular;
        NavigationStyle navigationStyle = NavigationStyle::tabs;
        CompactStyle compactStyle = CompactStyle::status;
        bool showDeployCard = true;
        bool showFocusCard = true;
        bool showNotesCard = true;
        std::vector<SectionRow> sections;
        bool automaticRefresh = false;
        bool notificationsEnabled = false;
        std::string permissionText;
        bool canRequestNotifications = false;
        bool notificationRequestRunning = false;
        bool mediaEnabled = false;
        bool overlayEnabled = true;
        bool openOnHover = true;
        // The segment of the hover delay: 0 instant, 1 short, 2 long; none for another value.
        std::optional<int> hoverSegment;
        friend bool operator==(const PreferencesView&, const PreferencesView&) = default;
    };

    struct ReadyLine {
        TextKey title;
        // Joined with " · "; fixed words are keys, names stand as they are.
        std::vector<ShownText> value;
        bool done = false;
        SetupStep step = SetupStep::welcome;
        // Done, but its provider holds an error: marked as needing attention, not as done.
        bool attention = false;
        friend bool operator==(const ReadyLine&, const ReadyLine&) = default;
    };

    struct View {
        SetupStep step = SetupStep::welcome;
        std::vector<RailEntry> rail;
        std::string counter; // "3/9"
        TextKey heading;
        TextKey subheading;
        Footer footer;
        ProjectView project;
        // The summaries of the GitHub and Vercel steps, or none: the connect form shows.
        std::optional<Summary> github;
        std::optional<Summary> vercel;
        IntegrationsView integrations;
        PreferencesView preferences;
        std::vector<ReadyLine> connections;
        std::vector<ReadyLine> preferenceLines;
        friend bool operator==(const View&, const View&) = default;
    };

    // Starts at the step the model remembers, or at the welcome when it is outside 0 to 8; the
    // typed name starts as the selected project's, empty for the placeholder name.
    SetupFlow(int storedStep, const std::string& selectedName);

    SetupStep step() const { return m_step; }
    const std::set<SetupStep>& visited() const { return m_visited; }
    const std::string& projectName() const { return m_projectName; }
    IntegrationKind kind() const { return m_kind; }
    const std::string& key() const { return m_key; }
    const std::string& scope() const { return m_scope; }

    // Goes to `step` (the rail, the ready page's lines); true when the step changed.
    bool select(SetupStep step);
    // Moves by `offset` steps; before the welcome or after the ready step it stays.
    bool move(int offset);
    // "Get started", "Continue" and "Skip for now": on the project step a typed name other than
    // the project's is given to `rename` first, and a refused rename stays on the step.
    bool advance(const Facts& facts, const std::function<bool(const std::string&)>& rename);

    void setProjectName(std::string name) { m_projectName = std::move(name); }
    // A folder's suggested name replaces an empty name or the placeholder, never a typed one.
    void adoptName(const std::string& suggestion);
    // The name for "Create a new folder": the typed name, or "my-project".
    std::string suggestedFolderName() const;

    // Another kind empties the key and takes the kind's saved scope; the same kind changes nothing.
    bool chooseKind(IntegrationKind kind, const std::string& savedScope);
    // A checklist of the chosen kind that succeeded empties the key.
    void checksChanged(const std::optional<ConnectionChecks>& checks);
    void setKey(std::string key) { m_key = std::move(key); }
    void setScope(std::string scope) { m_scope = std::move(scope); }
    // Forgets the typed key (the setup is closing).
    void clearKey() { m_key.clear(); }

    Mark mark(SetupStep step, const Facts& facts) const;
    TextKey heading(const Facts& facts) const;
    TextKey subheading() const;
    Footer footer(const Facts& facts) const;
    View present(const Facts& facts) const;

    // A connection check or an integration read runs: the forward buttons wait.
    static bool verifying(const Facts& facts);
    // Why the typed name cannot be the selected project's, or none (empty or unchanged names are
    // fine). Tried on a copy: the workspace is never changed.
    static std::optional<std::string> nameProblem(const Workspace& workspace, const std::string& typed);
    // `path` with the home folder shown as "~", only where the home folder ends at a component
    // boundary ("/home/alice2" stays as it is for "/home/alice").
    static std::string abbreviatedHome(const std::string& path, const std::string& home);
    // The hover delay's segment: 0.08, 0.25 and 0.6 seconds; none for other values.
    static std::optional<int> hoverSegment(double delay);
    static constexpr std::array<double, 3> kHoverDelays{0.08, 0.25, 0.6};
    // "system" → "System", "dark blue" → "Dark Blue".
    static std::string capitalised(const std::string& text);
    static std::vector<ReadyLine> connectionLines(const Facts& facts);
    static std::vector<ReadyLine> preferenceLines(const Facts& facts);

private:
    SetupStep m_step = SetupStep::welcome;
    std::set<SetupStep> m_visited;
    std::string m_projectName;
    IntegrationKind m_kind = IntegrationKind::linear;
    std::string m_key;
    std::string m_scope;
};

} // namespace quillbrook
