/*
 * Builds the overview page once and then redraws it from the presenter's views. The constructor
 * lays out a left column with the status or set-up card and a right column with the pulse, focus
 * and scratchpad cards, and ties the controls to the intents, callbacks that are tested before
 * each call and so may be left unset. render fills the widgets; status rows and the pulse are
 * rebuilt only when their data changed, the other cards are simply set again. resizeEvent lets
 * arrange put the columns side by side or one above the other.
 */
#include "gui/pages/overview/OverviewView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/ElidedLabel.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/ProgressSpinner.h"
#include "gui/design/RowDivider.h"
#include "gui/design/RowTint.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/TileRow.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReturnKey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace overview_view_detail {

// Rounds to the nearest pixel and stays at 1 or above, so a small measure does not vanish: 12 at a
// scale of 0.85 is 10.2 and gives 10.
int scaled(double base) {
    return std::max(1, static_cast<int>(std::lround(base * Metrics::scale())));
}

ColorPair valueColor(Tone tone) {
    // The switch names every tone and has no default, which lets a compiler warn when a tone is
    // added; the return after it serves a value outside the enumeration.
    switch (tone) {
    case Tone::neutral:
        return Palette::primary();
    case Tone::accent:
        return Palette::accent();
    case Tone::success:
    case Tone::warning:
    case Tone::failure:
        return toneColor(tone);
    }
    return Palette::primary();
}

// What `valueView` shows, as words.
QString valueText(const OverviewStatusPresenter::StatusValue& value) {
    using Kind = OverviewStatusPresenter::StatusValue::Kind;
    // Has to cover the same cases with the same words as valueView, or a screen reader would hear
    // something other than what the row shows.
    switch (value.kind) {
    case Kind::text:
        return ViewText::of(value.text);
    case Kind::loading:
        return ViewText::localized(QStringLiteral("Loading"));
    case Kind::notLoaded:
        return ViewText::localized(QStringLiteral("Not loaded"));
    case Kind::error:
        return ViewText::localized(QStringLiteral("Error"));
    }
    return {};
}

// A value in words shares the row with its title (`WidthShare`): a provider's long value is
// shortened with an ellipsis, never widening the row.
QWidget* valueView(const OverviewStatusPresenter::StatusValue& value) {
    using Kind = OverviewStatusPresenter::StatusValue::Kind;
    // The widget is returned without a parent, so the caller has to hand it to a widget or layout
    // that takes it over.
    switch (value.kind) {
    case Kind::text:
        return new ElidedLabel(ViewText::of(value.text), ViewFonts::system(12, QFont::DemiBold),
                               valueColor(value.tone));
    case Kind::loading: {
        auto* spinner = new ProgressSpinner(10);
        // A spinner has no text of its own, so it is given a name for screen readers.
        AccessibleName::set(spinner, ViewText::localized(QStringLiteral("Loading")));
        return spinner;
    }
    case Kind::notLoaded:
        return new ElidedLabel(ViewText::localized(QStringLiteral("Not loaded")), ViewFonts::system(11),
                               Palette::secondary());
    case Kind::error: {
        auto* box = new QWidget;
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(3);
        line->addWidget(new SymbolView("exclamationmark.triangle.fill", 11, Palette::warning()));
        line->addWidget(new ThemedLabel(ViewText::localized(QStringLiteral("Error")),
                                        ViewFonts::system(11, QFont::Medium), Palette::warning()));
        return box;
    }
    }
    // Reached only by a kind outside the enumeration; an empty widget spares the caller a null
    // check.
    return new QWidget;
}

