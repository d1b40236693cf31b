/*
 * Decides what the guided setup shows and where it goes next, without touching widgets. A
 * `SetupFlow` keeps the current step, the visited steps, the typed project name and the chosen
 * integration with its key and scope; whatever the model knows arrives as a `Facts` snapshot on
 * each call. `present` turns the two into a `View`: marks, heading and footer for each step, plus
 * the page of the current step. Calls such as `select`, `advance` and `chooseKind` change that
 * state and report with a bool whether something moved, so a caller can present again afterwards.
 */
#include "gui/pages/setup/SetupFlow.h"

#include "core/state/IntegrationCategory.h"
#include "core/state/ProviderFacts.h"
#include "core/text/LocalizationTables.h"
#include "core/workspace/WorkspaceError.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quillbrook {

namespace setup_flow_detail {

// The fixed English texts of one step, used as localization keys. `connectedHeading` is null for
// steps without a connected state, so it must be read only after checking that the step is a
// connected GitHub or Vercel one.
struct StepText {
    const char* title;
    const char* heading;
    const char* connectedHeading; // the GitHub and Vercel steps once connected
    const char* subheading;
};

// Indexed by the raw value of `SetupStep`, so the rows must stay in the order of the enum. A
// surplus row fails to compile, but a missing one would leave null pointers in the last entry.
constexpr std::array<StepText, SetupFlow::kStepCount> kStepTexts{{
    {"Welcome", "What needs your attention, without leaving your editor.", nullptr,
     "This setup covers every connection and every option. Skip any step; everything can be changed later "
     "in Settings."},
    {"Project", "Where does this project live?", nullptr,
     "Create a folder or pick an existing one. If it already has a Git remote or a Vercel link, the next "
     "steps fill themselves in."},
    {"GitHub", "Connect a GitHub repository", "GitHub is connected",
     "Paste a token and pick the repository from the list, or type a public one. Pull requests and CI "
     "runs."},
    {"Vercel", "Connect a Vercel project", "Vercel is connected",
     "Paste a token and tick every project you want to watch."},
    {"Integrations", "Connect your other tools", nullptr,
     "All optional and read only. Connect any number now, or later from Settings → Integrations."},
    {"Appearance", "Make it yours", nullptr, "Changes apply immediately, so this panel is your preview."},
    {"Layout", "Arrange the panel", nullptr,
     "Where the navigation lives, which sections you see and what the closed bar shows."},
    {"Behavior", "How should Quillbrook behave?", nullptr,
     "Everything that talks to a provider or to the computer is off until you turn it on."},
    {"Ready", "You're set up", nullptr, "A summary of what is configured. Click any row to change it."},
}};

// The index is not checked: the step has to be a real enumerator, which `setupStepFromRaw` ensures
// for stored numbers.
const StepText& textOf(SetupStep step) {
    return kStepTexts[static_cast<std::size_t>(step)];
}

// Connected means that the selected project names a repository. Whether a token exists plays no
// part here, which fits the public repository that can be typed without one.
bool githubConnected(const SetupFlow::Facts& facts) {
    return !facts.workspace.selected().githubRepository.empty();
}

bool vercelConnected(const SetupFlow::Facts& facts) {
    return facts.workspace.selected().vercel.has_value();
}

bool failing(const SetupFlow::Facts& facts, IntegrationKind kind) {
    return std::find(facts.failingKinds.begin(), facts.failingKinds.end(), kind) != facts.failingKinds.end();
}

// Walks the connected kinds rather than the failing ones, so an error left over from a kind that
// is not connected does not mark the integrations step.
bool anyConnectedFailing(const SetupFlow::Facts& facts) {
    return std::any_of(facts.connectedKinds.begin(), facts.connectedKinds.end(),
                       [&facts](IntegrationKind kind) { return failing(facts, kind); });
}

ShownText onOff(bool on) {
    return ShownText::key(on ? "On" : "Off");
}

} // namespace setup_flow_detail

// The range check comes before the cast because the result later indexes the step texts: 8 gives
// `ready`, while -1 and 9 give none.
std::optional<SetupStep> setupStepFromRaw(int raw) {
    if (raw < 0 || raw >= SetupFlow::kStepCount)
        return std::nullopt;
    return static_cast<SetupStep>(raw);
}

std::string_view title(SetupStep step) {
    return setup_flow_detail::textOf(step).title;
}

