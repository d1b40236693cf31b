/*
 * Builds the page of widgets for each setup step and draws it from the flow's view;
 * makeSetupStepPage at the end picks the page for a step. Data comes in through render, which
 * takes a whole SetupFlow::View: fixed controls are given their values again, while cards, chips
 * and forms are built anew only when what they show has changed, so typed text and the keyboard
 * survive frequent renders. What the user does goes out through SetupView::Intents, and the
 * resulting state comes back with a later render. Some pages hold the Intents by reference, so
 * that object must outlive them.
 */
#include "gui/pages/setup/SetupSteps.h"

#include "app/design/AccentChoice.h"
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/design/Tone.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/ChoiceSet.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/Notice.h"
#include "gui/design/SettingToggle.h"
#include "gui/design/StatusPill.h"
#include "gui/design/Switch.h"
#include "gui/design/SymbolView.h"
#include "gui/design/Symbols.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WrapLayout.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/design/keyboard/ReturnKey.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/integrations/CatalogPresenter.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/SettingsControls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace quillbrook {

namespace setup_steps_detail {

// Reads a literal of the source as UTF-8. It translates nothing itself: callers pass the result to
// ViewText::localized, or to a control that takes the text.
QString key(const char* text) {
    return QString::fromUtf8(text);
}

// Removes and deletes every item of `layout`, widgets included. A control among them that has the
// keyboard lets it go first, so hiding it does not pass the keyboard along the controls after it;
// the setup's frame gives the keyboard a place once the step is drawn.
void clearLayout(QLayout* layout) {
    // takeAt(0) removes the first item and moves the others up, so the loop ends when the layout
    // is empty. It also hands the item over to this function, which therefore has to delete it.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Asked of the window rather than the application, so the check also holds while the
            // window is not the active one. The keyboard may be on the widget itself or on
            // something deep inside it, such as a field of a connect form.
            if (QWidget* focused = widget->window()->focusWidget();
                focused != nullptr && (focused == widget || widget->isAncestorOf(focused)))
                focused->clearFocus();
            // Hidden at once because deleteLater waits for the event loop: until then the old
            // widget would still be a visible child lying among the new ones. The wait also lets a
            // signal that the widget is still sending finish. Pointers kept to such a widget stay
            // non-null for that time, so callers reset theirs by hand.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // Widgets placed in a nested layout belong to the parent widget, not to that layout,
            // so deleting the layout alone would leave them on the page.
            clearLayout(inner);
        }
        // For a widget this frees only the layout's wrapper around it; for a nested layout the
        // item is the layout itself, by now emptied. A spacer comes straight here.
        delete item;
    }
}

// Makes `target` a pointer-hand control reached by Tab that runs `click` on a left-button release
// inside it, Space or Return, and a screen reader's press; one filter for every card, chip and
// line of the steps. `role` is what screen readers call it: a button, or a radio button where one
// of a set is chosen.
class ClickFilter : public QObject {
public:
    // The filter is a child of its target, so callers create it with a bare new and keep no
    // pointer: it goes when the target goes.
    ClickFilter(QWidget* target, std::function<void()> click, QAccessible::Role role = QAccessible::Button)
        : QObject(target), m_click(std::move(click)) {
        // A screen reader's press takes the same path as the pointer and the keys, through run().
        AccessibleControl::mark(target, role, [this] { run(); });
        target->setCursor(Qt::PointingHandCursor);
        // Tab focus only: a click with the pointer runs the action without moving the keyboard to
        // the control.
        target->setFocusPolicy(Qt::TabFocus);
        target->installEventFilter(this);
        KeyboardRing::add(target, 8);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast holds because the filter is installed on its target alone, which is a widget.
        const auto* target = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the widget that was pressed even when the pointer has left
            // it, so the position decides. Pressing a card, dragging off it and letting go gives a
            // point outside rect() and runs nothing.
            if (mouse->button() == Qt::LeftButton && target->rect().contains(mouse->position().toPoint()))
                run();
        } else if (event->type() == QEvent::KeyPress) {
            const int pressed = static_cast<QKeyEvent*>(event)->key();
            if (pressed == Qt::Key_Space || ReturnKey::is(pressed)) {
                // The key is consumed after running, so neither the target nor a parent it would
                // pass to acts on the same press. A mouse release is let through below, as running
                // the action does not end its handling.
                run();
                return true;
            }
        }
        return false;
    }

private:
    // An empty function is allowed and makes the control do nothing. The three ways to press it
    // meet here, so this is the one place that needs the test.
    void run() {
        if (m_click)
            m_click();
    }
    std::function<void()> m_click;
};

// A vertical layout without margins, installed on `owner`. The owner must not have a layout yet,
// since Qt refuses a second one.
QVBoxLayout* column(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace setup_steps_detail

// ---- shared parts ----

SetupSurface::SetupSurface(double radius, double padding, QWidget* parent)
    : QWidget(parent), m_radius(radius) {
    // Layout margins are whole pixels, so a fraction in the padding is cut off: 10.7 would give
    // 10.
    const int inset = static_cast<int>(padding);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(inset, inset, inset, inset);
    m_layout->setSpacing(10);
}

// Repaints only on a real change, so a page may call it on each render at no cost.
void SetupSurface::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void SetupSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pulled in by half a pixel because the pen is 1 wide and centred on the outline. On a card
    // 100 wide the outline runs from 0.5 to 99.5 and the stroke fills 0 to 1 and 99 to 100; on the
    // bare rect half of it would be cut off.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(m_selected ? ViewColors::resolve(this, Palette::accent(), 0.1)
                                : ViewColors::resolve(this, Palette::card()));
    painter.setPen(QPen(m_selected ? ViewColors::resolve(this, Palette::accent(), 0.5)
                                   : ViewColors::resolve(this, Palette::stroke()),
                        1));
    painter.drawRoundedRect(shape, m_radius, m_radius);
}

SetupSummaryCard::SetupSummaryCard(const SetupFlow::Summary& summary, std::function<void()> disconnect,
                                   QWidget* parent)
    : SetupSurface(10, 12, parent), m_summary(summary) {
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new BrandIcon(summary.brand, 24, false));
    // A long repository or a list of watched projects ends in an ellipsis, so the pill and
    // "Disconnect" stay on the card.
    auto* title = new ElidedLabel(QString::fromStdString(summary.title), ViewFonts::system(13, QFont::Medium),
                                  Palette::primary());
    // The whole title is set as the accessible name, so a screen reader gets it even where the
    // drawn text is shortened.
    title->setAccessibleName(QString::fromStdString(summary.title));
    header->addWidget(title);
    // A connection whose provider holds an error is not shown as a green "Connected".
    const CatalogPresenter::Dot dot = CatalogPresenter::dot({true, summary.needsAttention});
    // The dot is computed as for a connected service, hence the fixed true; only needsAttention
    // decides between the two looks the pill can have here.
    auto* pill = new StatusPill(QString::fromStdString(CatalogPresenter::dotLabel(dot).key),
                                CatalogPresenter::dotTone(dot));
    // The title gives way, the pill never does.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(pill);
    header->addStretch(1);
    m_disconnect = ConnectFormControls::borderless("Disconnect", 11);
    // The button is also the context of the connection, so the handler goes with the button. The
    // function is moved into the handler and may be empty, in which case a click does nothing.
    QObject::connect(m_disconnect, &QPushButton::clicked, m_disconnect, [disconnect = std::move(disconnect)] {
        if (disconnect)
            disconnect();
    });
    header->addWidget(m_disconnect);
    ConnectFormControls::showDisconnecting(m_disconnect, summary.disconnecting);
    contentLayout()->addLayout(header);
    // The failure line and the checklist exist only if the summary has them when the card is
    // built. showDisconnecting does not add them later, so a summary that gains or loses either
    // needs a new card.
    if (summary.failure) {
        auto* failure = new ThemedLabel(ViewText::of(TextKey(*summary.failure)), ViewFonts::system(11),
                                        Palette::failure());
        // Plain text, so characters such as < in a failure are shown as they are and not read as
        // markup.
        failure->setTextFormat(Qt::PlainText);
        failure->setWordWrap(true);
        contentLayout()->addWidget(failure);
    }
    if (!summary.checks.empty()) {
        auto* checklist = new ChecklistView;
        checklist->setChecks(summary.checks);
        contentLayout()->addWidget(checklist);
    }
}

