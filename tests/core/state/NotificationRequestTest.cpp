/*
 * Checks the texts and targets of the notifications built from failures and from a finished focus
 * session, in English and Spanish. Failure requests are built from a list of fresh events plus
 * scope, project and language; the focus request needs the language alone. The last test covers
 * the single line that joins a request's title and body.
 */
#include "core/state/NotificationRequest.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

const AttentionEvent kFirst{"gh:101", "GitHub", "CI failed on main", "build · 2 min ago"};
const AttentionEvent kSecond{"gh:102", "GitHub", "CI failed on dev", ""};
const AttentionEvent kThird{"deploy:9", "Deploys", "Production deployment failed", ""};

// Identifier, title and section come from the first event, so they are the same in all rows; the
// third event's "Deploys" section has no effect. The list's length changes just the body, which
// gives a number from two events on.
TEST(NotificationRequestTest, FailureSummaryNamesTheFirstEventAndCountsFromTwo) {
    struct Case {
        std::vector<AttentionEvent> fresh;
        std::string language;
        std::string body;
    };
    const Case cases[] = {
        {{kFirst}, "en", "Open Quillbrook to inspect the latest result."},
        {{kFirst, kSecond}, "en", "2 recent failures. Open Quillbrook to inspect them."},
        {{kFirst, kSecond, kThird}, "en", "3 recent failures. Open Quillbrook to inspect them."},
        {{kFirst}, "es", "Abre Quillbrook para revisar el \u00faltimo resultado."},
        {{kFirst, kSecond, kThird}, "es", "3 fallos recientes. Abre Quillbrook para revisarlos."},
    };
    for (const Case& item : cases) {
        const auto request = NotificationRequest::failureSummary(item.fresh, "P.github", "P", item.language);
        EXPECT_EQ(request.identifier, "P.github:gh:101");
        EXPECT_EQ(request.title, "CI failed on main");
        EXPECT_EQ(request.body, item.body);
        EXPECT_EQ(request.section, "GitHub");
        EXPECT_EQ(request.project, std::optional<std::string>("P"));
        // The events' details never reach a notification.
        EXPECT_EQ(request.body.find("build"), std::string::npos);
    }
}

TEST(NotificationRequestTest, FocusCompletionOpensTheFocusPageInEitherLanguage) {
    const auto english = NotificationRequest::focusCompletion("en");
    EXPECT_EQ(english.identifier, "focus-complete");
    EXPECT_EQ(english.title, "Focus session complete");
    EXPECT_EQ(english.body, "Take a breath. Your next step can wait a moment.");
    EXPECT_EQ(english.section, "Focus");
    // A focus session belongs to no project, so the optional stays empty, unlike in a failure
    // summary.
    EXPECT_FALSE(english.project);
    const auto spanish = NotificationRequest::focusCompletion("es");
    EXPECT_EQ(spanish.title, "Sesi\u00f3n de concentraci\u00f3n completada");
    EXPECT_EQ(spanish.body, "Respira. Tu siguiente paso puede esperar un momento.");
}

// The separator appears when both texts are there. With one of them empty the other stands alone,
// and two empty texts give an empty line, not a lone dot.
TEST(NotificationRequestTest, AnnouncementJoinsTheTextsThatAreThere) {
    struct Case {
        std::string title;
        std::string body;
        std::string line;
    };
    const Case cases[] = {
        {"Title", "Body", "Title \u00b7 Body"},
        {"Title", "", "Title"},
        {"", "Body", "Body"},
        {"", "", ""},
    };
    for (const Case& item : cases) {
        NotificationRequest request;
        request.title = item.title;
        request.body = item.body;
        EXPECT_EQ(request.announcementLine(), item.line);
    }
}

} // namespace
} // namespace quillbrook
