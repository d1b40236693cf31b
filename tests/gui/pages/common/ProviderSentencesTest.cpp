// Our sentences that hold a provider's text, each composed around every hostile text: a choice of
// websites or projects, a notch headline, a notification's detail, a row's meta or detail line,
// an entry of the live site's list, a pill. Each must stay a bounded line that keeps our own
// words whole, in order and in our direction, whatever the provider sent.
#include "core/integrations/DataFastWebsite.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/SupabaseProject.h"
#include "core/state/AttentionPolicy.h"
#include "core/state/NotchTicker.h"
#include "core/text/AppStrings.h"
#include "gui/design/ViewText.h"
#include "gui/pages/deployments/DeploymentLivePresenter.h"
#include "gui/pages/github/GitHubPagePresenter.h"
#include "gui/pages/integrations/sections/DataFastSectionPresenter.h"
#include "gui/pages/integrations/sections/GitLabSectionPresenter.h"
#include "gui/pages/integrations/sections/ResendSectionPresenter.h"
#include "gui/pages/integrations/sections/SentrySectionPresenter.h"
#include "support/HostileTexts.h"
#include "support/SentenceCheck.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QTextLayout>

#include <functional>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

// `ownWords` lists our fragments in the order they must appear and leaves out the provider's text.
// The gaps between the fragments are where that text may stand.
struct Composed {
    std::string sentence;
    std::vector<std::string> ownWords;
};

// One sentence of ours. `compose` runs once for each hostile text, and `name` tells in the fault
// report which sentence broke.
struct SentenceRow {
    const char* name;
    std::function<Composed(const std::string& outside)> compose;
};

// Two different identifiers, so the expected words can tell which choice comes first.
constexpr const char* kSiteID = "66f1c2a9b3e4d5f6a7b8c9d0";
constexpr const char* kOtherSiteID = "670a1b2c3d4e5f6a7b8c9d0e";
// Ends in a space because the first label follows directly. It has to match the error's English
// text to the letter, since one test compares the whole sentence.
constexpr const char* kChoice = "This token can see several websites. Enter the ID of the one to watch: ";

// The labels arrive already built by label(), so a row tests the label and the sentence around it
// together. Supabase projects go through the same error as websites.
std::string choiceOf(const std::vector<std::string>& labels) {
    return IntegrationError::websiteChoice(labels).errorDescription();
}

// Both the name and the branch can carry the hostile text. The fixed uid lets two snapshots
// describe the same deployment in different states.
Deployment deploymentNamed(const std::string& name, const std::string& branch, const std::string& state) {
    Deployment deployment;
    deployment.uid = "dpl_1";
    deployment.name = name;
    deployment.url = "storefront-abc123.vercel.app";
    deployment.readyState = state;
    deployment.target = "production";
    // Milliseconds since 1970: 29 May 2024, 16:26:40 UTC. The live list's row expects "May"
    // because of this value, so changing it means changing that row.
    deployment.created = 1'717'000'000'000;
    deployment.meta = std::map<std::string, std::string>{{"githubCommitRef", branch}};
    return deployment;
}

// Builds a completed run. A caller that wants a running one passes no conclusion and then
// overwrites the status.
WorkflowRun runNamed(const std::string& name, std::optional<std::string> conclusion) {
    WorkflowRun run;
    run.id = 7;
    run.name = name;
    run.status = "completed";
    run.conclusion = std::move(conclusion);
    run.htmlURL = "https://github.com/acme/storefront/actions/runs/7";
    return run;
}