// True when the two summaries are equal once `disconnecting` is left out: the copy takes the shown
// value of that one field before the comparison. With shown.disconnecting false and the new one
// true, and the rest equal, the card can stay; with a new failure text as well the result is false
// and the page builds another card.
bool SetupSummaryCard::sameBut(const SetupFlow::Summary& shown, const SetupFlow::Summary& summary) {
    SetupFlow::Summary other = summary;
    other.disconnecting = shown.disconnecting;
    return other == shown;
}

// Updates the button alone, though it stores the whole summary. Call it only when sameBut holds
// for the card's summary and this one; otherwise the title, pill, failure and checks on screen
// would no longer match m_summary.
void SetupSummaryCard::showDisconnecting(const SetupFlow::Summary& summary) {
    m_summary = summary;
    ConnectFormControls::showDisconnecting(m_disconnect, summary.disconnecting);
}

// ---- welcome ----

namespace setup_steps_detail {

// The accent symbol on its tinted tile.
class FactTile : public QWidget {
public:
    explicit FactTile(std::string symbol) : m_symbol(std::move(symbol)) { setFixedSize(26, 26); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ViewColors::resolve(this, Palette::accent(), 0.12));
        painter.drawRoundedRect(QRectF(rect()), 7, 7);
        Symbols::paint(painter, QRectF(rect()), m_symbol, Metrics::fontSize(13),
                       ViewColors::resolve(this, Palette::accent()));
    }

private:
    std::string m_symbol;
};

// A fixed page: its rows are built once in the constructor and depend on nothing in the view, so
// render has nothing to do.
class WelcomePage : public SetupStepPage {
public:
    WelcomePage() {
        struct Fact {
            const char* symbol;
            const char* title;
            const char* detail;
        };
        // Adjacent literals are joined by the compiler, so a detail split over several source
        // lines is one text when it is looked up. A split must keep the space at the end of each
        // piece, or two words run together.
        static constexpr Fact kFacts[] = {
            {"arrow.triangle.pull", "Pull requests, CI and deployments per project",
             "Failures turn the bar's dot red. One click opens the original page."},
            {"lock.shield", "Your tokens never leave the system keyring",
             "Requests go straight from this computer to each provider. There is no Quillbrook server and no "
             "tracking."},
            {"checkmark.shield", "Every connection is verified before it is saved",
             "You see each check as it runs, and what to fix when one fails."},
            {"hand.raised", "Read only, and quiet by default",
             "Quillbrook only reads from your providers; the one exception is creating a GitHub repository "
             "when "
             "you press Create. Automatic refresh and notifications stay off until you turn them on."},
        };
        QVBoxLayout* rows = column(this, 9);
        for (const Fact& fact : kFacts) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            row->addWidget(new FactTile(fact.symbol), 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(new ThemedLabel(ViewText::localized(key(fact.title)),
                                             ViewFonts::system(12, QFont::Medium), Palette::primary()));
            auto* detail = new ThemedLabel(ViewText::localized(key(fact.detail)), ViewFonts::system(11),
                                           Palette::secondary());
            // Details are longer than the column, so they wrap; the stretch of 1 given to the
            // texts below lets them take the width the tile leaves.
            detail->setWordWrap(true);
            texts->addWidget(detail);
            row->addLayout(texts, 1);
            rows->addLayout(row);
        }
        // Takes the height left over, so the rows stay together at the top instead of spreading
        // down the page.
        rows->addStretch(1);
    }
    void render(const SetupFlow::View&) override {}
};

// ---- project ----

// One large folder choice: a card that is a button.
class FolderChoice : public SetupSurface {
public:
    FolderChoice(const char* symbol, const char* title, const char* detail, std::function<void()> action)
        : SetupSurface(9, 10) {
        // The whole card acts as one button, its labels included, so the name for screen readers
        // is set on the card itself below.
        new ClickFilter(this, std::move(action));
        setAccessibleName(ViewText::localized(key(title)));
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new SymbolView(symbol, 18, Palette::accent(), 1.0, 28));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new ThemedLabel(ViewText::localized(key(title)),
                                         ViewFonts::system(12, QFont::Medium), Palette::primary()));
        auto* note =
            new ThemedLabel(ViewText::localized(key(detail)), ViewFonts::system(10), Palette::secondary());
        note->setWordWrap(true);
        texts->addWidget(note);
        row->addLayout(texts, 1);
        contentLayout()->addLayout(row);
    }
};

// Shows either the chosen folder with what was detected in it or the two ways to choose one, then
// a notice and the name field. The folder area, the notice and the name are refreshed separately,
// so typing a name does not rebuild the buttons above it.
class ProjectPage : public SetupStepPage {
public:
    explicit ProjectPage(const SetupView::Intents& intents) : m_intents(intents) {
        QVBoxLayout* rows = column(this, 10);
        rows->addWidget(new Eyebrow("Project folder", "folder"));
        m_folderArea = new QWidget;
        column(m_folderArea, 6);
        rows->addWidget(m_folderArea);
        m_noticeSlot = new QVBoxLayout;
        m_noticeSlot->setContentsMargins(0, 0, 0, 0);
        rows->addLayout(m_noticeSlot);
        m_name = new ValidatedField("Project name", "For example: my-saas", false);
        m_name->setFixedWidth(320);
        m_name->editor()->setObjectName(QStringLiteral("setupProjectName"));
        // textEdited is sent for the user's typing and not for setText, so a name put in by render
        // is not reported back as an edit.
        QObject::connect(m_name->editor(), &QLineEdit::textEdited, m_name, [this](const QString& text) {
            if (m_intents.nameEdited)
                m_intents.nameEdited(text.toStdString());
        });
        rows->addWidget(m_name);
        rows->addStretch(1);
    }

    void render(const SetupFlow::View& view) override {
        const SetupFlow::ProjectView& page = view.project;
        // The detections count too: the same folder may be shown first without a detected value
        // and later with one, and each line's mark and text depend on it. The first render has
        // nothing shown yet and builds the area in any case.
        const bool folderChanged =
            !m_shown || m_shown->folder != page.folder || m_shown->detections != page.detections;
        if (folderChanged) {
            buildFolderArea(page);
        }
        if (!m_shown || m_shown->folderMessage != page.folderMessage) {
            setup_steps_detail::clearLayout(m_noticeSlot);
            if (page.folderMessage)
                m_noticeSlot->addWidget(
                    new Notice(QString::fromStdString(*page.folderMessage), Tone::warning));
        }
        // Text is set only when it differs. After the user types "ab", the flow gets "ab" and the
        // next render brings "ab" back: the field is left alone and the cursor stays where it was,
        // where setting the text again would move it to the end. A suggested name does differ and
        // is written in.
        const QString name = QString::fromStdString(page.name);
        if (m_name->text() != name) {
            // Keeps the editor's remaining signals, such as textChanged, from going out for a text
            // that came from the flow.
            const QSignalBlocker quiet(m_name->editor());
            m_name->setText(name);
        }
        // Set on each render, so a problem that has been solved clears the message by passing
        // nullopt.
        m_name->setProblem(page.nameProblem ? std::optional<QString>(ViewText::localized(
                                                  QString::fromStdString(*page.nameProblem)))
                                            : std::nullopt);
        // Stored last: the comparisons above need the state of the previous render.
        m_shown = page;
    }

