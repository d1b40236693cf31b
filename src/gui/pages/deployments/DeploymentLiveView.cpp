/*
 * Builds the widgets of the embedded site panel once and afterwards changes them through render().
 * A view of kind site fills the picker and creates the embedded site on demand; the other kinds
 * destroy the site and bring a placeholder to the front of the stack. User actions leave through
 * the intents, so a pick changes the embedded site only when a later render() delivers a view for
 * it. The site reports its address through a hook, and showOrigin() compares that with the view's
 * host.
 */
#include "gui/pages/deployments/DeploymentLiveView.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Footnote.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/pages/deployments/EmbeddedSiteLoader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillbrook {

DeploymentLiveView::DeploymentLiveView(Intents intents, SiteFactory factory, QWidget* parent)
    : QWidget(parent), m_intents(std::move(intents)), m_factory(std::move(factory)), m_controls(new QWidget),
      m_picker(new QComboBox),
      m_host(new ElidedLabel(QString(), ViewFonts::monospaced(10), Palette::secondary())),
      m_reload(new QPushButton(ViewText::localized(QStringLiteral("Reload")))),
      m_open(new QPushButton(ViewText::localized(QStringLiteral("Open in browser")))), m_frame(new QWidget),
      m_stack(new QStackedLayout(m_frame)),
      m_demo(new EmptyState("globe", QStringLiteral("Live preview unavailable in demo"),
                            QStringLiteral("Connect a real Vercel project to view its deployed site."))),
      m_none(new EmptyState(
          "globe", QStringLiteral("No successful deployment to show"),
          QStringLiteral("The live view embeds the newest deployment whose status is READY."))),
      m_missing(new EmptyState("globe", QStringLiteral("The web view is not installed"),
                               QStringLiteral("Open the site in your browser instead."))),
      m_note(new Footnote(
          QStringLiteral("Preview deployments protected by Vercel Authentication show its sign-in "
                         "page here; production is public."))) {
    // An empty factory is replaced here, so render() can call m_factory without checking it.
    if (!m_factory)
        m_factory = [](QWidget* owner, const EmbeddedSiteEngine::Hooks& siteHooks) {
            return EmbeddedSiteLoader::create(owner, siteHooks);
        };
    const QFont controlFont = ViewFonts::system(11);
    m_picker->setFont(controlFont);
    m_picker->setMaximumWidth(380);
    AccessibleName::setChoiceLabel(m_picker, ViewText::localized(QStringLiteral("Deployment to show")));
    // It gives way to the host and the buttons in a narrow panel instead of pushing over them.
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_picker->setMinimumContentsLength(14);
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_host->setElideMode(Qt::ElideMiddle);
    m_host->setMinimumWidth(40);
    for (QPushButton* button : {m_reload, m_open}) {
        button->setFont(controlFont);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
    }

    auto* row = new QHBoxLayout(m_controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_picker, 3);
    row->addWidget(m_host, 1);
    row->addWidget(m_reload);
    row->addWidget(m_open);

    m_frame->setMinimumHeight(230);
    // The three placeholders stay on the stack for good; the site's own widget joins them in
    // render() once it exists.
    m_stack->addWidget(m_demo);
    m_stack->addWidget(m_none);
    m_stack->addWidget(m_missing);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_controls);
    column->addWidget(m_frame, 1);
    column->addWidget(m_note);

    // QComboBox sends activated for the user's choices, including choosing the current entry
    // again, and not for setCurrentIndex(). The index maps straight into m_view.entries because
    // render() adds the items in that order.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        if (m_rendering || index < 0 || static_cast<std::size_t>(index) >= m_view.entries.size())
            return;
        if (m_intents.pick)
            m_intents.pick(m_view.entries[static_cast<std::size_t>(index)].uid);
    });
    // The address passed is the same as before, so the raised token is what sets this update()
    // apart from the last one. It is the chosen deployment's address, not the page the user has
    // browsed to.
    connect(m_reload, &QPushButton::clicked, this, [this] {
        ++m_reloadToken;
        if (m_site)
            m_site->update(QUrl(QString::fromStdString(m_view.address)), m_reloadToken);
    });
    // Reads the address at the time of the click, so the button follows the latest view. The
    // address is empty while no site is shown.
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_intents.openInBrowser && !m_view.address.empty())
            m_intents.openInBrowser(QUrl(QString::fromStdString(m_view.address)));
    });
}

