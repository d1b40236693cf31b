#pragma once

#include <QString>
#include <QUrl>

namespace quillbrook {

// Where the embedded site may go. The site moves freely around its own host; a link the user
// clicks to any other host opens in the desktop's browser instead, and anything that is not a
// web address (mail links, files, custom schemes) is refused. Redirects, reloads, form posts,
// history moves and script navigations are the site's own doing and stay inside.
class SiteNavigationFence {
public:
    enum class Decision { allow, cancel, openOutside };
    // How the navigation came about, as far as the fence cares.
    enum class Trigger { linkClick, other };

    // `siteHost` is the host of the address the view was given (empty when it has none). Hosts
    // compare exactly: a subdomain or another spelling is another host.
    static Decision decide(const QUrl& url, Trigger trigger, const QString& siteHost);
};

} // namespace quillbrook