    ValidatedField* nameField() const { return m_name; }

private:
    // Empties the area and fills it for one of its two states. With a folder it adds a card and
    // one line for each detection and returns early; without one it goes on to the two choices and
    // the note about what is read.
    void buildFolderArea(const SetupFlow::ProjectView& page) {
        QLayout* area = m_folderArea->layout();
        clearLayout(area);
        if (page.folder) {
            auto* card = new SetupSurface(9, 10);
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(new SymbolView("folder.fill", 11, Palette::accent()));
            auto* path = new ElidedLabel(QString::fromStdString(*page.folder), ViewFonts::system(12),
                                         Palette::primary());
            // Shortened at its start, so the folder's own name at the end of a long path stays
            // readable.
            path->setElideMode(Qt::ElideLeft);
            path->setObjectName(QStringLiteral("setupFolderPath"));
            // The path leads and the buttons trail; the room between them stays empty.
            row->addWidget(path);
            row->addStretch(1);
            QPushButton* change = ConnectFormControls::link("Change…", m_intents.chooseFolder);
            row->addWidget(change);
            // Both buttons take an accessible name made from the shared pattern and their own
            // text, so this one reads "Project folder: Remove" before translation.
            QPushButton* remove = ConnectFormControls::borderless("Remove", 11);
            // Named with what they act on, as a screen reader reaches them apart from the path.
            for (QPushButton* button : {change, remove})
                AccessibleName::set(
                    button, ViewText::of(TextKey("Project folder: %@", {button->text().toStdString()})));
            // Looks the intent up at the click and not while building, and does nothing if it is
            // empty.
            QObject::connect(remove, &QPushButton::clicked, remove, [this] {
                if (m_intents.removeFolder)
                    m_intents.removeFolder();
            });
            row->addWidget(remove);
            card->contentLayout()->addLayout(row);
            area->addWidget(card);
            for (const SetupFlow::Detection& detection : page.detections) {
                auto* line = new QHBoxLayout;
                line->setSpacing(6);
                const bool found = detection.value.has_value();
                line->addWidget(new SymbolView(found ? "checkmark.circle.fill" : "minus.circle", 11,
                                               found ? Palette::success() : Palette::secondary()));
                auto* title = new ThemedLabel(QString::fromStdString(detection.title),
                                              ViewFonts::system(11, QFont::Medium), Palette::primary());
                // One width for the titles of all detections, so the values after them start at
                // the same edge on each line.
                title->setFixedWidth(52);
                line->addWidget(title);
                if (found) {
                    line->addWidget(new ThemedLabel(QString::fromStdString(*detection.value),
                                                    ViewFonts::system(11), Palette::primary()));
                    line->addWidget(new ThemedLabel(ViewText::localized("· will prefill the next step"),
                                                    ViewFonts::system(10), Palette::secondary()));
                } else {
                    line->addWidget(new ThemedLabel(ViewText::of(detection.none), ViewFonts::system(11),
                                                    Palette::secondary()));
                }
                line->addStretch(1);
                // The area is known here only as a QLayout, which can take a widget but has no
                // call to add a nested layout, so each line is wrapped in a widget of its own.
                auto* holder = new QWidget;
                holder->setLayout(line);
                line->setContentsMargins(0, 0, 0, 0);
                area->addWidget(holder);
            }
            // Ends the state with a folder; what follows is built only when none is chosen.
            return;
        }
        auto* choices = new QWidget;
        auto* row = new QHBoxLayout(choices);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        // Both choices get a stretch of 1, so they share the width equally whatever the length of
        // their texts.
        row->addWidget(new FolderChoice("folder.badge.plus", "Create a new folder",
                                        "Pick where it goes and its name.", m_intents.createFolder),
                       1);
        row->addWidget(new FolderChoice("folder", "Use an existing folder",
                                        "Its Git remote and Vercel link prefill the next steps.",
                                        m_intents.chooseFolder),
                       1);
        area->addWidget(choices);
        auto* note =
            new ThemedLabel(ViewText::localized("Optional. Quillbrook only reads .git/config and "
                                                ".vercel/project.json from this folder, and never writes to "
                                                "it."),
                            ViewFonts::system(10), Palette::secondary());
        note->setWordWrap(true);
        area->addWidget(note);
    }

    // A reference, not a copy: the Intents passed to the constructor must live as long as this
    // page. The handlers above read it at the time of the click.
    const SetupView::Intents& m_intents;
    QWidget* m_folderArea;
    QVBoxLayout* m_noticeSlot;
    ValidatedField* m_name;
    // What the last render drew; empty until the first one, which makes each part draw itself.
    std::optional<SetupFlow::ProjectView> m_shown;
};

// ---- GitHub and Vercel ----

// The connect form while the connection is not made, the summary once it is.
class ConnectionPage : public SetupStepPage {
public:
    // One class serves both GitHub and Vercel: `summaryOf` picks that provider's summary from the
    // view, where an empty result means not connected. `makeForm` is called each time the form has
    // to appear, not once.
    ConnectionPage(std::function<std::optional<SetupFlow::Summary>(const SetupFlow::View&)> summaryOf,
                   std::function<QWidget*()> makeForm, std::function<void()> disconnect)
        : m_summaryOf(std::move(summaryOf)), m_makeForm(std::move(makeForm)),
          m_disconnect(std::move(disconnect)) {
        m_slot = column(this, 0);
    }

    // Moves between two states. With a summary it keeps the card if nothing changed, updates its
    // button if only `disconnecting` did, and otherwise builds a new card. Without one it keeps
    // the form that is there or makes one.
    void render(const SetupFlow::View& view) override {
        const std::optional<SetupFlow::Summary> summary = m_summaryOf(view);
        if (summary) {
            if (m_shownSummary && *m_shownSummary == *summary)
                return;
            // A disconnection starting or failing changes only the card's "Disconnect".
            if (m_card && m_shownSummary && SetupSummaryCard::sameBut(*m_shownSummary, *summary)) {
                // The card stays, and with it the button the user has just pressed, so the
                // keyboard is not thrown off it when the disconnection starts. The summary is
                // still remembered, or the next comparison would use the old one.
                m_card->showDisconnecting(*summary);
                m_shownSummary = summary;
                return;
            }
            // The old form is only scheduled for deletion here, so its QPointer would stay set
            // until the event loop runs. It is cleared by hand: otherwise a render without a
            // summary in the meantime would take the vanished form for the present one and show
            // nothing.
            clearLayout(m_slot);
            m_form = nullptr;
            m_card = new SetupSummaryCard(*summary, m_disconnect);
            m_slot->addWidget(m_card);
            m_slot->addStretch(1);
            m_shownSummary = summary;
            return;
        }
        // A form that is in place is left untouched, with whatever was typed into it, however
        // often the page renders.
        if (m_form)
            return;
        clearLayout(m_slot);
        // Forgets the card's summary as the card goes. If the same connection came back with an
        // equal summary, the first test above would otherwise return early and leave the form on
        // screen.
        m_shownSummary.reset();
        // Without a maker, or if it returns null, the page holds only the stretch, and the next
        // render tries again because m_form is still null.
        m_form = m_makeForm ? m_makeForm() : nullptr;
        if (m_form)
            m_slot->addWidget(m_form);
        m_slot->addStretch(1);
    }

private:
    std::function<std::optional<SetupFlow::Summary>(const SetupFlow::View&)> m_summaryOf;
    std::function<QWidget*()> m_makeForm;
    std::function<void()> m_disconnect;
    QVBoxLayout* m_slot;
    // Guarded pointers, as both widgets belong to the page's layout and can be deleted without
    // this class being told; they then read as null.
    QPointer<QWidget> m_form;
    QPointer<SetupSummaryCard> m_card;
    std::optional<SetupFlow::Summary> m_shownSummary;
};

// ---- integrations ----