// The first call must get past the comparison below even if the view equals the default m_view,
// which m_rendered ensures. Otherwise a first view without a deployment would leave the controls
// and the placeholder unset.
void DeploymentLiveView::render(const DeploymentLivePresenter::View& view) {
    // The deployments page renders the live view with every change of its own (the refresh line
    // every minute): what did not change is left alone, so an open picker stays open on its entry.
    if (m_rendered && view == m_view)
        return;
    // Has to be worked out before m_view is overwritten, since it compares the old entries with
    // the new ones.
    const bool sameEntries = m_rendered && view.entries == m_view.entries;
    m_rendered = true;
    const bool site = view.kind == DeploymentLivePresenter::Kind::site;
    m_view = view;
    m_controls->setVisible(site);
    m_note->setVisible(site);
    if (!site) {
        delete m_site;
        m_site = nullptr;
        // Forgets the old site's address, so a site made later starts out labelled with its chosen
        // host.
        m_current = QUrl();
        m_stack->setCurrentWidget(view.kind == DeploymentLivePresenter::Kind::demo ? m_demo : m_none);
        return;
    }

    // While this is set, the picker's handler ignores activations, so filling the picker cannot be
    // taken for a pick.
    m_rendering = true;
    if (!sameEntries) {
        m_picker->clear();
        for (const DeploymentLivePresenter::Entry& entry : view.entries)
            m_picker->addItem(QString::fromStdString(entry.text));
    }
    // Finds the picker position of the chosen uid, falling back to the first entry. For the uids
    // a, b, c with c chosen, the index becomes 2.
    int chosen = 0;
    for (std::size_t index = 0; index < view.entries.size(); ++index)
        if (view.entries[index].uid == view.chosen)
            chosen = static_cast<int>(index);
    if (m_picker->currentIndex() != chosen)
        m_picker->setCurrentIndex(chosen);
    m_rendering = false;

    const QUrl address(QString::fromStdString(view.address));
    // An existing site is kept when another deployment is chosen and only gets a new address. If
    // the factory returned null, it is asked again at the next changed view.
    if (!m_site) {
        EmbeddedSiteEngine::Hooks hooks;
        hooks.openOutside = [this](const QUrl& url) {
            if (m_intents.openInBrowser)
                m_intents.openInBrowser(url);
        };
        hooks.addressChanged = [this](const QUrl& url) {
            m_current = url;
            showOrigin();
        };
        m_site = m_factory(m_frame, hooks);
        if (m_site)
            m_stack->addWidget(m_site->widget());
    }
    if (!m_site) {
        m_stack->setCurrentWidget(m_missing);
    } else {
        m_stack->setCurrentWidget(m_site->widget());
        // The token is unchanged here unless Reload was clicked since the last update, so an
        // ordinary render does not pose as a reload request.
        m_site->update(address, m_reloadToken);
    }
    // Needed besides the hook's call, because a new chosen host changes the comparison even when
    // the site has reported no new address.
    showOrigin();
}

void DeploymentLiveView::showOrigin() {
    // A default QUrl turns into an empty string, which origin() takes as nothing loaded yet.
    const DeploymentLivePresenter::Origin origin =
        DeploymentLivePresenter::origin(m_current.toString(QUrl::FullyEncoded).toStdString(), m_view.host);
    m_host->setText(QString::fromStdString(origin.host));
    m_host->setColor(origin.away ? Palette::warning() : Palette::secondary());
    m_host->setToolTip(ViewText::plainToolTip(QString::fromStdString(origin.host)));
}

} // namespace quillbrook