// The table is built on the first call and kept. Each row puts the outside text in a field that a
// provider fills, runs the real presenter or policy, and states which of our words must survive.
const std::vector<SentenceRow>& rows() {
    static const std::vector<SentenceRow> table = {
        {"a DataFast website choice, by name",
         [](const std::string& outside) {
             // With a name of X the sentence runs "…to watch: X (66f1c2a9b3e4d5f6a7b8c9d0), Alpha
             // Shop (670a1b2c3d4e5f6a7b8c9d0e).", and the expected fragments are that sentence
             // without X.
             const DataFastWebsite named{kSiteID, outside, std::string("shop.acme.dev"), std::nullopt};
             const DataFastWebsite plain{kOtherSiteID, std::string("Alpha Shop"), std::nullopt, std::nullopt};
             return Composed{choiceOf({named.label(), plain.label()}),
                             {kChoice, " (", kSiteID, "), Alpha Shop (", kOtherSiteID, ")."}};
         }},
        {"a DataFast website choice, by domain",
         [](const std::string& outside) {
             // The hostile text now belongs to the last choice, so our closing " (", identifier
             // and ")." have to hold right after it.
             const DataFastWebsite plain{kOtherSiteID, std::string("Alpha Shop"), std::nullopt, std::nullopt};
             const DataFastWebsite hosted{kSiteID, std::nullopt, outside, std::nullopt};
             return Composed{choiceOf({plain.label(), hosted.label()}),
                             {kChoice, "Alpha Shop (", kOtherSiteID, "), ", " (", kSiteID, ")."}};
         }},
        {"a DataFast website choice, by an identifier the provider made up",
         [](const std::string& outside) {
             // Here the identifier inside the brackets is hostile. It appears twice, so the "),
             // Alpha Shop (" between the copies has to survive with outside text on both sides.
             const DataFastWebsite odd{outside, std::string("Alpha Shop"), std::nullopt, std::nullopt};
             return Composed{choiceOf({odd.label(), odd.label()}),
                             {kChoice, "Alpha Shop (", "), Alpha Shop (", ")."}};
         }},
        {"a Supabase project choice",
         [](const std::string& outside) {
             const SupabaseProject named{"abcdefghijklmnopqrst", outside, std::nullopt, std::nullopt};
             const SupabaseProject plain{"tsrqponmlkjihgfedcba", "Billing", std::nullopt, std::nullopt};
             // Six labels, five of them the same. The expected words pin the first label, Billing
             // and the bracketed reference that ends the sentence with a full stop; what lies
             // between Billing and that end is not spelled out.
             return Composed{choiceOf({named.label(), plain.label(), named.label(), named.label(),
                                       named.label(), named.label()}),
                             {kChoice, " (abcdefghijklmnopqrst), Billing (tsrqponmlkjihgfedcba), ",
                              " (abcdefghijklmnopqrst)."}};
         }},
        {"the choice in Spanish",
         [](const std::string& outside) {
             const DataFastWebsite named{kSiteID, outside, std::nullopt, std::nullopt};
             const DataFastWebsite plain{kOtherSiteID, std::string("Alpha Shop"), std::nullopt, std::nullopt};
             return Composed{
                 AppStrings::text(choiceOf({named.label(), plain.label()}), "es"),
                 {"Este token puede ver varios sitios web. Escribe el ID del que quieres seguir: ", " (",
                  kSiteID, "), Alpha Shop (", kOtherSiteID, ")."}};
         }},
        {"a headline of a failed deployment",
         [](const std::string& outside) {
             // The headline comes from a change: the same uid goes from BUILDING to ERROR between
             // the two snapshots.
             const VercelSnapshot before{{deploymentNamed(outside, "main", "BUILDING")}, Date()};
             const VercelSnapshot after{{deploymentNamed(outside, "main", "ERROR")}, Date()};
             const std::vector<Headline> headlines = NotchTicker::vercel(&before, after, "en");
             // With no headline the sentence is left empty, which avoids calling front() on an
             // empty vector.
             return Composed{headlines.empty() ? std::string() : headlines.front().text,
                             {"Vercel \u00b7 ", " \u00b7 deployment failed"}};
         }},
        {"a headline of a failed run",
         [](const std::string& outside) {
             // The earlier state of run 7: in progress and without a conclusion. The later
             // snapshot holds the same id completed with "failure", which makes it a run that has
             // just failed.
             WorkflowRun running = runNamed(outside, std::nullopt);
             running.status = "in_progress";
             const GitHubSnapshot before{
                 Repository("acme/storefront"), {}, {running}, {}, {}, Date(), std::nullopt, false};
             const GitHubSnapshot after{Repository("acme/storefront"),
                                        {},
                                        {runNamed(outside, std::string("failure"))},
                                        {},
                                        {},
                                        Date(),
                                        std::nullopt,
                                        false};
             const std::vector<Headline> headlines =
                 NotchTicker::github(&before, after, "acme/storefront", "en");
             // "storefront" is the repository's name without its owner, and it counts among our
             // words because it does not come from the hostile text.
             return Composed{headlines.empty() ? std::string() : headlines.front().text,
                             {"GitHub \u00b7 storefront \u00b7 ", " \u00b7 run failed"}};
         }},
        {"the detail of a failed production deployment",
         [](const std::string& outside) {
             // One snapshot is enough here, as the policy takes no earlier one to compare with.
             const VercelSnapshot snapshot{{deploymentNamed(outside, "main", "ERROR")}, Date()};
             const std::vector<AttentionEvent> events = AttentionPolicy::vercel(snapshot);
             return Composed{events.empty() ? std::string() : events.front().detail, {" \u00b7 ERROR"}};
         }},
        {"a merge request's branches",
         [](const std::string& outside) {
             GitLabMergeRequest request;
             request.id = 1;
             request.iid = 12;
             request.title = "Checkout";
             request.sourceBranch = outside;
             request.targetBranch = "main";
             const SectionRow row = GitLabSectionPresenter::mergeRequestRow(request);
             // The 12 comes from `iid`. `id` is set to a different number, so showing the wrong
             // one would be caught.
             return Composed{row.meta.value_or(""), {"!12 \u00b7 ", " \u2192 main"}};
         }},
        {"an issue's culprit beside its last event",
         [](const std::string& outside) {
             SentryIssue issue;
             issue.id = "1";
             issue.title = "TypeError";
             issue.culprit = outside;
             issue.lastSeen = "2024-06-01T12:00:00Z";
             SectionContext context;
             // 1717243200 is 2024-06-01 12:00:00 UTC, the same moment as `lastSeen`. Adding 3 ×
             // 86400 seconds gives exactly the "3 days ago" expected below.
             context.now = dateFromUnixSeconds(1'717'243'200 + 3 * 86'400);
             const SectionRow row = SentrySectionPresenter::row(issue, context);
             return Composed{row.detail ? ViewText::of(*row.detail).toStdString() : std::string(),
                             {"3 days ago"}};
         }},
        {"an entry of the live site's list",
         [](const std::string& outside) {
             // The state holds a pointer to this vector, so it has to outlive the call to
             // present(). Being static, it is refilled for each hostile text.
             static std::vector<Deployment> deployments;
             deployments = {deploymentNamed("storefront", outside, "READY")};
             DeploymentLivePresenter::State state;
             state.deployments = &deployments;
             state.locale = "en";
             // Locale, zone and language are all fixed, so the expected date does not depend on
             // the machine that runs the test.
             state.timeZoneId = "UTC";
             state.language = "en";
             const DeploymentLivePresenter::View view = DeploymentLivePresenter::present(state);
             return Composed{view.entries.empty() ? std::string() : view.entries.front().text,
                             {"Production \u00b7 ", " \u00b7 May"}};
         }},
        {"an open pull request's branch",
         [](const std::string& outside) {
             PullRequest pull;
             pull.id = 1;
             pull.number = 12;
             pull.title = "Checkout";
             pull.head.ref = outside;
             // The 12 is the pull request's number, not its id, which is 1 here.
             return Composed{GitHubPagePresenter::openPullRow(pull).meta, {"#12 \u00b7 "}};
         }},
        {"a website's domain beside its identifier",
         [](const std::string& outside) {
             SectionContext context;
             context.datafastSites = {{kSiteID, std::string("Shop"), outside, std::nullopt},
                                      {kOtherSiteID, std::string("Docs"), std::nullopt, std::nullopt}};
             // The snapshot below carries the same identifier, so the subtitle is about the first
             // site, the one with the hostile domain.
             context.datafastWebsiteID = kSiteID;
             DataFastSnapshot read;
             read.websiteID = kSiteID;
             const DataFastSectionPresenter::View view = DataFastSectionPresenter::build(read, context);
             return Composed{ViewText::of(view.subtitle).toStdString(), {kSiteID}};
         }},
        {"a verified domain's pill",
         [](const std::string& outside) {
             ResendDomain domain;
             domain.id = "d1";
             domain.name = outside;
             domain.status = "verified";
             const SectionPill pill = ResendSectionPresenter::domainPill(domain);
             return Composed{ViewText::of(pill.text).toStdString(), {" \u00b7 verified"}};
         }},
    };
    return table;
}