// One service chip: its mark, its name and a check once connected; a click chooses it. It stays
// while the page shows other states, so the keyboard on it stays too.
class ServiceChip : public QWidget {
public:
    ServiceChip(const SetupFlow::Chip& chip, std::function<void(IntegrationKind)> choose)
        : m_chip(chip), m_choose(std::move(choose)) {
        // A radio button for screen readers, since one service of the set is chosen at a time. The
        // page's ChoiceSet calls the same click() for its own moves, so both ways end in the one
        // intent.
        new ClickFilter(
            this, [this] { click(); }, QAccessible::RadioButton);
        setFixedHeight(26);
        setAccessibleName(QString::fromStdString(chip.title));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 0, 8, 0);
        row->setSpacing(5);
        row->addWidget(new BrandIcon(chip.brand, 16, false));
        m_title = new ThemedLabel(QString::fromStdString(chip.title), ViewFonts::system(11, QFont::Medium),
                                  Palette::secondary());
        row->addWidget(m_title);
        m_check = new SymbolView("checkmark.circle.fill", 9, Palette::success());
        row->addWidget(m_check);
        row->addStretch(1);
        // Brings the mark and the colours in line with the first state; render skips a chip equal
        // to m_chip, so it would not do it for this one.
        showState(chip);
    }
    const SetupFlow::Chip& chip() const { return m_chip; }
    // An equal chip costs nothing. Otherwise the labels are updated by showState, and update()
    // repaints the background, which paintEvent draws from m_chip.
    void render(const SetupFlow::Chip& chip) {
        if (chip == m_chip)
            return;
        m_chip = chip;
        showState(chip);
        update();
    }
    void click() {
        if (m_choose)
            m_choose(m_chip.kind);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height makes the ends full half circles: the chip is 26 high, its outline 25
        // and the radius 12.5.
        const double radius = shape.height() / 2;
        painter.setBrush(m_chip.chosen ? ViewColors::resolve(this, Palette::accent(), 0.14)
                                       : ViewColors::resolve(this, Palette::card()));
        painter.setPen(QPen(m_chip.chosen ? ViewColors::resolve(this, Palette::accent(), 0.45)
                                          : ViewColors::resolve(this, Palette::stroke()),
                            1));
        painter.drawRoundedRect(shape, radius, radius);
    }

private:
    // Covers three states: not connected hides the mark, connected shows a green check, and
    // connected but needing attention shows a warning mark. needsAttention is of no visible effect
    // while the chip is not connected, and the description below follows the same order.
    void showState(const SetupFlow::Chip& chip) {
        m_title->setColor(chip.chosen ? Palette::primary() : Palette::secondary());
        m_check->setVisible(chip.connected);
        m_check->setName(chip.needsAttention ? "exclamationmark.circle.fill" : "checkmark.circle.fill");
        m_check->setColor(chip.needsAttention ? Palette::warning() : Palette::success());
        // The drawn mark says "Connected" or "Needs attention" to a screen reader too.
        AccessibleName::setDescription(this, !chip.connected       ? QString()
                                             : chip.needsAttention ? ViewText::localized("Needs attention")
                                                                   : ViewText::localized("Connected"));
    }

    SetupFlow::Chip m_chip;
    std::function<void(IntegrationKind)> m_choose;
    ThemedLabel* m_title;
    SymbolView* m_check;
};

// The service chips by category, a description of the chosen service, and below them its summary
// or its form. Choosing a chip changes nothing here directly: the intent goes out, and the render
// that follows marks the new chip and swaps the lower part.
class IntegrationsPage : public SetupStepPage {
public:
    explicit IntegrationsPage(const SetupView::Intents& intents) : m_intents(intents) {
        QVBoxLayout* rows = column(this, 10);
        auto* categories = new QWidget;
        // The categories side by side; where the step is too narrow for all of them (the compact
        // panel, every service connected and marked) the last ones go on a second line.
        m_categories = new WrapLayout(10, categories);
        m_categories->setContentsMargins(0, 0, 0, 0);
        // The index counts the chips across the categories, in the order of m_chips. It is checked
        // against the present list before use.
        m_services = new ChoiceSet(categories, QStringLiteral("Services"), [this](std::size_t index) {
            if (index < m_chips.size())
                m_chips[index]->click();
        });
        rows->addWidget(categories);
        m_description = new ThemedLabel(QString(), ViewFonts::system(11, QFont::Medium), Palette::primary());
        m_description->setWordWrap(true);
        rows->addWidget(m_description);
        m_service = new QVBoxLayout;
        m_service->setContentsMargins(0, 0, 0, 0);
        rows->addLayout(m_service);
        rows->addStretch(1);
    }

    // Works from the top down: chips, chosen mark, description, then the lower part. Each step
    // compares with m_shown, which is therefore replaced only at the very end.
    void render(const SetupFlow::View& view) override {
        const SetupFlow::IntegrationsView& page = view.integrations;
        // The chips stay while the services and their columns do; only their state changes.
        if (!m_shown || !sameServices(m_shown->categories, page.categories))
            buildCategories(page);
        // One running index over the nested loops, matching the order in which buildCategories
        // filled m_chips. With categories of 2, 3 and 1 chips, the second category's first chip is
        // m_chips[2] and the third's is m_chips[5].
        std::size_t index = 0;
        const QWidget* chosen = nullptr;
        for (const SetupFlow::Category& category : page.categories)
            for (const SetupFlow::Chip& chip : category.chips) {
                m_chips[index]->render(chip);
                if (chip.chosen)
                    chosen = m_chips[index];
                ++index;
            }
        // Stays null if no chip is chosen, and is passed on as such.
        m_services->setChosen(chosen);
        m_description->setText(ViewText::of(page.description));
        // The first render counts as a change of service, so the lower part is built then.
        const bool kindChanged = !m_shown || m_shown->kind != page.kind;
        if (page.summary) {
            if (!kindChanged && m_card && m_shownSummary &&
                SetupSummaryCard::sameBut(*m_shownSummary, *page.summary)) {
                // A disconnection starting or failing changes only the card's "Disconnect".
                m_card->showDisconnecting(*page.summary);
                m_shownSummary = page.summary;
            } else if (kindChanged || !m_shownSummary || *m_shownSummary != *page.summary) {
                // Reached for another service, for the first summary after a form, or for a
                // summary that differs in more than `disconnecting`. The form's pointer is reset
                // by hand since the form itself is deleted later; a disconnection then finds it
                // null and makes a new form.
                clearLayout(m_service);
                m_form = nullptr;
                m_card = new SetupSummaryCard(*page.summary, m_intents.disconnectIntegration);
                m_service->addWidget(m_card);
                m_shownSummary = page.summary;
            }
        } else if (kindChanged || !m_form) {
            // A form is made for one service, so another service needs another form even if one is
            // showing. For the same service the form stays, which keeps its fields as the user
            // left them. The summary is dropped, so an equal one arriving later is drawn again.
            clearLayout(m_service);
            m_shownSummary.reset();
            m_form = m_intents.integrationForm ? m_intents.integrationForm(page.kind) : nullptr;
            if (m_form)
                m_service->addWidget(m_form);
        }
        m_shown = page;
    }

private:
    // Compares only what buildCategories fixes for good: labels, symbols, and each chip's kind,
    // title and brand, in order. `chosen`, `connected` and `needsAttention` are left out since
    // ServiceChip::render updates them, so choosing another service gives true and the chip with
    // the keyboard stays.
    static bool sameServices(const std::vector<SetupFlow::Category>& shown,
                             const std::vector<SetupFlow::Category>& now) {
        const auto sameKinds = [](const SetupFlow::Category& a, const SetupFlow::Category& b) {
            return a.label == b.label && a.symbol == b.symbol &&
                   std::equal(a.chips.begin(), a.chips.end(), b.chips.begin(), b.chips.end(),
                              [](const SetupFlow::Chip& x, const SetupFlow::Chip& y) {
                                  return x.kind == y.kind && x.title == y.title && x.brand == y.brand;
                              });
        };
        // With both ends given, std::equal returns false for lists of different lengths instead of
        // reading past the shorter one.
        return std::equal(shown.begin(), shown.end(), now.begin(), now.end(), sameKinds);
    }