bool SetupFlow::isPlaceholderName(std::string_view name) {
    if (name == kPlaceholderName)
        return true;
    // The first project is named in the language of the moment it was made.
    const auto tables = bundledLocalizationTables();
    // The name is compared with the placeholder's translation in every bundled language, not just
    // the current one, so a project named under one language is still recognised after a switch to
    // another. A table without the key is passed over.
    return std::any_of(tables->begin(), tables->end(), [name](const auto& language) {
        const auto it = language.second.find(kPlaceholderName);
        return it != language.second.end() && it->second == name;
    });
}

SetupFlow::SetupFlow(int storedStep, const std::string& selectedName)
    : m_step(setupStepFromRaw(storedStep).value_or(SetupStep::welcome)),
      m_projectName(isPlaceholderName(selectedName) ? std::string() : selectedName) {
    // Only the starting step counts as visited, not those before it. Resumed at raw value 4, an
    // unconnected GitHub step is therefore pending rather than skipped until the user opens it.
    m_visited.insert(m_step);
}

// `move` and `advance` end up here too, so this is where the current step and the visited set
// change together; `mark` relies on both.
bool SetupFlow::select(SetupStep step) {
    if (step == m_step)
        return false;
    m_step = step;
    m_visited.insert(step);
    return true;
}

// The target goes through `setupStepFromRaw`, which is what stops at the ends: from `ready`, 8 + 1
// = 9 has no step, so the result is false and nothing changes.
bool SetupFlow::move(int offset) {
    const auto next = setupStepFromRaw(static_cast<int>(m_step) + offset);
    return next ? select(*next) : false;
}

// False has two causes: the rename was refused, or there is no step after this one. Neither
// `verifying` nor `nameProblem` is consulted here; the footer's `forwardEnabled` carries those,
// and the caller has to honour it.
bool SetupFlow::advance(const Facts& facts, const std::function<bool(const std::string&)>& rename) {
    if (m_step == SetupStep::project && !m_projectName.empty() &&
        m_projectName != facts.workspace.selected().name) {
        // A missing callback counts as a refusal, so a typed name is not silently dropped by
        // moving on. The rename runs before the move because a failure must leave the user on the
        // step where the name can be corrected.
        if (!rename || !rename(m_projectName))
            return false;
    }
    return move(1);
}

// Placeholder names are tested in every language, so a translated placeholder gives way as well.
// Only the typed name changes here; the project itself is renamed when `advance` leaves the step.
void SetupFlow::adoptName(const std::string& suggestion) {
    if (m_projectName.empty() || isPlaceholderName(m_projectName))
        m_projectName = suggestion;
}

std::string SetupFlow::suggestedFolderName() const {
    return m_projectName.empty() ? std::string(kDefaultFolderName) : m_projectName;
}

// The key is cleared because it was typed for the former provider and must not be offered to the
// next one. Choosing the same kind again returns early, which keeps a half-typed key and scope.
bool SetupFlow::chooseKind(IntegrationKind kind, const std::string& savedScope) {
    if (kind == m_kind)
        return false;
    m_kind = kind;
    m_key.clear();
    m_scope = savedScope;
    return true;
}

// A failed or absent checklist leaves the key in place, so the user can correct it or try again
// without typing it anew.
void SetupFlow::checksChanged(const std::optional<ConnectionChecks>& checks) {
    if (checks && succeeded(*checks))
        m_key.clear();
}

// The current step wins over everything else, even a failing connection. For the three connection
// steps the facts come before the visit: a connected GitHub is done although its step was never
// opened, and an unconnected one is skipped once seen and pending before that.
SetupFlow::Mark SetupFlow::mark(SetupStep step, const Facts& facts) const {
    if (step == m_step)
        return Mark::current;
    const bool seen = m_visited.count(step) > 0;
    const auto connection = [seen](bool connected, bool failing) {
        if (connected)
            return failing ? Mark::attention : Mark::done;
        return seen ? Mark::skipped : Mark::pending;
    };
    // The cases name every step and there is no default, so a compiler that warns about unhandled
    // enumerators can point here when a step is added. The return after the switch covers values
    // outside the enum.
    switch (step) {
    case SetupStep::github:
        return connection(setup_flow_detail::githubConnected(facts), facts.githubFailing);
    case SetupStep::vercel:
        return connection(setup_flow_detail::vercelConnected(facts), facts.vercelFailing);
    case SetupStep::integrations:
        return connection(!facts.connectedKinds.empty(), setup_flow_detail::anyConnectedFailing(facts));
    case SetupStep::welcome:
    case SetupStep::project:
    case SetupStep::appearance:
    case SetupStep::layout:
    case SetupStep::behavior:
    case SetupStep::ready:
        return seen ? Mark::done : Mark::pending;
    }
    return seen ? Mark::done : Mark::pending;
}

