/*
 * Checks run in a fixed order, address, scheme, trigger, then host, so the host decides only for a
 * clicked http or https link.
 */
#include "gui/pages/deployments/SiteNavigationFence.h"

namespace quillbrook {

SiteNavigationFence::Decision SiteNavigationFence::decide(const QUrl& url, Trigger trigger,
                                                          const QString& siteHost) {
    if (!url.isValid() || url.isEmpty())
        return Decision::cancel;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about"))
        return Decision::allow;
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return Decision::cancel;
    if (trigger != Trigger::linkClick)
        return Decision::allow;
    // The encoded form gives an international name in ASCII; siteHost must be in that form to
    // match.
    const QString host = url.host(QUrl::FullyEncoded);
    if (!host.isEmpty() && host == siteHost)
        return Decision::allow;
    return Decision::openOutside;
}

} // namespace quillbrook
