/*
 * Builds the form's list of ticks, edits it in place and derives from it what the view shows. The
 * caller owns the list and nothing is kept between calls: detected and seed make the first ticks,
 * reconcile fits them to a loaded list, toggle and add apply the user's changes, and present reads
 * a State without altering it. Constructing a VercelConfiguration is the validity check
 * throughout, its exception becoming a message key, a refusal or a skipped entry.
 */
#include "gui/pages/deployments/VercelConnectFormPresenter.h"

#include "core/text/Whitespace.h"

#include <algorithm>
#include <exception>
#include <string_view>

namespace quillbrook {

bool VercelConnectFormPresenter::isSelected(const Selection& selected, const std::string& projectID) {
    return std::any_of(selected.begin(), selected.end(),
                       [&](const VercelConfiguration& entry) { return entry.projectID == projectID; });
}

void VercelConnectFormPresenter::toggle(Selection& selected, const VercelConfiguration& configuration) {
    if (isSelected(selected, configuration.projectID)) {
        // The entries shift while the lambda still reads `configuration`, so it must not refer to
        // an element of `selected`; the form passes a copy.
        std::erase_if(selected, [&](const VercelConfiguration& entry) {
            return entry.projectID == configuration.projectID;
        });
        return;
    }
    // Tested after the removal, so a full list can still be unticked. The refusal is silent, which
    // is why add checks the limit itself before reporting success.
    if (selected.size() >= kMaxTicked)
        return;
    selected.push_back(configuration);
}

void VercelConnectFormPresenter::reconcile(Selection& selected,
                                           const std::vector<VercelProjectChoice>& choices,
                                           const std::optional<std::string>& detectedProjectID) {
    for (VercelConfiguration& entry : selected) {
        const auto choice =
            std::find_if(choices.begin(), choices.end(),
                         [&](const VercelProjectChoice& listed) { return listed.id() == entry.projectID; });
        // An entry the list lacks stays as it is, so a project added by hand survives a list that
        // does not hold it.
        if (choice == choices.end())
            continue;
        if (const std::optional<VercelConfiguration> configuration = choice->configuration())
            entry = *configuration;
    }
    if (!detectedProjectID || isSelected(selected, *detectedProjectID))
        return;
    const auto detected =
        std::find_if(choices.begin(), choices.end(),
                     [&](const VercelProjectChoice& listed) { return listed.id() == *detectedProjectID; });
    if (detected == choices.end())
        return;
    // Appended directly because toggle would refuse at ten. Ten ticks become eleven here, and add
    // then stays closed until two are unticked.
    if (const std::optional<VercelConfiguration> configuration = detected->configuration())
        selected.push_back(*configuration);
}

std::optional<TextKey> VercelConnectFormPresenter::manualProblem(const std::string& project,
                                                                 const std::string& team) {
    if (project.empty())
        return std::nullopt;
    // Constructed just for its checks. The exception's text becomes the string table key, so
    // rewording it changes which entry is looked up.
    try {
        (void)VercelConfiguration(project, team);
        return std::nullopt;
    } catch (const std::exception& error) {
        return TextKey(error.what());
    }
}

bool VercelConnectFormPresenter::add(Selection& selected, const std::string& project,
                                     const std::string& team) {
    if (project.empty() || selected.size() >= kMaxTicked)
        return false;
    std::optional<VercelConfiguration> configuration;
    try {
        configuration.emplace(project, team);
    } catch (const std::exception&) {
        return false;
    }
    // toggle would untick a project already in the list, so a duplicate has to be turned away
    // before the call.
    if (isSelected(selected, configuration->projectID))
        return false;
    // The new entry lands at the back, where the form reads it to extend its draft of added
    // projects.
    toggle(selected, *configuration);
    return true;
}

std::string VercelConnectFormPresenter::addedDraft(const Selection& added) {
    std::string draft;
    // prj_a with team_x followed by prj_b without a team gives "prj_a team_x", a newline, then
    // "prj_b". addedFromDraft reads this layout back, so the two change together.
    for (const VercelConfiguration& entry : added) {
        if (!draft.empty())
            draft += '\n';
        draft += entry.projectID;
        if (entry.teamID)
            draft += ' ' + *entry.teamID;
    }
    return draft;
}

VercelConnectFormPresenter::Selection VercelConnectFormPresenter::addedFromDraft(const std::string& draft) {
    Selection added;
    std::size_t start = 0;
    while (start < draft.size()) {
        std::size_t end = draft.find('\n', start);
        if (end == std::string::npos)
            end = draft.size();
        const std::string line = draft.substr(start, end - start);
        // Steps past the newline. For a 12-character line followed by a 5-character one, start
        // goes 0, 13, 19, and 19 is beyond the size of 18, which ends the loop.
        start = end + 1;
        const std::size_t space = line.find(' ');
        const std::string project = line.substr(0, space);
        const std::string team = space == std::string::npos ? std::string() : line.substr(space + 1);
        // The identifiers allow no space: a line with a second one is not ours.
        if (team.find(' ') != std::string::npos)
            continue;
        try {
            VercelConfiguration entry(project, team);
            // The first line naming a project wins; a later one is dropped even with another team.
            if (!isSelected(added, entry.projectID))
                added.push_back(std::move(entry));
        } catch (const std::exception&) {
        }
    }
    return added;
}

VercelConnectFormPresenter::Selection
VercelConnectFormPresenter::seed(const Selection& saved, const std::optional<VercelConfiguration>& detected,
                                 const Selection& added) {
    Selection selected = saved;
    if (selected.empty() && detected)
        selected.push_back(*detected);
    // A saved entry keeps its own team when the draft names the same project. The tick limit is
    // not applied here.
    for (const VercelConfiguration& entry : added)
        if (!isSelected(selected, entry.projectID))
            selected.push_back(entry);
    return selected;
}

std::optional<VercelConfiguration>
VercelConnectFormPresenter::detected(const std::optional<std::string>& projectID,
                                     const std::optional<std::string>& teamID) {
    if (!projectID)
        return std::nullopt;
    try {
        return VercelConfiguration(*projectID, teamID.value_or(std::string()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

VercelConnectFormPresenter::View VercelConnectFormPresenter::present(const State& state) {
    // A provider's text, however long, costs the form no more than a line does.
    const auto shown = [](std::string_view text) { return firstLineExcerpt(text, kShownCharacters); };
    View view;
    const bool tokenBad = state.tokenProblem.has_value();
    view.loadTitle = TextKey(state.listLoading ? "Loading\u2026" : "Load projects");
    view.loadEnabled = !state.token.empty() && !tokenBad && !state.listLoading;
    view.listLoading = state.listLoading;
    // An empty field shows no problem; the emptiness itself keeps Load and Connect closed.
    if (state.tokenProblem && !state.token.empty())
        view.tokenProblem = ShownText::plain(*state.tokenProblem);
    if (state.listError)
        view.listNotice = ShownText::plain(*state.listError);

    view.showPicker = !state.choices.empty();
    view.pickerHeader =
        TextKey("%lld projects this token can read \u00b7 tick every one to watch", {state.choices.size()});
    for (const VercelProjectChoice& choice : state.choices) {
        // With no folder project the optional equals no identifier, so no row is marked as the
        // folder's.
        PickerRow row{choice.id(),
                      shown(choice.project.name),
                      isSelected(state.selected, choice.id()),
                      state.detectedProjectID == choice.id(),
                      {}};
        std::vector<std::string> parts;
        if (choice.project.framework && !choice.project.framework->empty())
            parts.push_back(shown(*choice.project.framework));
        if (choice.team)
            parts.push_back(shown(choice.team->name ? *choice.team->name : choice.team->slug));
        // "nextjs" and "Acme" give "nextjs · Acme"; a lone part gets no separator.
        for (const std::string& part : parts)
            row.detail += (row.detail.empty() ? "" : " \u00b7 ") + part;
        view.pickerRows.push_back(std::move(row));
    }
    for (const VercelConfiguration& entry : state.selected) {
        const bool listed =
            std::any_of(state.choices.begin(), state.choices.end(),
                        [&](const VercelProjectChoice& choice) { return choice.id() == entry.projectID; });
        // Listed ticks already show in the picker. While no list is loaded, every tick gets a
        // manual row instead.
        if (listed)
            continue;
        std::string label = entry.name ? shown(*entry.name) : entry.projectID;
        if (entry.teamID)
            label += " \u00b7 " + *entry.teamID;
        view.manualRows.push_back({entry.projectID, std::move(label), entry});
    }

    const std::optional<TextKey> problem = manualProblem(state.manualProject, state.manualTeam);
    if (problem) {
        view.projectProblem = ShownText(*problem);
        // There is one problem for the pair, not tied to a field, so a filled team field shows it
        // too.
        if (!state.manualTeam.empty())
            view.teamProblem = ShownText(*problem);
    }
    // A project already ticked does not close Add; add then returns false and the form keeps the
    // fields.
    view.addEnabled = !state.manualProject.empty() && !problem && state.selected.size() < kMaxTicked;

    // Zero takes the plural wording too, on a button the next statement disables.
    view.connectTitle = state.verifying ? TextKey("Verifying\u2026")
                        : state.selected.size() == 1
                            ? TextKey("Verify and connect 1 project")
                            : TextKey("Verify and connect %lld projects", {state.selected.size()});
    // A loaded list is not required: entries added by hand are enough to connect.
    view.connectEnabled = !state.selected.empty() && !state.token.empty() && !tokenBad && !state.verifying;
    view.showChecklist = !state.checks.empty();
    view.checks = state.checks;
    return view;
}

} // namespace quillbrook
