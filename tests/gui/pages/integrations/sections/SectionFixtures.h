/*
 * Returns ready-made snapshots for the integration sections, and a SectionContext to show them
 * with. Small builders fill in the fields that repeat, and the snapshot functions pass what
 * differs. Fetch times and Sentry's last-seen times hang on one constant clock, so ages do not
 * drift between runs. Several snapshots carry a title or name made of HTML tags, which a view must
 * show literally. SectionViewsTest relies on the order and values of some entries, so an edit here
 * can break its checks.
 */
#pragma once

// Realistic snapshots of the list sections, for the gallery and the view tests.

#include "core/integrations/AgentMetricsSnapshot.h"
#include "core/integrations/DataFastSnapshot.h"
#include "core/integrations/GitLabSnapshot.h"
#include "core/integrations/LinearSnapshot.h"
#include "core/integrations/ResendSnapshot.h"
#include "core/integrations/SentrySnapshot.h"
#include "core/integrations/SupabaseSnapshot.h"
#include "gui/pages/integrations/blocks/SectionContext.h"

#include <string>
#include <vector>

namespace quillbrook::section_fixtures {

// 2024-06-03 12:00:00 UTC, the clock of every fixture.
inline const Date kNow = dateFromUnixSeconds(1'717'416'000.0);

// Counts back from the fixed clock, not the system's: 4 gives 11:56 UTC on 2024-06-03, and 1500,
// which is 25 hours, gives 11:00 UTC on 2024-06-02.
inline std::string minutesAgo(int minutes) {
    return formatIso8601(kNow - Seconds(minutes * 60.0));
}

inline SectionContext context(const std::string& language) {
    SectionContext result;
    // Anything but exactly "es" gets US formatting, although the language itself is passed on
    // unchanged below.
    result.locale = language == "es" ? "es_ES" : "en_US";
    result.language = language;
    result.now = kNow;
    // The second website has no name, so a view has to fall back on its domain; the picker test
    // expects "docs.acme.dev" for it.
    result.datafastSites = {
        DataFastWebsite{.id = "6650f1c2", .name = "Acme", .domain = "acme.dev", .trackingId = std::nullopt},
        DataFastWebsite{
            .id = "6650f1c9", .name = std::nullopt, .domain = "docs.acme.dev", .trackingId = std::nullopt},
    };
    // Equals the id of the first website above, which makes the picker open on index 0 with the
    // title "Acme".
    result.datafastWebsiteID = "6650f1c2";
    return result;
}

inline LinearIssue linearIssue(std::string id, std::string identifier, std::string title,
                               std::string stateName, std::string stateType) {
    // `identifier` is copied, not moved, because the url initializer reads it afterwards. Members
    // are initialized in order, so a move here could leave the link without its last part.
    return LinearIssue{.id = std::move(id),
                       .identifier = identifier,
                       .title = std::move(title),
                       .url = "https://linear.app/acme/issue/" + identifier,
                       .priority = 2,
                       .state = {.name = std::move(stateName), .type = std::move(stateType)}};
}

inline LinearSnapshot linear() {
    LinearSnapshot snapshot;
    // "In Progress" and "In Review" share the type "started", so a state's name and its type have
    // to be treated as separate values.
    snapshot.issues = {
        linearIssue("a1", "ENG-142", "Checkout fails when the coupon field is empty", "In Progress",
                    "started"),
        linearIssue("a2", "ENG-139", "Move the pricing page to the new layout", "Todo", "unstarted"),
        linearIssue("a3", "ENG-131", "Rate-limit the password reset endpoint", "In Review", "started"),
        linearIssue("a4", "ENG-118", "<b>x</b><img src=x>", "Backlog", "backlog"),
    };
    snapshot.fetchedAt = kNow;
    return snapshot;
}

// Status and error default to none, so a healthy service needs just its name and the flag.
inline SupabaseService supabaseService(std::string name, bool healthy,
                                       std::optional<std::string> status = std::nullopt,
                                       std::optional<std::string> error = std::nullopt) {
    return SupabaseService{
        .name = std::move(name), .healthy = healthy, .status = std::move(status), .error = std::move(error)};
}

inline SupabaseSnapshot supabase() {
    SupabaseSnapshot snapshot;
    snapshot.project = SupabaseProject{.id = "qzkxwjtplmvbanrdhyce",
                                       .name = "acme-production",
                                       .region = "eu-central-1",
                                       .status = "ACTIVE_HEALTHY"};
    // One service of the five is unhealthy, and it alone has a status and an error, so rows with
    // and without that extra text both occur.
    snapshot.services = {
        supabaseService("db", true),
        supabaseService("auth", true),
        supabaseService("rest", true),
        supabaseService("realtime", false, "COMING_UP",
                        "Realtime is restarting after a configuration change"),
        supabaseService("storage", true),
    };
    snapshot.fetchedAt = kNow;
    return snapshot;
}

inline SentryIssue sentryIssue(int index, std::string title, std::optional<std::string> level,
                               std::string count, std::optional<std::int64_t> users, int minutes) {
    // Has to be computed before `count` is moved into the issue below. The integer division drops
    // the remainder: "1520" gives 152, "233" gives 23 and "5" gives 0. The text must start with a
    // number, since std::stoll throws when it finds none.
    const std::int64_t lastDay = std::stoll(count) / 10;
    // The index keeps issues apart: 1 gives the id 4400001 and the short id ACME-WEB-121, and the
    // permalink repeats the id. Two issues built with the same index would share all three.
    return SentryIssue{.id = std::to_string(4'400'000 + index),
                       .shortId = "ACME-WEB-" + std::to_string(120 + index),
                       .title = std::move(title),
                       .culprit = "app/checkout/submit.ts in handleSubmit",
                       .level = std::move(level),
                       .count = std::move(count),
                       .userCount = users,
                       .firstSeen = std::nullopt,
                       .lastSeen = minutesAgo(minutes),
                       .permalink =
                           "https://acme.sentry.io/issues/" + std::to_string(4'400'000 + index) + "/",
                       // A tenth of the events since the issue was first seen fell in the last day.
                       .eventsLast24h = lastDay};
}

inline SentrySnapshot sentry() {
    SentrySnapshot snapshot;
    // Order matters to the refresh test, which changes the second issue, removes the third and
    // expects the first and fourth to keep their rows. The last issue has no user count and was
    // seen 25 hours ago, beyond one day.
    snapshot.issues = {
        sentryIssue(1, "TypeError: Cannot read properties of undefined (reading 'total')", "error", "1520",
                    48, 4),
        sentryIssue(2, "ChunkLoadError: Loading chunk 812 failed", "error", "233", 17, 38),
        sentryIssue(3, "<b>x</b><img src=x>", "warning", "12", 1, 125),
        sentryIssue(4, "Database connection pool exhausted", "fatal", "5", std::nullopt, 1500),
    };
    snapshot.fetchedAt = kNow;
    return snapshot;
}

// `count` issues, as many as a busy project returns.
inline SentrySnapshot sentryIssues(int count) {
    SentrySnapshot snapshot;
    // Values follow from the index, so the list is the same on each run. Index 5, for example, is
    // an error with 35 events, 3 of them in the last day, 1 user, last seen 15 minutes ago. A
    // count of 0 or less gives no issues.
    for (int index = 0; index < count; ++index)
        snapshot.issues.push_back(sentryIssue(index, "Error " + std::to_string(index) + ": request timed out",
                                              index % 3 == 0 ? "warning" : "error", std::to_string(index * 7),
                                              index % 4, index * 3));
    snapshot.fetchedAt = kNow;
    return snapshot;
}

// The event is a plain string here, so an email from this builder always has one; the subject may
// still be missing.
inline ResendEmail resendEmail(std::string id, std::optional<std::string> subject, std::string event) {
    return ResendEmail{.id = std::move(id),
                       .subject = std::move(subject),
                       .createdAt = std::nullopt,
                       .lastEvent = std::move(event)};
}

inline ResendSnapshot resend() {
    std::vector<ResendEmail> emails;
    // 92 delivered, 3 queued and the 5 single emails below add up to 100. Keep that total when
    // adding one, or percentages taken over the sample stop being round.
    for (int index = 0; index < 92; ++index)
        emails.push_back(resendEmail("d" + std::to_string(index), "Your receipt", "delivered"));
    for (int index = 0; index < 3; ++index)
        emails.push_back(resendEmail("q" + std::to_string(index), "Welcome", "queued"));
    // These five are 3 bounces, 1 complaint and 1 failed send. Bounces and complaints alone make
    // the failure rate, so it is 4 of 100, although the failed send is listed as well.
    emails.push_back(resendEmail("4ef9a417-02e1", "Reset your password", "bounced"));
    emails.push_back(resendEmail("7c1d0b55-9a3f", "Your invoice for May", "bounced"));
    // No subject, so its row shows the "(no subject)" title that SectionViewsTest looks up.
    emails.push_back(resendEmail("0b9e2c71-44d8", std::nullopt, "complained"));
    emails.push_back(resendEmail("e3a5f1c0-7b22", "<b>x</b><img src=x>", "failed"));
    emails.push_back(resendEmail("9d4c8e17-1f60", "Weekly digest", "bounced"));
    return ResendSnapshot(emails,
                          {ResendDomain{.id = "dm1", .name = "mail.acme.dev", .status = "verified"},
                           ResendDomain{.id = "dm2", .name = "news.acme.dev", .status = "not_started"}},
                          kNow);
}

inline AgentMetricDay agentDay(std::string date, std::string agent, std::int64_t sessions, std::int64_t added,
                               std::int64_t removed, double cost) {
    // Token counts scale with the sessions: 14 sessions give 2,520,000 input and 294,000 output
    // tokens.
    return AgentMetricDay{.date = std::move(date),
                          .agent = std::move(agent),
                          .sessions = sessions,
                          .inputTokens = sessions * 180'000,
                          .outputTokens = sessions * 21'000,
                          .linesAdded = added,
                          .linesRemoved = removed,
                          .estimatedCost = cost};
}

inline AgentMetricsSnapshot agents() {
    AgentMetricsSnapshot snapshot;
    // Days run from newest to oldest, and 2024-06-02 appears twice with different agents, so a
    // date alone does not identify an entry. The last entry has a session and a cost but no
    // changed lines.
    snapshot.days = {
        agentDay("2024-06-02", "dana@acme.dev", 14, 1240, 312, 18.42),
        agentDay("2024-06-02", "ci-review-key", 3, 96, 12, 2.10),
        agentDay("2024-06-01", "dana@acme.dev", 9, 610, 88, 11.75),
        agentDay("2024-05-31", "<b>x</b><img src=x>", 1, 0, 0, 0.35),
    };
    snapshot.fetchedAt = kNow;
    return snapshot;
}

inline GitLabSnapshot gitlab() {
    GitLabSnapshot snapshot;
    // The second merge request differs from the first in being a draft and in having tags for a
    // title, which SectionViewsTest searches for.
    snapshot.mergeRequests = {
        GitLabMergeRequest{.id = 9001,
                           .iid = 42,
                           .title = "Add the login page",
                           .webURL = "https://gitlab.com/acme/site/-/merge_requests/42",
                           .sourceBranch = "feature/login",
                           .targetBranch = "main",
                           .draft = false,
                           .state = "opened"},
        GitLabMergeRequest{.id = 9002,
                           .iid = 43,
                           .title = "<b>x</b><img src=x>",
                           .webURL = "https://gitlab.com/acme/site/-/merge_requests/43",
                           .sourceBranch = "spike/search",
                           .targetBranch = "main",
                           .draft = true,
                           .state = "opened"},
    };
    // SectionViewsTest picks these by position: the first has an https link and opens, while the
    // last has a plain http link and must offer no action. Its status also has several words
    // joined by underscores.
    snapshot.pipelines = {
        GitLabPipeline{.id = 71,
                       .status = "failed",
                       .ref = "main",
                       .webURL = "https://gitlab.com/acme/site/-/pipelines/71"},
        GitLabPipeline{.id = 70,
                       .status = "success",
                       .ref = "feature/login",
                       .webURL = "https://gitlab.com/acme/site/-/pipelines/70"},
        GitLabPipeline{.id = 69,
                       .status = "waiting_for_resource",
                       .ref = "spike/search",
                       .webURL = "http://gitlab.com/acme/site/-/pipelines/69"},
    };
    snapshot.fetchedAt = kNow;
    return snapshot;
}

inline DataFastSnapshot datafast() {
    DataFastSnapshot snapshot;
    snapshot.overview = DataFastOverview{.visitors = 18'432,
                                         .pageviews = 61'907,
                                         .sessions = 22'815,
                                         .revenue = 4'820.5,
                                         .payments = 57,
                                         .conversionRate = 3.09,
                                         .currency = "USD"};
    // Read for the website `context` saves.
    snapshot.websiteID = "6650f1c2";
    // Start and end are midnights UTC 29 days apart, so the range covers 30 calendar days counting
    // both, and it ends on the day before the fixtures' clock.
    snapshot.start = dateFromUnixSeconds(1'714'780'800.0); // 2024-05-04
    snapshot.end = dateFromUnixSeconds(1'717'286'400.0);   // 2024-06-02
    snapshot.fetchedAt = kNow;
    return snapshot;
}

} // namespace quillbrook::section_fixtures
