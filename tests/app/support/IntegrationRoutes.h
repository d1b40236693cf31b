#pragma once

#include "support/Files.h"
#include "support/RoutedSession.h"
#include "support/TestPaths.h"

#include <string>

namespace quillbrook::test {

// One Stripe list page and one Linear page of assigned issues, both empty.
inline constexpr const char* kStripeEmptyPage =
    R"({"object":"list","data":[],"has_more":false,"url":"/v1/x"})";
inline constexpr const char* kLinearEmptyPage =
    R"({"data":{"viewer":{"assignedIssues":{"nodes":[],"pageInfo":{"hasNextPage":false,"endCursor":null}}}}})";

// Answers every read of the eight further integrations with a small valid answer: empty lists,
// DataFast's overview and its account's two websites, one Supabase project's health.
inline void routeIntegrations(RoutedSession& session) {
    const auto fixture = [](const std::string& name) { return readFile(projectFixture(name)); };
    session.route("api.linear.app/graphql", 200, kLinearEmptyPage);
    session.route("/v1/balance_transactions", 200, kStripeEmptyPage);
    session.route("/v1/subscriptions", 200, kStripeEmptyPage);
    session.route("/v1/customers", 200, kStripeEmptyPage);
    session.route("gitlab.com/api/v4/projects/", 200, "[]");
    session.route("/analytics/overview", 200, fixture("datafast/overview-object.json"));
    session.route("/admin/websites", 200, fixture("datafast/websites.json"));
    session.route("sentry.io/api/0/projects/", 200, "[]");
    session.route("api.supabase.com/v1/projects", 200, fixture("supabase/projects.json"));
    session.route("/health", 200, fixture("supabase/health.json"));
    session.route("api.resend.com/emails", 200, R"({"data":[]})");
    session.route("api.resend.com/domains", 200, R"({"data":[]})");
    session.route("usage_report/claude_code", 200, R"({"data":[],"has_more":false,"next_page":null})");
}

} // namespace quillbrook::test
