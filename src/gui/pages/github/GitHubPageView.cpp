/*
 * Builds the page's widgets once and then fits them to each view it is given. The constructor lays
 * out the connect card, toolbar, notices and lists and routes clicks to the intents; render shows,
 * hides and fills them, and decides nothing about the data itself. Widgets whose text is fixed at
 * construction sit in small slot layouts and are swapped by replace when that text changes. The
 * connection form comes from a factory and exists only while its card is shown. Because card and
 * toolbar trade places, render also carries the keyboard focus across, which makes the order of
 * its first steps matter.
 */
#include "gui/pages/github/GitHubPageView.h"

#include "app/design/Palette.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/Card.h"
#include "gui/design/EmptyState.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/Footnote.h"
#include "gui/design/Notice.h"
#include "gui/design/ProgressSpinner.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/StatusPill.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/EscapeCancels.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/pages/github/CommitMapView.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/github/ProviderRowList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillbrook {

namespace github_page_view_detail {

// Without margins or spacing, a slot that holds no widget takes no room. The layout has no parent
// yet; the outer layout that adds it becomes its owner.
QVBoxLayout* slotLayout() {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace github_page_view_detail

// The widgets start without a parent and get one when a layout of this page takes them in. A
// widget added to the initialiser list must therefore also be placed in the body, or it belongs to
// nothing and is never deleted with the page.
GitHubPageView::GitHubPageView(Intents intents, FormFactory connectForm, QWidget* parent)
    : QWidget(parent), m_intents(std::move(intents)), m_formFactory(std::move(connectForm)),
      m_card(new Card(14)), m_eyebrow(new Eyebrow("Connect a repository", "link")),
      m_done(ConnectFormControls::borderless("Done")), m_toolbar(new QWidget),
      m_pillSlot(github_page_view_detail::slotLayout()),
      m_status(new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary())),
      m_spinner(new ProgressSpinner(12)), m_refresh(ConnectFormControls::borderless("Refresh")),
      m_connection(ConnectFormControls::borderless("Connection\u2026")),
      m_disconnect(ConnectFormControls::borderless("Disconnect")),
      m_noticeSlot(github_page_view_detail::slotLayout()),
      m_caption(new ThemedLabel(ViewText::localized("Showing previously fetched data."),
                                ViewFonts::system(10), Palette::secondary())),
      m_emptySlot(github_page_view_detail::slotLayout()), m_lists(new QWidget),
      m_openPulls(new ProviderRowList),
      m_openEmpty(new EmptyState("checkmark.circle", "No open pull requests.",
                                 "New pull requests appear after the next refresh.")),
      m_recentPulls(new ProviderRowList),
      m_recentEmpty(new ThemedLabel(ViewText::localized("Nothing merged or closed recently."),
                                    ViewFonts::system(11), Palette::secondary())),
      m_runs(new ProviderRowList), m_runsNoticeSlot(github_page_view_detail::slotLayout()),
      m_runsEmpty(new EmptyState("play.circle", "No workflow runs yet.",
                                 "Runs appear once GitHub Actions has executed a workflow.")),
      m_map(new CommitMapView), m_footnote(new Footnote(QString())) {
    // Connect card.
    auto* cardHeader = new QHBoxLayout;
    cardHeader->addWidget(m_eyebrow, 0, Qt::AlignVCenter);
    cardHeader->addStretch(1);
    cardHeader->addWidget(m_done, 0, Qt::AlignVCenter);
    m_card->contentLayout()->setSpacing(10);
    m_card->contentLayout()->addLayout(cardHeader);

    // Toolbar.
    auto* toolbar = new QHBoxLayout(m_toolbar);
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->setSpacing(8);
    toolbar->addLayout(m_pillSlot);
    // The status takes the spare width, which keeps the buttons at the right edge.
    toolbar->addWidget(m_status, 1);
    toolbar->addWidget(m_spinner);
    toolbar->addWidget(m_refresh);
    toolbar->addWidget(m_connection);
    toolbar->addWidget(m_disconnect);

    // Lists: open and recent on the left, runs and the commit map on the right.
    auto* open = new SettingsGroup("Open pull requests", "arrow.triangle.pull");
    open->body()->addWidget(m_openPulls);
    open->addWidget(m_openEmpty);
    auto* recent = new SettingsGroup("Recently merged or closed", "arrow.triangle.merge");
    recent->body()->addWidget(m_recentPulls);
    m_recentEmpty->setContentsMargins(0, 8, 0, 8);
    recent->addWidget(m_recentEmpty);
    auto* runs = new SettingsGroup("Recent CI runs", "checkmark.seal");
    // The notice slot lies above the rows, so a message about unreadable runs appears at the top
    // of the group.
    runs->body()->addLayout(m_runsNoticeSlot);
    runs->body()->addWidget(m_runs);
    runs->addWidget(m_runsEmpty);
    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    left->addWidget(open);
    left->addWidget(recent);
    // The stretch gathers spare height at the bottom, so the shorter column stays aligned with the
    // top of the other.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(runs);
    right->addWidget(m_map);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    // Equal stretch factors share the spare width evenly between the columns.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* lists = new QVBoxLayout(m_lists);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(8);
    lists->addLayout(columns);
    lists->addWidget(m_footnote);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(10);
    page->addWidget(m_card);
    page->addWidget(m_toolbar);
    page->addLayout(m_noticeSlot);
    page->addWidget(m_caption);
    page->addLayout(m_emptySlot);
    page->addWidget(m_lists);
    // Keeps the card, toolbar and notices at the top when the lists are hidden.
    page->addStretch(1);

    // Takes a pointer to the member rather than a copy of the function, so one helper serves
    // several buttons. The test matters because calling an empty std::function throws.
    const auto forward = [this](QPushButton* button, std::function<void()> Intents::*intent) {
        connect(button, &QPushButton::clicked, this, [this, intent] {
            if (m_intents.*intent)
                (m_intents.*intent)();
        });
    };
    // Refresh does not go through forward: its button and callback are handed to ActionOutcome,
    // which render later tells about progress, failure and success.
    m_refreshing = new ActionOutcome(m_refresh, [this] {
        if (m_intents.refresh)
            m_intents.refresh();
    });
    forward(m_connection, &Intents::editConnection);
    forward(m_done, &Intents::doneEditing);
    // Esc in the connection "Connection…" opened closes it as "Done" does, not the panel around it.
    EscapeCancels::install(m_card, m_done);
    forward(m_disconnect, &Intents::disconnect);
    // One handler serves all three lists. The link travels on as a string, and the page tests it
    // again before opening it.
    const auto open_ = [this](const std::string& link) {
        if (m_intents.open)
            m_intents.open(link);
    };
    m_openPulls->open = open_;
    m_recentPulls->open = open_;
    m_runs->open = open_;
    m_map->hovered = [this](std::optional<DailyCommits> day) {
        if (m_intents.hoverDay)
            m_intents.hoverDay(std::move(day));
    };
}

// Keeps the widget in a slot in step with its text. The same text leaves the widget alone, a
// different text deletes it and builds a new one, and an empty text just leaves the slot empty.
// Going from "A" to "A" keeps the widget, from "A" to "B" rebuilds it, from "B" to nothing removes
// it. The text compared is the one shown, so a change of language rebuilds it too.
template <typename Make>
void GitHubPageView::replace(QWidget*& slot, QVBoxLayout* layout, int index, const QString& text, Make make) {
    if (slot != nullptr && slot->property("shownText").toString() == text && !text.isEmpty())
        return;
    delete slot;
    // slot refers to the caller's member, so it must be cleared before the return below; otherwise
    // the next call would read and delete a widget that is already gone.
    slot = nullptr;
    if (text.isEmpty())
        return;
    slot = make(text);
    // Remembered on the widget itself, for the comparison at the next call.
    slot->setProperty("shownText", text);
    layout->insertWidget(index, slot);
}

// The same label render gives to m_refreshing as the place where the keyboard waits.
QWidget* GitHubPageView::refreshStatus() const {
    return m_status;
}

// Applies the whole view on each call, in a fixed order: header and focus, toolbar, notices, then
// content. Must not be called from inside a handler of the form's own signals, since the form may
// be deleted here at once.
void GitHubPageView::render(const GitHubPagePresenter::View& view, const CommitMapPresenter::View& map) {
    using Content = GitHubPagePresenter::Content;
    ++m_renders;
    // The connect card and the toolbar take each other's place: the keyboard in the one going
    // goes to the first control of the one shown.
    QWidget* headerBefore = m_card->isHidden() ? m_toolbar : static_cast<QWidget*>(m_card);
    // Taken before any visibility changes, because Qt moves the focus away from a widget that gets
    // hidden. The line above asks isHidden, not isVisible, so the answer holds even while the page
    // itself is not on screen.
    const FocusMemory headerFocus = FocusMemory::of(headerBefore);
    m_card->setVisible(view.connectCard);
    // The form lives while its card shows: its filter and new-repository panel go with it.
    if (view.connectCard && m_form == nullptr && m_formFactory) {
        // A factory may return null; the card then shows only its header, and the next render asks
        // again.
        m_form = m_formFactory(m_card);
        if (m_form != nullptr) {
            m_card->contentLayout()->addWidget(m_form);
            // Shown now rather than on the layout's next turn, so it can take the keyboard at once.
            m_form->show();
            ReadingOrder::settle(m_form);
        }
    } else if (!view.connectCard && m_form != nullptr) {
        delete m_form;
        // The null pointer is what lets the next opening build a fresh form.
        m_form = nullptr;
    }
    m_eyebrow->title()->setText(ViewText::of(view.cardEyebrow));
    m_done->setVisible(view.showDone);

    // The card takes the keyboard before the toolbar hides, which would hand it to the next
    // control in the window first.
    if (view.connectCard && headerBefore != m_card)
        KeyboardHandOff::into(headerFocus, m_card);
    m_toolbar->setVisible(!view.connectCard);
    // After "Done" the card was the header before and the toolbar is now, so the focus remembered
    // from the card moves to the toolbar, which by this point is visible. If the header did not
    // change, the focus is left alone.
    if (QWidget* header = view.connectCard ? static_cast<QWidget*>(m_card) : m_toolbar;
        header != headerBefore)
        KeyboardHandOff::into(headerFocus, header);
    const QString pill = ViewText::of(view.toolbar.keyState);
    replace(m_pill, m_pillSlot, 0, pill,
            [](const QString& text) { return new StatusPill(text, Tone::accent); });
    m_status->setText(QString::fromStdString(view.toolbar.status));
    m_spinner->setVisible(view.toolbar.activity);
    // Pressed from the keyboard, the keyboard waits on the refresh status rather than on "Connection…".
    // A failure is heard by its notice: the connection's, else the runs'.
    QString failure = view.errorNotice ? ViewText::of(*view.errorNotice) : QString();
    // The connection's error wins when both are present; the runs' notice counts only without it.
    if (failure.isEmpty() && view.runsNotice)
        failure = ViewText::of(*view.runsNotice);
    m_refreshing->show(view.toolbar.refreshEnabled, m_status,
                       {view.toolbar.activity, failure, ViewText::localized(QStringLiteral("Refreshed"))});
    ConnectFormControls::showDisconnecting(m_disconnect, view.toolbar.disconnecting);

    // Model error texts are shown as they stand.
    replace(m_notice, m_noticeSlot, 0, view.errorNotice ? ViewText::of(*view.errorNotice) : QString(),
            [](const QString& text) { return new Notice(text, Tone::warning); });
    m_caption->setVisible(view.previousDataCaption);

    replace(m_empty, m_emptySlot, 0,
            view.content == Content::emptyState ? ViewText::of(view.emptyDetail) : QString(),
            [&view](const QString&) {
                // The text handed in is translated and serves only the comparison in replace.
                // EmptyState gets the key, just as the constructor gives its other empty states
                // English source text. Capturing view by reference is fine, as replace calls this
                // before it returns.
                return new EmptyState("arrow.clockwise", "No data loaded yet",
                                      QString::fromStdString(view.emptyDetail.key));
            });

    m_lists->setVisible(view.content == Content::lists);
    // Hidden lists keep their old rows, which are drawn afresh the next time lists are shown.
    if (view.content != Content::lists)
        return;
    m_openPulls->render(view.openPulls);
    m_openEmpty->setVisible(view.openPulls.empty());
    m_recentPulls->render(view.recentPulls);
    m_recentEmpty->setVisible(view.recentPulls.empty());
    replace(m_runsNotice, m_runsNoticeSlot, 0, view.runsNotice ? ViewText::of(*view.runsNotice) : QString(),
            [](const QString& text) { return new Notice(text, Tone::warning); });
    m_runs->render(view.runs);
    // An empty run list means "none yet" only when the runs could be read; with a notice up, the
    // placeholder would contradict it.
    m_runsEmpty->setVisible(!view.runsNotice && view.runs.empty());
    m_map->render(map);
    m_footnote->setText(ViewText::of(view.footnote));
}

} // namespace quillbrook