    // Replaces the columns and chips as a whole. The list of chips is emptied along with the
    // layout, as its plain pointers would outlive the widgets.
    void buildCategories(const SetupFlow::IntegrationsView& page) {
        clearLayout(m_categories);
        m_chips.clear();
        for (const SetupFlow::Category& category : page.categories) {
            auto* holder = new QWidget;
            QVBoxLayout* stack = column(holder, 4);
            auto* label = new QHBoxLayout;
            label->setSpacing(4);
            label->addWidget(new SymbolView(category.symbol, 11, Palette::secondary()));
            label->addWidget(new ThemedLabel(ViewText::of(category.label),
                                             ViewFonts::system(11, QFont::Medium), Palette::secondary()));
            label->addStretch(1);
            stack->addLayout(label);
            for (const SetupFlow::Chip& chip : category.chips) {
                m_chips.push_back(new ServiceChip(chip, m_intents.chooseKind));
                // Aligned left, so a chip is as wide as its own content and not as wide as the
                // column.
                stack->addWidget(m_chips.back(), 0, Qt::AlignLeft);
            }
            stack->addStretch(1);
            m_categories->addWidget(holder);
            m_categories->setAlignment(holder, Qt::AlignTop);
        }
        // Has to follow each rebuild: the ChoiceSet was last given the chips that are now on their
        // way out.
        m_services->setChoices(std::vector<QWidget*>(m_chips.begin(), m_chips.end()));
    }

    const SetupView::Intents& m_intents;
    WrapLayout* m_categories;
    ChoiceSet* m_services;
    // Not owned here: each chip is a child of its category's holder and is valid until the next
    // buildCategories. Flat over all categories, in the order they are shown.
    std::vector<ServiceChip*> m_chips;
    ThemedLabel* m_description;
    QVBoxLayout* m_service;
    QPointer<QWidget> m_form;
    QPointer<SetupSummaryCard> m_card;
    std::optional<SetupFlow::Summary> m_shownSummary;
    std::optional<SetupFlow::IntegrationsView> m_shown;
};

// ---- appearance ----

std::vector<SettingsChoice> choicesOf(std::vector<std::pair<ShownText, std::string>> options,
                                      const std::string& current) {
    return choices(std::move(options), current);
}

// Theme and accent on the left, language and panel size on the right. The page stores no choice;
// render reads them from the preferences. A new accent, language or panel size can lead SetupPage
// to build the whole view again, this page included, which it does after the control's signal has
// ended.
class AppearancePage : public SetupStepPage {
public:
    explicit AppearancePage(const SetupView::Intents& intents) : m_intents(intents) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(24);
        auto* left = new QVBoxLayout;
        left->setSpacing(9);
        left->addWidget(new Eyebrow("Theme", "circle.lefthalf.filled"));
        m_theme = new SegmentedPicker("Theme");
        m_theme->onChoose = [this](const std::string& value) {
            if (m_intents.appearance)
                m_intents.appearance(value);
        };
        left->addWidget(m_theme, 0, Qt::AlignLeft);
        left->addWidget(new Eyebrow("Accent", "paintpalette"));
        m_swatchRow = new QWidget;
        auto* swatches = new QHBoxLayout(m_swatchRow);
        // The swatches' widgets reach 2 beyond their chosen ring, where the keyboard's ring goes.
        swatches->setContentsMargins(3 - 2, 2 - 2, 0, 2 - 2);
        // Neighbouring swatches each reach 2 towards the other, so 5 between the widgets looks
        // like 9 between their rings. The margins above follow the same sum: 3 - 2 leaves 1 on the
        // left and 2 - 2 leaves 0 above and below.
        swatches->setSpacing(9 - 4);
        // Swatches are added in the order of Accent::allCases(). The ChoiceSet's callback below
        // and render both turn an index into an accent through that list, so the two orders must
        // stay the same.
        for (const AccentChoice choice : Accent::allCases()) {
            auto* swatch = new AccentSwatch(choice);
            QObject::connect(swatch, &QAbstractButton::clicked, swatch,
                             [this, choice] { chooseAccent(choice); });
            m_swatches.push_back(swatch);
            swatches->addWidget(swatch);
        }
        swatches->addStretch(1);
        // Choosing through the set and clicking a swatch both go to chooseAccent.
        m_accents = new ChoiceSet(m_swatchRow, QStringLiteral("Accent"),
                                  [this](std::size_t index) { chooseAccent(Accent::allCases()[index]); });
        m_accents->setChoices(std::vector<QWidget*>(m_swatches.begin(), m_swatches.end()));
        left->addWidget(m_swatchRow);
        left->addStretch(1);
        auto* right = new QVBoxLayout;
        right->setSpacing(9);
        right->addWidget(new Eyebrow("Language", "globe"));
        m_language = new SegmentedPicker("Language");
        m_language->onChoose = [this](const std::string& value) {
            if (m_intents.language)
                m_intents.language(value);
        };
        right->addWidget(m_language, 0, Qt::AlignLeft);
        right->addWidget(new Eyebrow("Panel size", "rectangle.expand.vertical"));
        m_size = new SegmentedPicker("Panel size");
        // The picker speaks in raw strings. One that names no panel size is dropped, so the
        // setting is not given a value outside the enum.
        m_size->onChoose = [this](const std::string& value) {
            if (const auto size = panelSizeFromRawValue(value); size && m_intents.panelSize)
                m_intents.panelSize(*size);
        };
        right->addWidget(m_size, 0, Qt::AlignLeft);
        right->addStretch(1);
        row->addLayout(left, 1);
        row->addLayout(right, 1);
    }

    void render(const SetupFlow::View& view) override {
        const SetupFlow::PreferencesView& page = view.preferences;
        m_theme->render(choicesOf({{ShownText::key("System"), "system"},
                                   {ShownText::key("Light"), "light"},
                                   {ShownText::key("Dark"), "dark"}},
                                  page.appearance));
        // Compares raw values to find the chosen swatch. If the stored accent matches none of
        // them, no swatch is marked and the set is told null.
        const QWidget* chosen = nullptr;
        for (std::size_t index = 0; index < m_swatches.size(); ++index) {
            const AccentChoice choice = Accent::allCases()[index];
            const std::string raw = Accent::rawValue(choice);
            m_swatches[index]->render({choice, raw, TextKey(Accent::title(choice)), page.accentColor == raw});
            if (page.accentColor == raw)
                chosen = m_swatches[index];
        }
        m_accents->setChosen(chosen);
        // The two language names are plain texts and not keys, so each stays in its own language
        // whatever the panel's language is; "System" is translated.
        m_language->render(choicesOf({{ShownText::key("System"), "system"},
                                      {ShownText::plain("English"), "en"},
                                      {ShownText::plain("Español"), "es"}},
                                     page.language));
        m_size->render(choicesOf({{ShownText::key("Compact"), "compact"},
                                  {ShownText::key("Regular"), "regular"},
                                  {ShownText::key("Large"), "large"}},
                                 std::string(rawValue(page.panelSize))));
    }

private:
    void chooseAccent(AccentChoice choice) {
        if (m_intents.accent)
            m_intents.accent(Accent::rawValue(choice));
    }

    const SetupView::Intents& m_intents;
    SegmentedPicker* m_theme;
    SegmentedPicker* m_language;
    SegmentedPicker* m_size;
    QWidget* m_swatchRow;
    std::vector<AccentSwatch*> m_swatches;
    ChoiceSet* m_accents;
};

// ---- layout ----

} // namespace setup_steps_detail

// Starts empty: the toggles are made by the first render that brings rows.
SetupSectionToggles::SetupSectionToggles(std::function<void(Section, bool)> changed, QWidget* parent)
    : QWidget(parent), m_changed(std::move(changed)) {
    setup_steps_detail::column(this, 5);
}