TextKey SetupFlow::heading(const Facts& facts) const {
    const auto& text = setup_flow_detail::textOf(m_step);
    const bool connected = (m_step == SetupStep::github && setup_flow_detail::githubConnected(facts)) ||
                           (m_step == SetupStep::vercel && setup_flow_detail::vercelConnected(facts));
    // A connection whose last read failed is not all well: the heading says what its mark says.
    if (connected && m_step == SetupStep::github && facts.githubFailing)
        return TextKey("GitHub needs attention");
    if (connected && m_step == SetupStep::vercel && facts.vercelFailing)
        return TextKey("Vercel needs attention");
    // `connected` can be true only on the GitHub and Vercel steps, the two whose
    // `connectedHeading` is set, so no null pointer reaches the key.
    return TextKey(connected ? text.connectedHeading : text.heading);
}

TextKey SetupFlow::subheading() const {
    return TextKey(setup_flow_detail::textOf(m_step).subheading);
}

bool SetupFlow::verifying(const Facts& facts) {
    return facts.githubVerifying || facts.vercelVerifying || facts.integrationsLoading;
}

// The forward button has three forms: finish on the ready step, skip on a connection step with
// nothing connected, and otherwise start or continue. A running check disables the last two, so
// the user does not leave before its result is known.
SetupFlow::Footer SetupFlow::footer(const Facts& facts) const {
    Footer footer;
    footer.back = m_step != SetupStep::welcome;
    const bool busy = verifying(facts);
    const bool unconnected = (m_step == SetupStep::github && !setup_flow_detail::githubConnected(facts)) ||
                             (m_step == SetupStep::vercel && !setup_flow_detail::vercelConnected(facts)) ||
                             (m_step == SetupStep::integrations && facts.connectedKinds.empty());
    if (m_step == SetupStep::ready) {
        footer.forward = Forward::openOverview;
        footer.forwardTitle = TextKey("Open overview");
        // Finishing starts no check: it stays open to the user while one runs.
        footer.forwardEnabled = true;
    } else if (unconnected) {
        footer.forward = Forward::skipForNow;
        footer.forwardTitle = TextKey("Skip for now");
        // Skipping is not the default action, so Return does not pass over a connection step by
        // accident.
        footer.prominent = false;
        footer.forwardEnabled = !busy;
    } else {
        footer.forward = m_step == SetupStep::welcome ? Forward::getStarted : Forward::continueOn;
        footer.forwardTitle = TextKey(m_step == SetupStep::welcome ? "Get started" : "Continue");
        // Uses the same `nameProblem` as the project page, so the button is disabled exactly when
        // the page has a problem to show or a check is running. An empty name is no problem and
        // lets the user continue.
        footer.forwardEnabled =
            !busy && !(m_step == SetupStep::project && nameProblem(facts.workspace, m_projectName));
    }
    return footer;
}

// The rules for names stay in `Workspace::renameSelected`: the rename is tried on a copy and the
// error's text becomes the answer. Only `WorkspaceError` is caught; any other exception passes
// through to the caller.
std::optional<std::string> SetupFlow::nameProblem(const Workspace& workspace, const std::string& typed) {
    if (typed.empty() || typed == workspace.selected().name)
        return std::nullopt;
    Workspace copy = workspace;
    try {
        copy.renameSelected(typed);
    } catch (const WorkspaceError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

std::string SetupFlow::abbreviatedHome(const std::string& path, const std::string& home) {
    std::string root = home;
    // Trailing slashes go first, so "/home/alice/" and "/home/alice" behave alike. A lone "/" is
    // kept and then rejected below, since every absolute path would otherwise begin with "~".
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root.empty() || root == "/" || path.compare(0, root.size(), root) != 0)
        return path;
    if (path.size() == root.size())
        return "~";
    // Reading this character is within bounds: the prefix matched and the sizes differ, so the
    // path is longer than the root. With root "/home/alice", "/home/alice/code" becomes "~/code",
    // while "/home/alice2" has a "2" here and stays whole.
    if (path[root.size()] != '/')
        return path;
    return "~" + path.substr(root.size());
}

// Compares with a tiny tolerance instead of exact equality, so rounding in a stored delay does not
// lose its segment. 0.25 gives 1; 0.3 is near none of the presets and gives no segment.
std::optional<int> SetupFlow::hoverSegment(double delay) {
    for (std::size_t index = 0; index < kHoverDelays.size(); ++index)
        if (std::abs(kHoverDelays[index] - delay) < 1e-9)
            return static_cast<int>(index);
    return std::nullopt;
}

std::string SetupFlow::capitalised(const std::string& text) {
    std::string out = text;
    bool start = true;
    for (char& c : out) {
        // The character functions are undefined for negative values, which a plain `char` may hold
        // for non-ASCII bytes, hence the unsigned cast.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte)) {
            start = true;
            continue;
        }
        c = static_cast<char>(start ? std::toupper(byte) : std::tolower(byte));
        start = false;
    }
    return out;
}