TEST(ProviderSentencesTest, OurSentencesKeepTheirWordsAroundEveryHostileText) {
    // Faults are gathered from every pair of sentence and hostile text before the single check, so
    // one run shows all broken pairs and not only the first.
    std::string faults;
    for (const SentenceRow& row : rows())
        for (const test::HostileText& text : test::hostileTexts()) {
            const Composed composed = row.compose(text.text);
            // An empty answer means that the sentence holds. Anything else is added under the
            // names of the row and the text.
            const std::string found = test::sentenceFaults(composed.sentence, composed.ownWords);
            if (!found.empty())
                faults += std::string(row.name) + " around " + text.name + ":\n" + found;
        }
    EXPECT_EQ(faults, "");
}

// A plain provider text is shown as sent, byte for byte, inside our words; a right-to-left one is
// isolated and keeps its own order.
TEST(ProviderSentencesTest, PlainNamesStayAsSentAndRightToLeftNamesAreIsolated) {
    const DataFastWebsite plain{kSiteID, std::string("Alpha Shop"), std::nullopt, std::nullopt};
    // Compares the whole sentence, so an isolate or any other invisible character added around a
    // plain name would fail.
    EXPECT_EQ(choiceOf({plain.label()}), std::string(kChoice) + "Alpha Shop (" + kSiteID + ").");
    const DataFastWebsite hebrew{kSiteID, std::string("\u05d7\u05e0\u05d5\u05ea"), std::nullopt,
                                 std::nullopt};
    // U+2068 opens an isolate that takes its direction from its first strong letter, and U+2069
    // closes it. The pair wraps the name alone, while the bracketed identifier stays outside in
    // our direction.
    EXPECT_EQ(choiceOf({hebrew.label()}),
              std::string(kChoice) + "\u2068\u05d7\u05e0\u05d5\u05ea\u2069 (" + kSiteID + ").");
}