// Builds the toggles only when the sections or their order change, then sets each switch. Flipping
// one section therefore leaves the toggle under the user's hand in place and only updates its
// state.
void SetupSectionToggles::render(const std::vector<SetupFlow::SectionRow>& rows) {
    // The sizes are compared first because this form of std::equal takes no end for the second
    // list and would read past m_rows if it were shorter. Visibility is not part of the
    // comparison, as the loop below applies it.
    const bool sameSections = rows.size() == m_rows.size() &&
                              std::equal(rows.begin(), rows.end(), m_rows.begin(),
                                         [](const auto& a, const auto& b) { return a.section == b.section; });
    if (!sameSections) {
        setup_steps_detail::clearLayout(layout());
        // Cleared with the layout, so that after the loop m_toggles[i] belongs to rows[i] again.
        m_toggles.clear();
        for (const SetupFlow::SectionRow& row : rows) {
            auto* toggle =
                new SettingToggle(QString::fromStdString(row.title), std::nullopt, row.icon, row.visible);
            // Copied out of the row for the handler, which outlives the list passed to this call.
            const Section section = row.section;
            QObject::connect(toggle, &SettingToggle::toggled, toggle, [this, section](bool on) {
                if (m_changed)
                    m_changed(section, on);
            });
            m_toggles.push_back(toggle);
            layout()->addWidget(toggle);
        }
    }
    // Relies on m_toggles having one entry for each row, which holds both after a rebuild and when
    // the sections are unchanged.
    for (std::size_t index = 0; index < rows.size(); ++index)
        showSwitch(m_toggles[index]->toggle(), rows[index].visible);
    m_rows = rows;
}

NavigationSketch::NavigationSketch(NavigationStyle style, QWidget* parent) : QWidget(parent), m_style(style) {
    // The proportions in paintSketch are in pixels and fit this size: 5 of padding on each side
    // leaves 94 by 36 for the drawing.
    setFixedSize(104, 46);
}

void NavigationSketch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSketch(painter, QRectF(rect()), m_style, this);
}

// Draws a miniature of the panel inside `frame`: the content area, and the tabs under it or the
// marks beside it, with the first one in the accent to stand for the open section. `context` is
// the widget the colours are resolved for. The painter's state is saved and restored, so the
// caller gets it back as it was.
void NavigationSketch::paintSketch(QPainter& painter, const QRectF& frame, NavigationStyle style,
                                   const QWidget* context) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ViewColors::resolve(context, Palette::field()));
    painter.drawRoundedRect(frame, 5, 5);
    const QRectF inner = frame.adjusted(5, 5, -5, -5);
    const QColor content = ViewColors::resolve(context, Palette::secondary(), 0.25);
    const QColor accent = ViewColors::resolve(context, Palette::accent());
    const QColor mark = ViewColors::resolve(context, Palette::secondary(), 0.45);
    const auto fill = [&](const QRectF& shape, const QColor& color, double radius) {
        painter.setBrush(color);
        painter.drawRoundedRect(shape, radius, radius);
    };
    if (style == NavigationStyle::tabs) {
        constexpr int kTabs = 6;
        constexpr double kTabHeight = 5;
        constexpr double kGap = 2;
        // The content stops 3 above the tabs: for a sketch 46 high the inner part is 36, and 36 -
        // 5 - 3 gives 28.
        fill(QRectF(inner.left(), inner.top(), inner.width(), inner.height() - kTabHeight - 3), content, 2);
        // The gaps are taken off before dividing: six tabs have five gaps, so an inner width of 94
        // gives (94 - 10) / 6 = 14. The tab at index 1 starts at 5 + 16 = 21, and the last one
        // ends exactly at the inner right edge.
        const double tabWidth = (inner.width() - kGap * (kTabs - 1)) / kTabs;
        for (int index = 0; index < kTabs; ++index)
            fill(QRectF(inner.left() + index * (tabWidth + kGap), inner.bottom() - kTabHeight, tabWidth,
                        kTabHeight),
                 index == 0 ? accent : mark, 1.5);
    } else {
        constexpr int kMarks = 5;
        constexpr double kColumn = 22;
        constexpr double kMarkHeight = 4;
        constexpr double kGap = 2;
        // Five marks of 4 with gaps of 2 take 28 of the 36 available, so the column ends above the
        // bottom, while the content beside it takes the full height.
        for (int index = 0; index < kMarks; ++index)
            fill(QRectF(inner.left(), inner.top() + index * (kMarkHeight + kGap), kColumn, kMarkHeight),
                 index == 0 ? accent : mark, 1.5);
        // The content starts 3 to the right of the column and loses that much width: 94 - 22 - 3
        // leaves 69.
        fill(QRectF(inner.left() + kColumn + 3, inner.top(), inner.width() - kColumn - 3, inner.height()),
             content, 2);
    }
    painter.restore();
}

namespace setup_steps_detail {

// A selectable card with the sketch of a navigation style and its name.
class NavigationCard : public SetupSurface {
public:
    // The card shows only what render tells it. A click reports the style and leaves the mark
    // where it is until the setting comes back through the page's render.
    NavigationCard(NavigationStyle style, std::function<void(NavigationStyle)> choose)
        : SetupSurface(9, 6), m_style(style), m_choose(std::move(choose)) {
        new ClickFilter(
            this, [this] { click(); }, QAccessible::RadioButton);
        contentLayout()->setSpacing(5);
        contentLayout()->addWidget(new NavigationSketch(style), 0, Qt::AlignHCenter);
        m_title =
            new ThemedLabel(ViewText::localized(style == NavigationStyle::tabs ? "Tabs below" : "Sidebar"),
                            ViewFonts::system(11), Palette::secondary());
        m_title->setAlignment(Qt::AlignHCenter);
        contentLayout()->addWidget(m_title);
        setAccessibleName(m_title->text());
    }
    void render(bool selected) {
        setSelected(selected);
        m_title->setFont(ViewFonts::system(11, selected ? QFont::DemiBold : QFont::Normal));
        m_title->setColor(selected ? Palette::primary() : Palette::secondary());
        // The selection is otherwise visible only as colour and weight, so it is set for screen
        // readers too.
        AccessibleControl::setChosen(this, selected);
    }
    void click() {
        if (m_choose)
            m_choose(m_style);
    }

private:
    NavigationStyle m_style;
    std::function<void(NavigationStyle)> m_choose;
    ThemedLabel* m_title;
};

// Navigation style, collapsed bar and overview cards on the left, the visible sections on the
// right. Its Intents are a copy, and the check boxes hold pointers into that copy.
class LayoutPage : public SetupStepPage {
public:
    explicit LayoutPage(const SetupView::Intents& intents) : m_intents(intents) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(20);
        auto* left = new QVBoxLayout;
        left->setSpacing(9);
        left->addWidget(new Eyebrow("Navigation", "dock.rectangle"));
        auto* cardRow = new QWidget;
        auto* cards = new QHBoxLayout(cardRow);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(10);
        // The order matters: render and setChosen take m_cards[0] as the tabs and m_cards[1] as
        // the sidebar.
        for (const NavigationStyle style : {NavigationStyle::tabs, NavigationStyle::sidebar}) {
            auto* card = new NavigationCard(style, [this](NavigationStyle chosen) {
                if (m_intents.navigation)
                    m_intents.navigation(chosen);
            });
            m_cards.push_back(card);
            cards->addWidget(card);
        }
        cards->addStretch(1);
        // One Tab stop; the arrows choose the other card, as a picker's segments do.
        m_navigation = new ChoiceSet(cardRow, QStringLiteral("Navigation"), [this](std::size_t index) {
            if (index < m_cards.size())
                m_cards[index]->click();
        });
        m_navigation->setChoices(std::vector<QWidget*>(m_cards.begin(), m_cards.end()));
        left->addWidget(cardRow);
        left->addWidget(new Eyebrow("Collapsed bar shows", "capsule"));
        m_compact = new SegmentedPicker("Collapsed bar shows");
        m_compact->onChoose = [this](const std::string& value) {
            // Turns the picker's raw string back into a style by comparing it with each style's
            // own raw value. A string that matches none sends no intent.
            for (const CompactStyle style :
                 {CompactStyle::status, CompactStyle::project, CompactStyle::minimal})
                if (rawValue(style) == value && m_intents.compactStyle)
                    m_intents.compactStyle(style);
        };
        left->addWidget(m_compact, 0, Qt::AlignLeft);
        left->addWidget(new Eyebrow("Overview cards", "square.grid.2x2"));
        // Side by side in the large panel; stacked in the others, where the three (in Spanish
        // already at the regular size) do not fit beside the sections.
        const bool stackedBoxes = Metrics::scale() <= 1.0;
        // The cast gives both branches of the conditional one common type; without it, pointers to
        // two different layout classes would not compile here.
        QBoxLayout* boxes = stackedBoxes ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
        boxes->setSpacing(stackedBoxes ? 4 : 14);
        // Makes a check box wired to one intent. It takes the address of a function in m_intents,
        // which is this page's own copy, so the address stays good as long as the box, a child of
        // the page, can send a signal. The function is tested at the toggle, since it may be
        // empty.
        const auto box = [&](const char* title, std::function<void(bool)>* intent) {
            auto* check = new QCheckBox(ViewText::localized(key(title)));
            check->setFont(ViewFonts::system(11));
            // Toggled, not clicked: a screen reader's toggle action emits no click.
            QObject::connect(check, &QCheckBox::toggled, check, [intent](bool on) {
                if (*intent)
                    (*intent)(on);
            });
            boxes->addWidget(check);
            return check;
        };
        m_deploy = box("Production deploy row", &m_intents.deployCard);
        m_focus = box("Focus card", &m_intents.focusCard);
        m_notes = box("Scratchpad card", &m_intents.notesCard);
        boxes->addStretch(1);
        left->addLayout(boxes);
        left->addStretch(1);