std::vector<SetupFlow::ReadyLine> SetupFlow::connectionLines(const Facts& facts) {
    const WorkspaceProject& project = facts.workspace.selected();
    const bool github = setup_flow_detail::githubConnected(facts);
    const bool vercel = setup_flow_detail::vercelConnected(facts);
    const ShownText none = ShownText::key("Not connected");
    std::string names;
    // Goes through the full list of kinds rather than `connectedKinds`, so the names keep a fixed
    // order whatever order the connections were made in, and a duplicate entry would not repeat a
    // name.
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        if (std::find(facts.connectedKinds.begin(), facts.connectedKinds.end(), kind) ==
            facts.connectedKinds.end())
            continue;
        if (!names.empty())
            names += ", ";
        names += std::string(title(kind));
    }
    // The fields are set by position: title, value, done, step, attention. Names go in as plain
    // text so that a project called like a key is not translated, while "Not connected" is a key.
    return {
        {TextKey("Project"), {ShownText::plain(project.name)}, true, SetupStep::project},
        {TextKey("GitHub"),
         {github ? ShownText::plain(project.githubRepository) : none},
         github,
         SetupStep::github,
         github && facts.githubFailing},
        {TextKey("Vercel"),
         {facts.vercelLabel ? ShownText::plain(*facts.vercelLabel) : none},
         vercel,
         SetupStep::vercel,
         vercel && facts.vercelFailing},
        {TextKey("Integrations"),
         {names.empty() ? none : ShownText::plain(names)},
         !names.empty(),
         SetupStep::integrations,
         setup_flow_detail::anyConnectedFailing(facts)},
    };
}

// Appearance and navigation always have a value and count as done; refresh, notifications and
// media are done only when switched on. The stored "dark" is capitalised to "Dark" because that
// form is the key.
std::vector<SetupFlow::ReadyLine> SetupFlow::preferenceLines(const Facts& facts) {
    using setup_flow_detail::onOff;
    return {
        {TextKey("Appearance"),
         {ShownText::key(capitalised(facts.appearance)), ShownText::key(capitalised(facts.accentColor))},
         true,
         SetupStep::appearance},
        {TextKey("Navigation"),
         {ShownText::key(facts.navigationStyle == NavigationStyle::sidebar ? "Sidebar" : "Tabs below")},
         true,
         SetupStep::layout},
        {TextKey("Automatic refresh"),
         {facts.automaticRefresh ? ShownText::key("On") : ShownText::key("Off · refresh manually")},
         facts.automaticRefresh,
         SetupStep::behavior},
        {TextKey("Notifications"),
         {onOff(facts.notificationsEnabled)},
         facts.notificationsEnabled,
         SetupStep::behavior},
        {TextKey("Media"), {onOff(facts.mediaEnabled)}, facts.mediaEnabled, SetupStep::behavior},
    };
}