// Drawn, the words of our sentence stand in our order, left to right, around a name that opens
// right-to-left overrides and isolates and never closes them.
TEST(ProviderSentencesTest, OurWordsAreLaidOutInOurOrderAroundAnOverride) {
    const std::string& bidi = test::hostileTexts()[6].text;
    // The text is picked by its position in a shared list. The name check stops the test if the
    // list is reordered, since another text would not exercise overrides.
    ASSERT_EQ(test::hostileTexts()[6].name, "bidi");
    const DataFastWebsite named{kSiteID, bidi, std::nullopt, std::nullopt};
    const DataFastWebsite plain{kOtherSiteID, std::string("Alpha Shop"), std::nullopt, std::nullopt};
    const QString sentence = QString::fromStdString(choiceOf({named.label(), plain.label()}));
    QTextLayout layout(sentence, QFont());
    QTextOption option;
    // The base direction is set explicitly, so the line does not depend on a direction guessed
    // from the text or taken from the application.
    option.setTextDirection(Qt::LeftToRight);
    // Only one line is created and measured, so the whole sentence has to fit on it; with
    // wrapping, later words could fall outside that line.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Each of our words' characters right of the one before it, and each word right of the last.
    qreal last = -1;
    qsizetype from = 0;
    for (const char* word : {"Enter the ID", kSiteID, "Alpha Shop (", kOtherSiteID}) {
        // Each search starts where the previous word ended, so the words must also follow one
        // another in the stored text before their drawn places are compared.
        const qsizetype at = sentence.indexOf(QString::fromUtf8(word), from);
        ASSERT_GE(at, 0) << word;
        for (qsizetype index = at; index < at + QString::fromUtf8(word).size(); ++index) {
            // Turns a position in the text into its drawn x. If the name's override leaked into
            // our words, a later character would be drawn to the left of the one before it and x
            // would drop. Measuring each character, not only the start of the word, also catches a
            // word that is in place but reversed.
            const qreal x = line.cursorToX(static_cast<int>(index));
            EXPECT_GT(x, last) << word << " at " << index - at;
            last = x;
        }
        from = at + QString::fromUtf8(word).size();
    }
}

} // namespace
} // namespace quillbrook