        auto* rightHolder = new QWidget;
        // A fixed width for the sections keeps the left side from squeezing them; the left side
        // gets what is left, through its stretch of 1.
        rightHolder->setFixedWidth(230);
        QVBoxLayout* right = column(rightHolder, 5);
        right->addWidget(new Eyebrow("Visible sections", "sidebar.left"));
        m_sections = new SetupSectionToggles(m_intents.sectionVisible);
        right->addWidget(m_sections);
        auto* note = new ThemedLabel(
            ViewText::localized(
                "Hidden sections keep their data and connections. Ctrl+1–9 follows the visible order."),
            ViewFonts::system(10), Palette::secondary());
        note->setWordWrap(true);
        right->addWidget(note);
        right->addStretch(1);
        row->addLayout(left, 1);
        row->addWidget(rightHolder, 0, Qt::AlignTop);
    }

    // Every control is set again on each render. The pickers, cards and toggles each take the new
    // state themselves, so nothing is compared here.
    void render(const SetupFlow::View& view) override {
        const SetupFlow::PreferencesView& page = view.preferences;
        m_cards[0]->render(page.navigationStyle == NavigationStyle::tabs);
        m_cards[1]->render(page.navigationStyle == NavigationStyle::sidebar);
        m_navigation->setChosen(m_cards[page.navigationStyle == NavigationStyle::tabs ? 0 : 1]);
        m_compact->render(choicesOf({{ShownText::key("Status"), "status"},
                                     {ShownText::key("Project name"), "project"},
                                     {ShownText::key("Dot only"), "minimal"}},
                                    std::string(rawValue(page.compactStyle))));
        // setChecked sends `toggled`, which the boxes are wired to. Without the blocker, drawing a
        // stored value would go out again as if the user had chosen it.
        const auto show = [](QCheckBox* check, bool on) {
            const QSignalBlocker quiet(check);
            check->setChecked(on);
        };
        show(m_deploy, page.showDeployCard);
        show(m_focus, page.showFocusCard);
        show(m_notes, page.showNotesCard);
        m_sections->render(page.sections);
    }

private:
    // Must remain a copy held by the page: the handlers of the three boxes point at functions
    // inside it.
    SetupView::Intents m_intents;
    std::vector<NavigationCard*> m_cards;
    ChoiceSet* m_navigation;
    SegmentedPicker* m_compact;
    QCheckBox* m_deploy;
    QCheckBox* m_focus;
    QCheckBox* m_notes;
    SetupSectionToggles* m_sections;
};

// ---- behaviour ----

class BehaviorPage : public SetupStepPage {
public:
    // The switches on both sides come from one helper, while the notification row is put together
    // by hand, because it shows either a button or a pill and a text that changes with the
    // permission.
    explicit BehaviorPage(const SetupView::Intents& intents) : m_intents(intents) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(20);
        auto* left = new QVBoxLayout;
        left->setSpacing(9);
        // As with the boxes of the layout page, the handler keeps a pointer to a function inside
        // m_intents, which is this page's copy, and tests it when the switch is used. The switch
        // starts as off; render gives it the stored value.
        const auto toggle = [](QVBoxLayout* into, const char* title, const char* detail,
                               std::function<void(bool)>* intent) {
            auto* setting = new SettingToggle(key(title), key(detail), std::nullopt, false);
            QObject::connect(setting, &SettingToggle::toggled, setting, [intent](bool on) {
                if (*intent)
                    (*intent)(on);
            });
            into->addWidget(setting);
            return setting;
        };
        m_refresh =
            toggle(left, "Refresh automatically",
                   "About every minute while open, every five while closed. Only the selected project.",
                   &m_intents.automaticRefresh);
        auto* notifications = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new ThemedLabel(ViewText::localized("Failure notifications"), ViewFonts::system(12),
                                         Palette::primary()));
        m_permission = new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary());
        m_permission->setWordWrap(true);
        texts->addWidget(m_permission);
        notifications->addLayout(texts, 1);
        m_pill = new StatusPill("On", Tone::success);
        notifications->addWidget(m_pill, 0, Qt::AlignTop);
        m_enable = smallButton("Enable…");
        m_enable->setAccessibleName(ViewText::localized("Enable notifications"));
        // The button's action runs through the outcome object, which render then tells whether a
        // request can be made, whether one is running and what text answers it.
        m_enableOutcome = new ActionOutcome(m_enable, [this] {
            if (m_intents.requestNotifications)
                m_intents.requestNotifications();
        });
        notifications->addWidget(m_enable, 0, Qt::AlignTop);
        left->addLayout(notifications);
        m_media = toggle(
            left, "Show what is playing and control it",
            "Spotify and other music players of the desktop. Nothing is watched until you turn this on.",
            &m_intents.media);
        left->addStretch(1);

        auto* right = new QVBoxLayout;
        right->setSpacing(9);
        m_overlay = toggle(right, "Show the compact bar", "The tray icon always opens Quillbrook.",
                           &m_intents.overlay);
        m_hover = toggle(right, "Open on hover", "Move the pointer to the bar to expand the panel.",
                         &m_intents.openOnHover);
        auto* delay = new QVBoxLayout;
        delay->setSpacing(4);
        delay->addWidget(
            new ThemedLabel(ViewText::localized("Hover delay"), ViewFonts::system(11), Palette::primary()));
        m_delay = new SegmentedPicker("Hover delay");
        m_delay->onChoose = [this](const std::string& value) {
            // The picker's value is a position in kHoverDelays written as text: "1" becomes 1 and
            // sends kHoverDelays[1]. The values are the three that render offers, "0" to "2";
            // std::stoi would throw on text that is not a number, so a new option must be a valid
            // index too.
            const int index = std::stoi(value);
            if (m_intents.hoverDelay)
                m_intents.hoverDelay(SetupFlow::kHoverDelays[static_cast<std::size_t>(index)]);
        };
        delay->addWidget(m_delay, 0, Qt::AlignLeft);
        right->addLayout(delay);
        right->addStretch(1);
        row->addLayout(left, 1);
        row->addLayout(right, 1);
    }

    void render(const SetupFlow::View& view) override {
        const SetupFlow::PreferencesView& page = view.preferences;
        showSwitch(m_refresh->toggle(), page.automaticRefresh);
        showSwitch(m_media->toggle(), page.mediaEnabled);
        showSwitch(m_overlay->toggle(), page.overlayEnabled);
        showSwitch(m_hover->toggle(), page.openOnHover);
        // Used twice: as the line under the title, and as the answer passed to the outcome below.
        const QString permission = ViewText::localized(QString::fromStdString(page.permissionText));
        m_permission->setText(permission);
        // The pill and the button share one place and are shown in turn: the pill when
        // notifications are on, the button when they are off.
        m_pill->setVisible(page.notificationsEnabled);
        // The pill that takes the button's place takes no keyboard: the switch above keeps it, where
        // Qt would hand it on to the media switch, whose next Space would start watching the players.
        QWidget* const holder = m_refresh->toggle();
        KeyboardHandOff::setVisible(m_enable, !page.notificationsEnabled, holder);
        // The answer is the row's detail, heard as well: without a service the row looks as before.
        m_enableOutcome->show(page.canRequestNotifications, holder,
                              {page.notificationRequestRunning,
                               page.notificationsEnabled ? QString() : permission, permission});
        // A stored delay that belongs to no segment leaves hoverSegment unset. The empty text then
        // equals none of the three values, so the picker is not given a segment to mark as chosen.
        const std::string current = page.hoverSegment ? std::to_string(*page.hoverSegment) : std::string();
        m_delay->render(choicesOf(
            {{ShownText::key("Instant"), "0"}, {ShownText::key("Short"), "1"}, {ShownText::key("Long"), "2"}},
            current));
        // Disabled while hovering does not open the panel; it keeps its full opacity.
        m_delay->setEnabled(page.openOnHover);
    }

