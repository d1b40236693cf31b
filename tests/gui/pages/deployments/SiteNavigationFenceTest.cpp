/*
 * Checks the fence's verdict on a navigation: stay inside the web view, open outside it, or be
 * cancelled. The verdict comes from the address, from whether a link click caused it, and from the
 * site's own host. Each case is one direct call to decide(), with no web engine involved.
 */
#include "gui/pages/deployments/SiteNavigationFence.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace site_navigation_fence_test {

using Fence = SiteNavigationFence;
using Decision = SiteNavigationFence::Decision;
using Trigger = SiteNavigationFence::Trigger;

TEST(SiteNavigationFenceTest, DecidesEveryNavigation) {
    struct Case {
        QString url;
        Trigger trigger;
        Decision decision;
    };
    const QString site = QStringLiteral("acme.vercel.app");
    // Clicks are matched on the whole host: another scheme or port still counts as the site, while
    // a subdomain or the parent domain does not. The unclosed bracket makes an address QUrl cannot
    // parse, which is cancelled like an empty one. A mailto link is cancelled even when clicked,
    // not opened outside.
    const std::vector<Case> cases = {
        {"", Trigger::other, Decision::cancel},
        {"http://[::1", Trigger::linkClick, Decision::cancel},
        {"about:blank", Trigger::linkClick, Decision::allow},
        {"about:srcdoc", Trigger::other, Decision::allow},
        {"mailto:team@acme.dev", Trigger::linkClick, Decision::cancel},
        {"mailto:team@acme.dev", Trigger::other, Decision::cancel},
        {"file:///etc/passwd", Trigger::other, Decision::cancel},
        {"javascript:alert(1)", Trigger::linkClick, Decision::cancel},
        {"data:text/html,hi", Trigger::other, Decision::cancel},
        {"HTTPS://acme.vercel.app/", Trigger::linkClick, Decision::allow},
        // What the site does by itself stays inside, wherever it goes.
        {"https://elsewhere.example/", Trigger::other, Decision::allow},
        {"http://acme.vercel.app/", Trigger::other, Decision::allow},
        // A click stays on the site's own host, and only there.
        {"https://acme.vercel.app/docs", Trigger::linkClick, Decision::allow},
        {"http://acme.vercel.app/docs", Trigger::linkClick, Decision::allow},
        {"https://acme.vercel.app:8443/", Trigger::linkClick, Decision::allow},
        {"https://docs.acme.vercel.app/", Trigger::linkClick, Decision::openOutside},
        {"https://vercel.app/", Trigger::linkClick, Decision::openOutside},
        {"https://github.com/acme", Trigger::linkClick, Decision::openOutside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fence::decide(QUrl(c.url), c.trigger, site), c.decision) << c.url.toStdString();
}

// With no host to compare against, no web link can count as the site's own, so a click on one goes
// outside.
TEST(SiteNavigationFenceTest, ASiteWithoutAHostKeepsNoLinkInside) {
    EXPECT_EQ(Fence::decide(QUrl("https://acme.vercel.app/"), Trigger::linkClick, QString()),
              Decision::openOutside);
}

} // namespace site_navigation_fence_test
} // namespace quillbrook