// A widget that runs an action when clicked, with the pointing hand; the scratchpad card and the
// pulse cells and chips.
class Pressable : public QWidget {
public:
    // Mouse, keyboard and assistive tools all end in the same action, and with an empty action
    // each of them does nothing. The highlight is off unless asked for; of the uses here, only the
    // pulse cells ask.
    explicit Pressable(std::function<void()> action, bool highlight = false, QWidget* parent = nullptr)
        : QWidget(parent), m_action(std::move(action)), m_highlight(highlight) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // Takes the focus by Tab but not by a click, so pressing with the mouse leaves the
        // keyboard focus where it was.
        setFocusPolicy(Qt::TabFocus);
        KeyboardRing::add(this, 8);
        AccessibleControl::mark(this, QAccessible::Button, [this] {
            if (m_action)
                m_action();
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if ((key == Qt::Key_Space || ReturnKey::is(key)) && m_action) {
            m_action();
            return;
        }
        // The base class ignores a key it has no use for, which lets Qt pass it on to the parent.
        // Space and Return go the same way when there is no action.
        QWidget::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on release, and only inside the widget, so a press can be called off by dragging
        // away before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }
    void enterEvent(QEnterEvent*) override {
        m_hovering = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        m_hovering = false;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        if (!m_highlight || !m_hovering)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        // The colour is resolved at each paint and not stored, so a repaint picks up the palette
        // in force at that time.
        painter.fillPath(path, ViewColors::resolve(this, Palette::primary(), 0.05));
    }

private:
    std::function<void()> m_action;
    bool m_highlight;
    bool m_hovering = false;
};

TileRow* statusTile(const OverviewStatusPresenter::StatusItem& item, std::function<void()> action) {
    TileRow::Content content;
    content.icon = item.icon;
    content.brand = item.brand;
    if (item.githubTint)
        content.tint = RowTint::github();
    // A title is either a key or plain text. Without a key it is taken to hold plain text, which
    // the dereference in the else branch relies on; localized records which of the two the row was
    // given.
    if (const TextKey* key = item.title.textKey()) {
        content.title = QString::fromStdString(key->key);
        content.localized = true;
    } else {
        content.title = QString::fromStdString(*item.title.plainText());
        content.localized = false;
    }
    // Read before the move below, because a moved-from std::function is left in an unspecified
    // state and could no longer tell whether there was an action.
    const bool pressable = static_cast<bool>(action);
    auto* row = new TileRow(content, std::move(action), valueView(item.value));
    // Named with the value it holds, which a screen reader would otherwise never reach.
    if (pressable)
        AccessibleName::set(row, row->titleText() + QStringLiteral(": ") + valueText(item.value));
    return row;
}

// The status column's width beside the others.
int leftColumnWidth() {
    // The constructor, minimumSizeHint and arrange all take the width from here. They have to
    // agree, or the page would measure itself for one width and lay itself out at another.
    return scaled(250);
}

} // namespace overview_view_detail

// Most widgets are created without a parent and get one when they are added to a layout, so the
// page comes to own them. That includes nowPlaying when it is given; it may also be null, and then
// the strip is left out.
OverviewView::OverviewView(Intents intents, QWidget* nowPlaying, QWidget* parent)
    : QWidget(parent), m_intents(std::move(intents)), m_left(new QWidget),
      m_statusActivity(new ProgressSpinner(10)), m_nowPlaying(nowPlaying), m_cardsRow(new QWidget) {
    using namespace overview_view_detail;
    auto* columns = new QBoxLayout(QBoxLayout::LeftToRight, this);
    // Kept as a member because arrange later flips its direction and reads its spacing.
    m_columns = columns;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(scaled(12));

    // Left column: status or set-up, and the now-playing strip at its foot.
    auto* left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(scaled(12));
    // A fixed width sets both the minimum and the maximum; arrange has to lift both when it stacks
    // the columns.
    m_left->setFixedWidth(leftColumnWidth());

    auto* refreshBox = new QWidget;
    auto* refreshLine = new QHBoxLayout(refreshBox);
    refreshLine->setContentsMargins(0, 0, 0, 0);
    refreshLine->setSpacing(6);
    refreshLine->addWidget(m_statusActivity);
    auto* refresh = new QPushButton;
    m_refresh = refresh;
    refresh->setFlat(true);
    refresh->setFixedSize(22, 22);
    refresh->setCursor(Qt::PointingHandCursor);
    AccessibleName::set(refresh, ViewText::localized(QStringLiteral("Refresh")));
    refresh->setToolTip(ViewText::plainToolTip(
        ViewText::localized(QStringLiteral("Refresh every connection of this project"))));
    auto* refreshSymbol = new SymbolView("arrow.clockwise", 11, Palette::secondary(), 1.0, 22);
    // The symbol lies on top of the button and would otherwise take the click meant for it.
    refreshSymbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* refreshInner = new QHBoxLayout(refresh);
    refreshInner->setContentsMargins(0, 0, 0, 0);
    refreshInner->addWidget(refreshSymbol);
    refreshLine->addWidget(refresh);
    // Ties the refresh action to its outcome: renderStatus later passes the running state and any
    // errors to m_refreshing through show().
    m_refreshing = new ActionOutcome(refresh, [this] {
        if (m_intents.refreshAll)
            m_intents.refreshAll();
    });

    m_status = new SettingsGroup(QStringLiteral("Status"), "waveform.path.ecg", std::nullopt, refreshBox);
    // Becomes the parent of every status row; renderStatus and render reach it again as
    // m_statusRows->parentWidget().
    auto* rowsBox = new QWidget;
    m_statusRows = new QVBoxLayout(rowsBox);
    m_statusRows->setContentsMargins(0, 0, 0, 0);
    m_statusRows->setSpacing(0);
    // The rows reach the outset beyond the card's column, as the rows of any group do.
    m_status->addRowList(rowsBox);

    m_setup = new SettingsGroup(QStringLiteral("Set up this project"), "checklist");
    auto* setupText =
        new ThemedLabel(ViewText::localized(QStringLiteral(
                            "Connect at least one source so this project has something to watch.")),
                        ViewFonts::system(11), Palette::secondary());
    setupText->setWordWrap(true);
    setupText->setContentsMargins(0, 6, 0, 6);
    m_setup->addWidget(setupText);
    const auto setupRow = [this](Brand brand, bool tint, const char* title, const char* detail,
                                 Section section) {
        TileRow::Content content;
        content.brand = brand;
        if (tint)
            content.tint = RowTint::github();
        content.title = QString::fromUtf8(title);
        content.detail = QString::fromUtf8(detail);
        // Copies section, since the action runs long after the constructor and its parameters are
        // gone.
        return new TileRow(content, [this, section] {
            if (m_intents.navigate)
                m_intents.navigate(section);
        });
    };
    m_setup->addRow(
        setupRow(Brand::github, true, "GitHub repository", "Pull requests and CI runs.", Section::github));
    m_setup->addRow(
        setupRow(Brand::vercel, true, "Vercel project", "Deployments and production.", Section::deployments));
    m_setup->addRow(setupRow(Brand::linear, false, "More integrations", "Stripe, Sentry, Linear and more.",
                             Section::insights));
    auto* guided = new QPushButton(ViewText::localized(QStringLiteral("Run the guided setup")));
    guided->setFont(ViewFonts::system(11));
    connect(guided, &QPushButton::clicked, this, [this] {
        if (m_intents.runSetup)
            m_intents.runSetup();
    });
    // At the card's inset, in line with the text above the rows.
    auto* guidedBox = new QWidget;
    auto* guidedLine = new QHBoxLayout(guidedBox);
    guidedLine->setContentsMargins(0, 6, 0, 6);
    guidedLine->addWidget(guided);
    guidedLine->addStretch(1);
    m_setup->addWidget(guidedBox);

    left->addWidget(m_status);
    left->addWidget(m_setup);
    // Takes up the spare height, which keeps the cards at the top and pushes the now-playing strip
    // to the foot of the column.
    left->addStretch(1);
    if (m_nowPlaying)
        left->addWidget(m_nowPlaying);

    // Right column: the pulse, then the focus and scratchpad cards.
    auto* rightBox = new QWidget;
    m_right = rightBox;
    auto* right = new QVBoxLayout(rightBox);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(scaled(12));
    m_pulse = new SettingsGroup(QStringLiteral("Today"), "waveform");
    // With the Maximum policy the card does not grow beyond its size hint, so spare height goes to
    // the stretch at the column's end and not into the pulse.
    m_pulse->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    right->addWidget(m_pulse);

    auto* cards = new QHBoxLayout(m_cardsRow);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(scaled(12));
    // Caps the focus and scratchpad cards together, so a long note cannot stretch the page.
    m_cardsRow->setMaximumHeight(scaled(Metrics::isCompact() ? 146 : 190));

    m_focus = new SettingsGroup(QStringLiteral("Focus"), "timer");
    auto* focusBody = new QWidget;
    auto* focusColumn = new QVBoxLayout(focusBody);
    focusColumn->setContentsMargins(0, 4, 0, 6);
    focusColumn->setSpacing(0);
    auto* focusLine = new QHBoxLayout;
    focusLine->setSpacing(10);
    auto* timeColumn = new QVBoxLayout;
    timeColumn->setSpacing(2);
    QFont timeFont = ViewFonts::monospaced(Metrics::isCompact() ? 25 : 30, QFont::Light);
    m_focusTime = new ThemedLabel(QString(), timeFont, Palette::primary());
    // A long intention ends in an ellipsis rather than being cut at the buttons; "No intention set",
    // the panel's own words, shows whole, on two lines where the card is narrow.
    m_focusIntent = new ElidedLabel(QString(), ViewFonts::system(11), Palette::secondary());
    m_focusIntent->setMinimumWidth(40);
    m_focusNoIntent = new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary());
    m_focusNoIntent->setWordWrap(true);
    // This label and m_focusIntent take turns in the same place; renderFocus shows exactly one of
    // them.
    m_focusNoIntent->hide();
    timeColumn->addWidget(m_focusTime);
    timeColumn->addWidget(m_focusIntent);
    timeColumn->addWidget(m_focusNoIntent);
    focusLine->addLayout(timeColumn, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    m_focusPrimary = new QPushButton;
    m_focusPrimary->setDefault(true);
    m_focusReset = new QPushButton(ViewText::localized(QStringLiteral("Reset")));
    m_focusReset->setFlat(true);
    m_focusReset->setFont(ViewFonts::system(11));
    // A bare verb on its own says nothing of what it acts on.
    m_focusReset->setAccessibleName(
        ViewText::of(TextKey("Focus session: %@", {m_focusReset->text().toStdString()})));
    buttons->addWidget(m_focusPrimary, 0, Qt::AlignRight);
    buttons->addWidget(m_focusReset, 0, Qt::AlignRight);
    focusLine->addLayout(buttons);
    // Equal stretches above and below keep the time and the buttons centred, while today's line
    // stays at the foot of the card.
    focusColumn->addStretch(1);
    focusColumn->addLayout(focusLine);
    focusColumn->addStretch(1);
    m_focusToday = new ThemedLabel(QString(), ViewFonts::system(10), Palette::secondary());
    focusColumn->addWidget(m_focusToday);
    m_focus->addWidget(focusBody);
    connect(m_focusPrimary, &QPushButton::clicked, this, [this] {
        if (m_intents.toggleFocus)
            m_intents.toggleFocus();
    });
    connect(m_focusReset, &QPushButton::clicked, this, [this] {
        if (m_intents.resetFocus)
            m_intents.resetFocus();
    });

    m_notes = new SettingsGroup(QStringLiteral("Scratchpad"), "note.text");
    auto* notesPress = new Pressable([this] {
        if (m_intents.openNotes)
            m_intents.openNotes();
    });
    // Named for what it does: it opens the notes with the scratchpad's editor holding the keyboard.
    AccessibleName::set(notesPress, ViewText::localized(QStringLiteral("Write in the scratchpad")));
    auto* notesLayout = new QVBoxLayout(notesPress);
    notesLayout->setContentsMargins(0, 4, 0, 6);
    m_noteText = new ThemedLabel(QString(), ViewFonts::system(12), Palette::primary());
    m_noteText->setWordWrap(true);
    m_noteText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notesLayout->addWidget(m_noteText);
    notesLayout->addStretch(1);
    // The press area inside is the card's one control (with the pointing hand); the card itself is
    // no second one. It takes the card's whole body, so a click anywhere under the heading writes.
    m_notes->addWidget(notesPress, 1);

    // Equal stretch factors split the row in halves. A hidden card takes no part in the layout, so
    // when one is hidden the other fills the whole row.
    cards->addWidget(m_focus, 1);
    cards->addWidget(m_notes, 1);
    right->addWidget(m_cardsRow);
    right->addStretch(1);

    columns->addWidget(m_left);
    // Carries the only stretch factor, so beside the fixed left column all extra width goes to the
    // right one.
    columns->addWidget(rightBox, 1);
}

QSize OverviewView::minimumSizeHint() const {
    // Asks the layout and not m_left itself, because m_left reports the fixed width it was given
    // while the layout counts just what its content needs.
    const int left = m_left->layout()->minimumSize().width();
    int height = QWidget::minimumSizeHint().height();
    // Beside the others the status column keeps its fixed width, where its wrapped texts take
    // more lines than its layout's minimum counts: it asks for the height they need there.
    if (!m_stacked && m_left->hasHeightForWidth())
        height = std::max(height, m_left->heightForWidth(overview_view_detail::leftColumnWidth()));
    // The wider of the two columns, not their sum: 200 and 320 give 320. Asking for the sum would
    // keep the page from ever getting narrow enough for arrange to stack it.
    return {std::max(left, m_right->minimumSizeHint().width()), height};
}

void OverviewView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

// Switches between side by side and stacked to suit the given width, and does nothing when the
// arrangement already fits.
void OverviewView::arrange(int width) {
    using namespace overview_view_detail;
    // The threshold is the fixed column, the gap and the right column's minimum. With 250, 12 and
    // 300 that is 562: a width of 561 stacks the columns, 562 keeps them side by side.
    const bool stacked =
        width < leftColumnWidth() + m_columns->spacing() + m_right->minimumSizeHint().width();
    // The updateGeometry call below can bring another resize; this return ends the round once the
    // arrangement has settled.
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_columns->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (stacked) {
        // Lifts both limits set by setFixedWidth, so that the stacked column can shrink and grow
        // with the page.
        m_left->setMinimumWidth(0);
        m_left->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_left->setFixedWidth(leftColumnWidth());
    }
    // minimumSizeHint depends on m_stacked, so the parent layout has to be told to ask for it
    // again.
    updateGeometry();
}

TileRow* OverviewView::statusRow(const std::string& id) const {
    const auto found = m_statusItems.find(id);
    if (found == m_statusItems.end())
        return nullptr;
    // Each entry pairs the item last shown with its box. The box holds a divider as well as the
    // tile, hence the search by type. An unknown id has already returned null.
    return found->second.second->findChild<TileRow*>();
}

// Brings the rows in line with the view while reusing what is there: boxes are created or refilled
// first, then those whose id has gone are deleted, then the rest are put in order. The refresh
// outcome is reported last.
void OverviewView::renderStatus(const OverviewPresenter::View& view) {
    using namespace overview_view_detail;
    std::vector<std::string> order;
    for (const auto& item : view.statusItems) {
        // operator[] adds an entry with a null box for an id not seen before. Both names refer
        // into the map, so assigning to them below updates the stored entry.
        auto& [shown, box] = m_statusItems[item.id];
        if (!box) {
            // The parent is set at once, so the box is owned from the start although it enters the
            // layout only in the ordering loop below.
            box = new QWidget(m_statusRows->parentWidget());
            auto* layout = new QVBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            // The divider spans the rows' content, not their highlight.
            auto* divider = new QHBoxLayout;
            divider->setContentsMargins(TileRow::kHighlightOutset, 0, TileRow::kHighlightOutset, 0);
            divider->addWidget(new RowDivider);
            layout->addLayout(divider);
        }
        // An unchanged item keeps its tile, and with it the keyboard focus and hover state. The
        // second test makes sure that a new box gets a tile, whatever the item is compared with.
        if (!(shown == item) || box->findChild<TileRow*>() == nullptr) {
            shown = item;
            delete box->findChild<TileRow*>();
            // Copies the item, as the view it came from may be gone by the time the row is
            // pressed.
            box->layout()->addWidget(statusTile(item, [this, item] {
                if (m_intents.openStatus)
                    m_intents.openStatus(item);
            }));
        }
        order.push_back(item.id);
    }
    for (auto it = m_statusItems.begin(); it != m_statusItems.end();) {
        if (std::find(order.begin(), order.end(), it->first) == order.end()) {
            // Deleting the box also deletes its divider and tile and takes it out of the layout.
            // erase then returns the next entry, so the loop goes on without touching the removed
            // one.
            delete it->second.second;
            it = m_statusItems.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t index = 0; index < order.size(); ++index) {
        QWidget* box = m_statusItems[order[index]].second;
        // Moves only the boxes that are out of place. With A, B, C shown and C, A, B wanted, C
        // goes to the front and the other two are then already right. A new box has the index -1,
        // so it is inserted the same way.
        if (m_statusRows->indexOf(box) != static_cast<int>(index)) {
            m_statusRows->removeWidget(box);
            m_statusRows->insertWidget(static_cast<int>(index), box);
        }
        // The divider sits between rows, never above the first.
        box->findChild<RowDivider*>()->setVisible(index != 0);
    }
    m_statusOrder = std::move(order);
    m_statusActivity->setVisible(view.refreshing);
    // A refresh pressed here is heard once every service answered: the services' errors, else
    // that it is done.
    // Each service by its name, so the user hears which failed; a sentence several services share
    // is said once, after their names.
    std::vector<std::pair<QString, QStringList>> bySentence;
    // Groups the errors by their translated sentence, in the order each sentence first turns up.
    // If Linear and Stripe share one sentence and Sentry has another, the text names "Linear,
    // Stripe" before the first and "Sentry" before the second, with a space between the two.
    for (const auto& [title, error] : view.readErrors) {
        const QString sentence = ViewText::localized(QString::fromStdString(error));
        auto same = std::find_if(bySentence.begin(), bySentence.end(),
                                 [&](const auto& entry) { return entry.first == sentence; });
        if (same == bySentence.end())
            bySentence.push_back({sentence, {QString::fromStdString(title)}});
        else
            same->second.push_back(QString::fromStdString(title));
    }
    QString failures;
    for (const auto& [sentence, titles] : bySentence)
        failures += (failures.isEmpty() ? QString() : QStringLiteral(" ")) +
                    titles.join(QStringLiteral(", ")) + QStringLiteral(": ") + sentence;
    // Called on every render, not only after a press, so the outcome follows the refresh from
    // start to end. An empty failures text means that no service reported an error.
    m_refreshing->show(true, nullptr,
                       {view.refreshing, failures, ViewText::localized(QStringLiteral("Refreshed"))});
}

void OverviewView::renderPulse(const OverviewPresenter::View& view) {
    using namespace overview_view_detail;
    m_pulse->setVisible(!view.pulse.empty());
    // Unchanged figures keep their cells, and with them focus and hover. The test for m_pulseBody
    // forces the first build, when an empty pulse could already equal the stored one.
    if (view.pulse == m_pulseShown && view.pulseAllZero == m_pulseAllZero && m_pulseBody)
        return;
    m_pulseShown = view.pulse;
    m_pulseAllZero = view.pulseAllZero;
    // The body is rebuilt as a whole; deleting the old one also removes its cells and its place in
    // the card. On the first run it is null, and deleting null does nothing.
    delete m_pulseBody;
    m_pulseBody = new QWidget;
    auto* line = new QHBoxLayout(m_pulseBody);
    // Makes the action for one metric. The returned lambda holds its own copy of section, so it
    // does not depend on the view that is being rendered.
    const auto open = [this](Section section) {
        return [this, section] {
            if (m_intents.navigate)
                m_intents.navigate(section);
        };
    };
    // A day without any figures gets one line with a small chip for each metric; otherwise each
    // metric gets a full cell with its number.
    if (view.pulseAllZero) {
        line->setContentsMargins(0, 8, 0, 8);
        line->setSpacing(8);
        line->addWidget(new ThemedLabel(ViewText::localized(QStringLiteral("Nothing yet today")),
                                        ViewFonts::system(12, QFont::Medium), Palette::secondary()));
        line->addStretch(1);
        for (const auto& metric : view.pulse) {
            auto* chip = new Pressable(open(metric.section));
            auto* chipLine = new QHBoxLayout(chip);
            chipLine->setContentsMargins(0, 0, 0, 0);
            chipLine->setSpacing(4);
            chipLine->addWidget(new BrandIcon(metric.brand, 11, true));
            const QString label = ViewText::of(metric.label);
            chipLine->addWidget(new ThemedLabel(label, ViewFonts::system(11), Palette::secondary()));
            // Every figure is zero here, so the label alone names the chip; the cells below are
            // named with their value too.
            AccessibleName::set(chip, label);
            line->addWidget(chip);
        }
    } else {
        // Offsets the cells' own side margin: -8 here and 8 inside the cell add up to 0, so the
        // outer text lines up with the card's content while the hover highlight reaches beyond it.
        line->setContentsMargins(-8, 0, -8, 4);
        line->setSpacing(0);
        bool first = true;
        for (const auto& metric : view.pulse) {
            // A rule stands before each cell but the first, so four cells get three rules.
            if (!first) {
                auto* rule = new QWidget;
                rule->setFixedWidth(1);
                // A bare QWidget paints no background by itself; with auto-fill it becomes a
                // one-pixel line in its palette's Window colour.
                rule->setAutoFillBackground(true);
                QPalette palette = rule->palette();
                palette.setColor(QPalette::Window, ViewColors::resolve(this, Palette::stroke()));
                rule->setPalette(palette);
                auto* ruleBox = new QVBoxLayout;
                ruleBox->setContentsMargins(0, 10, 0, 10);
                ruleBox->addWidget(rule);
                line->addLayout(ruleBox);
            }
            first = false;
            auto* cell = new Pressable(open(metric.section), true);
            AccessibleName::set(cell, ViewText::of(metric.label) + QStringLiteral(": ") +
                                          QString::fromStdString(metric.value));
            auto* column = new QVBoxLayout(cell);
            const int vertical = Metrics::isCompact() ? 5 : 8;
            column->setContentsMargins(8, vertical, 8, vertical);
            column->setSpacing(5);
            auto* header = new QHBoxLayout;
            header->setSpacing(5);
            header->addWidget(new BrandIcon(metric.brand, 11, true));
            header->addWidget(new ThemedLabel(ViewText::of(metric.label),
                                              ViewFonts::system(11, QFont::Medium), Palette::secondary()),
                              1);
            column->addLayout(header);
            const double size = Metrics::isCompact() ? 19 : 22;
            // A zero is muted whatever its tone: regular weight in the secondary colour, so the
            // figures that did move stand out.
            auto* value = new ThemedLabel(QString::fromStdString(metric.value),
                                          metric.zero ? ViewFonts::monospaced(size)
                                                      : ViewFonts::monospaced(size, QFont::DemiBold),
                                          metric.zero ? Palette::secondary() : valueColor(metric.tone));
            column->addWidget(value);
            if (metric.caption)
                column->addWidget(new ThemedLabel(ViewText::of(*metric.caption), ViewFonts::system(10),
                                                  Palette::secondary()));
            // A cell without a caption keeps its number level with its neighbours'.
            column->addStretch(1);
            // Every cell has the same stretch factor, so they share the width left by the rules.
            line->addWidget(cell, 1);
        }
    }
    m_pulse->addWidget(m_pulseBody);
}

void OverviewView::renderFocus(const OverviewPresenter::FocusCard& card) {
    m_focusTime->setText(QString::fromStdString(card.remaining));
    m_focusTime->setColor(card.running ? Palette::accent() : Palette::primary());
    // An intent that is a key is the panel's own "No intention set"; anything else is an intention
    // to show as written. Only the label in use gets the new text, and the other is hidden.
    const bool intended = !card.intent.isKey();
    (intended ? m_focusIntent : m_focusNoIntent)->setText(ViewText::of(card.intent));
    m_focusIntent->setVisible(intended);
    m_focusNoIntent->setVisible(!intended);
    m_focusPrimary->setText(ViewText::of(card.primary));
    // Set again on each render because the button's words change with the session, and after
    // setText because the name is built from the button's text. The reset button keeps its words,
    // so the constructor names it once.
    AccessibleName::set(m_focusPrimary,
                        ViewText::of(TextKey("Focus session: %@", {m_focusPrimary->text().toStdString()})));
    m_focusReset->setVisible(card.showsReset);
    m_focusToday->setText(ViewText::of(card.today));
}

// Goes from the inside out, because an outer layout measures itself by the hints of the inner
// ones. Widgets without a layout are passed over, and the walk ends once the page itself is done.
void OverviewView::settleLayouts(QWidget* changed) {
    // Bring every level from the changed widget up to the page up to date now, so the page is
    // measured whole at once instead of over one turn of the event loop per level.
    for (QWidget* widget = changed; widget != nullptr;
         widget = widget == this ? nullptr : widget->parentWidget())
        if (QLayout* layout = widget->layout())
            layout->activate();
}

void OverviewView::render(const OverviewPresenter::View& view) {
    const bool status = view.left == OverviewPresenter::LeftCard::status;
    m_status->setVisible(status);
    m_setup->setVisible(!status);
    // The rows are left as they were while the set-up card shows; the next status render matches
    // them to the view by id.
    if (status)
        renderStatus(view);
    if (m_nowPlaying)
        m_nowPlaying->setVisible(view.showsNowPlaying);
    renderPulse(view);

    // With neither card the whole row is hidden, so it leaves no empty band or spacing under the
    // pulse.
    m_cardsRow->setVisible(view.focus || view.notes);
    m_focus->setVisible(view.focus.has_value());
    if (view.focus)
        renderFocus(*view.focus);
    m_notes->setVisible(view.notes.has_value());
    if (view.notes) {
        // The presenter gives at most eight lines of the note.
        m_noteText->setText(ViewText::of(view.notes->text));
        m_noteText->setColor(view.notes->empty ? Palette::secondary() : Palette::primary());
        // Room for those eight lines and 16 pixels to spare, by the label's own font: a line
        // spacing of 15 gives 15 * 8 + 16 = 136.
        m_noteText->setMaximumHeight(QFontMetrics(m_noteText->font()).lineSpacing() * 8 + 16);
    }
    // Comes last, once all texts and visibilities are set, or the page would be measured with old
    // content. One walk starts in the left column and the other in the right, and both end at the
    // page.
    settleLayouts(m_statusRows->parentWidget());
    if (m_pulseBody)
        settleLayouts(m_pulseBody);
}

} // namespace quillbrook