private:
    SetupView::Intents m_intents;
    SettingToggle* m_refresh;
    SettingToggle* m_media;
    SettingToggle* m_overlay;
    SettingToggle* m_hover;
    ThemedLabel* m_permission;
    StatusPill* m_pill;
    QPushButton* m_enable;
    ActionOutcome* m_enableOutcome;
    SegmentedPicker* m_delay;
};

// ---- ready ----

class ReadyPage : public SetupStepPage {
public:
    // Two columns of summary lines, each a way back to the step it sums up through the `select`
    // intent. The columns are empty until render fills them.
    explicit ReadyPage(const SetupView::Intents& intents) : m_intents(intents) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(24);
        m_left = new QWidget;
        m_right = new QWidget;
        column(m_left, 6);
        column(m_right, 6);
        row->addWidget(m_left, 1, Qt::AlignTop);
        row->addWidget(m_right, 1, Qt::AlignTop);
    }

    // The columns are compared separately, so a change in a connection does not rebuild the
    // preferences. Both remembered lists start empty, which equals an empty list from the view:
    // such a column stays blank, without its heading.
    void render(const SetupFlow::View& view) override {
        if (m_connections != view.connections) {
            fill(m_left, "Connections", "link", view.connections);
            m_connections = view.connections;
        }
        if (m_preferences != view.preferenceLines) {
            fill(m_right, "Preferences", "slider.horizontal.3", view.preferenceLines);
            m_preferences = view.preferenceLines;
        }
    }

private:
    // Rebuilds one column from its heading down. The lines are collected while they are added,
    // because their common title width is known only after the last one.
    void fill(QWidget* holder, const char* label, const char* symbol,
              const std::vector<SetupFlow::ReadyLine>& lines) {
        clearLayout(holder->layout());
        holder->layout()->addWidget(new Eyebrow(key(label), symbol));
        std::vector<SetupSummaryLine*> shown;
        // The width can be read before the lines are shown, since each line has already fixed its
        // title at 112 or more. Titles of 112, 130 and 112 give 130, and all three are then set to
        // it. With no lines it stays 0 and is not used.
        int widest = 0;
        for (const SetupFlow::ReadyLine& line : lines) {
            shown.push_back(new SetupSummaryLine(line, m_intents.select));
            widest = std::max(widest, shown.back()->titleLabel()->width());
            holder->layout()->addWidget(shown.back());
        }
        // The values start at one edge: every title takes the widest one's width.
        for (SetupSummaryLine* line : shown)
            line->titleLabel()->setFixedWidth(widest);
    }

    SetupView::Intents m_intents;
    QWidget* m_left;
    QWidget* m_right;
    std::vector<SetupFlow::ReadyLine> m_connections;
    std::vector<SetupFlow::ReadyLine> m_preferences;
};

} // namespace setup_steps_detail

// A whole row that acts as one button and leads back to its step. It is built for one ReadyLine
// and has no way to update; ReadyPage makes new lines when the list changes.
SetupSummaryLine::SetupSummaryLine(const SetupFlow::ReadyLine& line, std::function<void(SetupStep)> select,
                                   QWidget* parent)
    : QWidget(parent), m_step(line.step), m_select(std::move(select)) {
    new setup_steps_detail::ClickFilter(this, [this] { click(); });
    setToolTip(ViewText::plainToolTip(ViewText::localized("Change this step")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    // Attention is tested first, so a step that is done but has a problem gets the warning mark
    // and not the green check.
    row->addWidget(new SymbolView(line.attention ? "exclamationmark.circle.fill"
                                  : line.done    ? "checkmark.circle.fill"
                                                 : "minus.circle",
                                  12,
                                  line.attention ? Palette::warning()
                                  : line.done    ? Palette::success()
                                                 : Palette::secondary()),
                   0);
    auto* title =
        new ThemedLabel(ViewText::of(line.title), ViewFonts::system(12, QFont::Medium), Palette::primary());
    // At least the column's width, more for a long title (its page lines the titles up).
    title->setFixedWidth(std::max(112, title->sizeHint().width()));
    m_title = title;
    row->addWidget(title);
    // The parts are translated one by one and then joined: "Off" and "refresh manually" become
    // "Off · refresh manually". No parts give an empty value, and the accessible name is then the
    // title alone.
    QStringList parts;
    for (const ShownText& part : line.value)
        parts << ViewText::of(part);
    m_value = parts.join(QStringLiteral(" · "));
    // A value of the panel's own words ("Off · refresh manually") shows whole, on more lines where
    // the line is narrow; one naming a provider's things gives way.
    const bool own =
        std::all_of(line.value.begin(), line.value.end(), [](const ShownText& part) { return part.isKey(); });
    // A single part that is not a key, such as a name from a provider, is enough to choose the
    // shortened label. An empty value passes the test above, as all_of is true for an empty range,
    // and gets the wrapping one.
    ThemedLabel* value = nullptr;
    if (own) {
        value = new ThemedLabel(m_value, ViewFonts::system(11), Palette::secondary());
        value->setWordWrap(true);
    } else {
        value = new ElidedLabel(m_value, ViewFonts::system(11), Palette::secondary());
    }
    // Lets the value take the width after the title, so it wraps or is shortened only when the row
    // itself is too narrow.
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(value, 1);
    // Named with its value, which a screen reader would otherwise never reach.
    setAccessibleName(m_value.isEmpty() ? title->text() : title->text() + QStringLiteral(": ") + m_value);
}

// Reached by the pointer, the keys and a screen reader alike, through the line's ClickFilter.
void SetupSummaryLine::click() {
    if (m_select)
        m_select(m_step);
}

// Creates the page for a step, without a parent, so the caller must place it in a widget or layout
// that will own it. It shows no state until its first render. `intents` must outlive the page: the
// project, integrations and appearance pages keep a reference to it, while the others copy what
// they need.
SetupStepPage* makeSetupStepPage(SetupStep step, const SetupView::Intents& intents) {
    using namespace setup_steps_detail;
    switch (step) {
    case SetupStep::welcome:
        return new WelcomePage;
    case SetupStep::project:
        return new ProjectPage(intents);
    case SetupStep::github:
        // The small function picks this provider's summary out of the view; together with the form
        // maker and the disconnect intent it is all that sets the GitHub page apart from the
        // Vercel one below.
        return new ConnectionPage([](const SetupFlow::View& view) { return view.github; }, intents.githubForm,
                                  intents.disconnectGitHub);
    case SetupStep::vercel:
        return new ConnectionPage([](const SetupFlow::View& view) { return view.vercel; }, intents.vercelForm,
                                  intents.disconnectVercel);
    case SetupStep::integrations:
        return new IntegrationsPage(intents);
    case SetupStep::appearance:
        return new AppearancePage(intents);
    case SetupStep::layout:
        return new LayoutPage(intents);
    case SetupStep::behavior:
        return new BehaviorPage(intents);
    case SetupStep::ready:
        return new ReadyPage(intents);
    }
    // Reached only by a value that is none of the enumerators, for example from a cast number. The
    // caller then still gets a page and not null.
    return new WelcomePage;
}

} // namespace quillbrook