// Computes everything from this flow and `facts` without changing either. The rail, counter,
// headings and footer are filled for every step, but only the current step's page is; the others
// keep their defaults and should not be read.
SetupFlow::View SetupFlow::present(const Facts& facts) const {
    View view;
    view.step = m_step;
    for (const SetupStep step : kAllSetupSteps)
        view.rail.push_back({step, mark(step, facts)});
    // People count from one, so raw value 2 reads "3/9".
    view.counter = std::to_string(static_cast<int>(m_step) + 1) + "/" + std::to_string(kStepCount);
    view.heading = heading(facts);
    view.subheading = subheading();
    view.footer = footer(facts);

    const WorkspaceProject& project = facts.workspace.selected();
    switch (m_step) {
    case SetupStep::project: {
        ProjectView& page = view.project;
        // Without a folder the detections stay empty, so the page does not claim that no remote
        // was found where nothing could be looked up.
        if (project.folderPath) {
            page.folder = abbreviatedHome(*project.folderPath, facts.home);
            page.detections = {
                {"GitHub", facts.detectedRepository, TextKey("No GitHub remote found in .git/config")},
                {"Vercel", facts.detectedVercelProjectID, TextKey("Not linked with vercel link")},
            };
        }
        page.folderMessage = facts.folderMessage;
        page.name = m_projectName;
        page.nameProblem = nameProblem(facts.workspace, m_projectName);
        break;
    }
    case SetupStep::github:
        // Leaving the summary empty is the signal for the connect form. Its fields are set by
        // position, and attention and disconnecting are neighbouring bools, so a swap would
        // compile unnoticed.
        if (setup_flow_detail::githubConnected(facts))
            view.github = Summary{Brand::github,       project.githubRepository,  facts.githubChecks,
                                  facts.githubFailing, facts.githubDisconnecting, facts.githubFailure};
        break;
    case SetupStep::vercel:
        if (setup_flow_detail::vercelConnected(facts))
            view.vercel = Summary{Brand::vercel,       facts.vercelLabel.value_or(""), facts.vercelChecks,
                                  facts.vercelFailing, facts.vercelDisconnecting,      facts.vercelFailure};
        break;
    case SetupStep::integrations: {
        IntegrationsView& page = view.integrations;
        const auto connected = [&](IntegrationKind kind) {
            return std::find(facts.connectedKinds.begin(), facts.connectedKinds.end(), kind) !=
                   facts.connectedKinds.end();
        };
        for (const IntegrationCategory category : kAllIntegrationCategories) {
            const std::vector<IntegrationKind> members = kinds(category);
            // A category without kinds would show as a label with no chips, so it is left out.
            if (members.empty())
                continue;
            Category column{TextKey(std::string(title(category))), std::string(symbol(category)), {}};
            for (const IntegrationKind kind : members)
                column.chips.push_back({kind, std::string(title(kind)), providerFacts(kind).brand,
                                        connected(kind), kind == m_kind,
                                        connected(kind) && setup_flow_detail::failing(facts, kind)});
            page.categories.push_back(std::move(column));
        }
        page.kind = m_kind;
        page.description = TextKey(std::string(subtitle(m_kind)));
        // The card needs a connection and no failed checklist. A connected kind with no checklist
        // from this run still gets its card, with empty checks; after a checklist that did not
        // succeed, the credential form stays so the key can be corrected.
        if (connected(m_kind) && (!facts.chosenChecks || succeeded(*facts.chosenChecks)))
            page.summary = Summary{providerFacts(m_kind).brand,
                                   std::string(title(m_kind)),
                                   facts.chosenChecks.value_or(ConnectionChecks{}),
                                   setup_flow_detail::failing(facts, m_kind),
                                   std::find(facts.disconnectingKinds.begin(), facts.disconnectingKinds.end(),
                                             m_kind) != facts.disconnectingKinds.end(),
                                   facts.chosenFailure};
        break;
    }
    // These three steps share one set of preferences, filled in full for each of them; the step
    // decides which part matters.
    case SetupStep::appearance:
    case SetupStep::layout:
    case SetupStep::behavior: {
        PreferencesView& page = view.preferences;
        page.appearance = facts.appearance;
        page.accentColor = facts.accentColor;
        page.language = facts.language;
        page.panelSize = facts.panelSize;
        page.navigationStyle = facts.navigationStyle;
        page.compactStyle = facts.compactStyle;
        page.showDeployCard = facts.showDeployCard;
        page.showFocusCard = facts.showFocusCard;
        page.showNotesCard = facts.showNotesCard;
        for (const Section section : facts.availableSections) {
            // These sections get no row, so the page offers no switch to hide them.
            if (section == Section::overview || section == Section::settings || section == Section::insights)
                continue;
            const std::string id(rawValue(section));
            // Visibility is stored as its opposite: a section is visible unless its identifier is
            // in `hiddenSections`, so one the set does not mention starts out shown.
            page.sections.push_back(
                {section, id, std::string(icon(section)), facts.hiddenSections.count(id) == 0});
        }
        page.automaticRefresh = facts.automaticRefresh;
        page.notificationsEnabled = facts.notificationsEnabled;
        page.permissionText = facts.permissionText;
        page.canRequestNotifications = facts.canRequestNotifications;
        page.notificationRequestRunning = facts.notificationRequestRunning;
        page.mediaEnabled = facts.mediaEnabled;
        page.overlayEnabled = facts.overlayEnabled;
        page.openOnHover = facts.openOnHover;
        // A delay other than the presets gives no segment, so none appears selected and the stored
        // value is not misreported.
        page.hoverSegment = hoverSegment(facts.hoverDelay);
        break;
    }
    case SetupStep::ready:
        view.connections = connectionLines(facts);
        view.preferenceLines = preferenceLines(facts);
        break;
    case SetupStep::welcome:
        break;
    }
    return view;
}

} // namespace quillbrook
