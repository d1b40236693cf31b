/*
 * Builds a row of icon buttons that run formatting commands on whichever editor the host points
 * to, and steers the keyboard between that editor, the buttons and the widgets around them. A
 * command goes through `run`, which looks the editor up at that moment; a menu button only opens
 * its menu, whose items go through `run` in turn. `m_buttons`, filled by the constructor, then
 * serves the arrow-key order, the event filter and relabelling. The filter sees a button's events
 * before the button does, which is how focus changes and navigation keys are caught.
 */
#include "gui/notes/FormattingBar.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "core/notes/LineFormatting.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewText.h"
#include "gui/notes/FormattingCommands.h"
#include "gui/notes/NoteColors.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/shell/IconButton.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace quillbrook {
namespace formatting_bar_detail {

// A 1 × 14 rule between groups of the bar.
class Divider : public QWidget {
public:
    // The 7 units of width are 3 of space, the 1-wide rule and 3 of space again.
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedSize(7, 14); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRectF(3, 0, 1, height()), ViewColors::resolve(this, Palette::stroke()));
    }
};

} // namespace formatting_bar_detail

// The bar keeps a reference to `host`, which must therefore outlive it. The order of the calls
// below is both the order on screen and the order the arrow keys follow.
FormattingBar::FormattingBar(RichTextHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Qt hands a click's focus to the nearest ancestor of the clicked widget that takes it: the
    // buttons take none, so without this the page's scrolling frame would take the keyboard from
    // the editor. The bar takes it and passes it on to the editor at once.
    setFocusPolicy(Qt::ClickFocus);
    using Toggle = FormattingCommands::Toggle;
    addButton("bold", "Bold \u00B7 Ctrl+B",
              [](RichTextEditor& e) { FormattingCommands::toggle(e, Toggle::bold); });
    addButton("italic", "Italic \u00B7 Ctrl+I",
              [](RichTextEditor& e) { FormattingCommands::toggle(e, Toggle::italic); });
    addButton("underline", "Underline \u00B7 Ctrl+U",
              [](RichTextEditor& e) { FormattingCommands::toggle(e, Toggle::underline); });
    addButton("strikethrough", "Strikethrough",
              [](RichTextEditor& e) { FormattingCommands::toggle(e, Toggle::strikethrough); });
    addButton("chevron.left.forwardslash.chevron.right", "Code",
              [](RichTextEditor& e) { FormattingCommands::toggleCode(e); });
    addDivider();
    // The menus must exist before `addMenu`, whose click handler copies the pointer. They stay
    // empty until `rebuildMenus` at the end, which refills these same objects rather than making
    // new ones.
    m_colors = new QMenu(this);
    m_highlights = new QMenu(this);
    m_sizes = new QMenu(this);
    addMenu("textformat", "Text color", m_colors);
    addMenu("highlighter", "Highlight", m_highlights);
    addDivider();
    addMenu("textformat.size", "Text size", m_sizes);
    // `FormattingCommands::lines` drops a result with a different number of lines than it was
    // given, so a transform used here must return one line for each line it gets.
    addButton("list.bullet", "Bulleted list", [](RichTextEditor& e) {
        FormattingCommands::lines(e, [](const std::vector<std::string>& lines) {
            return LineFormatting::prefixLines(lines, LineFormatting::kBullet);
        });
    });
    addButton("list.number", "Numbered list",
              [](RichTextEditor& e) { FormattingCommands::lines(e, LineFormatting::numberLines); });
    addButton("checklist", "Checklist", [](RichTextEditor& e) {
        FormattingCommands::lines(e, [](const std::vector<std::string>& lines) {
            return LineFormatting::prefixLines(lines, LineFormatting::kOpenBox);
        });
    });
    addDivider();
    addButton("eraser", "Clear formatting",
              [](RichTextEditor& e) { FormattingCommands::clearFormatting(e); });
    row->addStretch(1);
    // The members are taken once, after the last button is added: a button added later would be
    // drawn but not reached by the arrows.
    std::vector<QWidget*> members;
    for (const Labelled& entry : m_buttons)
        members.push_back(entry.button);
    m_roving.setMembers(std::move(members));
    m_roving.holdPlaceWithStop();
    m_roving.moveTo(m_buttons.front().button);
    rebuildMenus();
}

// `symbol` and `label` are kept as bare pointers for `retranslate`, so they must live as long as
// the bar; string literals do.
IconButton* FormattingBar::addButton(const char* symbol, const char* label,
                                     std::function<void(RichTextEditor&)> command) {
    auto* button = new IconButton(this);
    button->set(symbol, QString::fromUtf8(label), false);
    connect(button, &IconButton::clicked, this, [this, command = std::move(command)] { run(command); });
    button->installEventFilter(this);
    layout()->addWidget(button);
    m_buttons.push_back({button, symbol, label});
    return button;
}

IconButton* FormattingBar::addMenu(const char* symbol, const char* label, QMenu* menu) {
    auto* button = new IconButton(this);
    button->set(symbol, QString::fromUtf8(label), false);
    // The menu opens under its button; choosing an item runs on the editor, which keeps the focus.
    connect(button, &IconButton::clicked, this,
            [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    button->installEventFilter(this);
    layout()->addWidget(button);
    m_buttons.push_back({button, symbol, label});
    return button;
}

void FormattingBar::addDivider() {
    layout()->addWidget(new formatting_bar_detail::Divider(this));
}

// Passing the reason on lets the editor tell a Tab from a click. Without an editor the bar keeps
// the focus itself.
void FormattingBar::focusInEvent(QFocusEvent* event) {
    if (RichTextEditor* editor = m_host.textView.data())
        editor->setFocus(event->reason());
    else
        QWidget::focusInEvent(event);
}

// The place is not recorded here: the focus given comes back through `eventFilter` as a FocusIn,
// which moves the stop.
void FormattingBar::enter() {
    if (QWidget* stop = m_roving.stop())
        stop->setFocus(Qt::ShortcutFocusReason);
}

// Returning true ends an event here, false lets the button have it. A key can come twice, first as
// ShortcutOverride, which only claims it from shortcuts, then as KeyPress, which acts; moving on
// both would skip a button.
bool FormattingBar::eventFilter(QObject* watched, QEvent* event) {
    const auto at = std::find_if(m_buttons.begin(), m_buttons.end(),
                                 [watched](const Labelled& entry) { return entry.button == watched; });
    if (at == m_buttons.end())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        m_roving.moveTo(at->button);
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tested before the modifiers, because Shift is held here and the check below would let the
    // key go.
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Backtab) {
        // Shift+Tab leaves the editor backwards: the bar stands for the editor in the Tab order
        // and would only hand the keyboard back to it.
        leaveBackwards();
        return true;
    }
    // The keypad modifier is let through since some platforms, macOS among them, set it on the
    // ordinary arrow keys.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    // Round past either end, as every set's arrows do.
    QWidget* next = key->key() == Qt::Key_Escape ? nullptr : m_roving.target(at->button, key->key(), true);
    if (next == nullptr && key->key() != Qt::Key_Escape)
        return false;
    // Escape is the bar's while a button has the keyboard: the panel's own Escape would close it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return key->key() == Qt::Key_Escape;
    }
    // Only a navigation key or Escape gets this far. Escape without an editor is still consumed,
    // and the focus stays on the button.
    if (next != nullptr) {
        next->setFocus(Qt::TabFocusReason);
    } else if (RichTextEditor* editor = m_host.textView.data()) {
        editor->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
}

// Walks the focus chain backwards from the bar. The chain is a ring, so the walk ends on coming
// round to the bar; if no widget qualified, the focus stays where it is.
void FormattingBar::leaveBackwards() {
    // The editor's part of the panel: the bar, the find row and the text.
    const QWidget* part = parentWidget() != nullptr ? parentWidget() : this;
    for (QWidget* at = previousInFocusChain(); at != this; at = at->previousInFocusChain()) {
        // The bar's own buttons are skipped here too, being descendants of `part`.
        if (at == part || part->isAncestorOf(at) || !at->isVisible() || !at->isEnabled())
            continue;
        // `setFocus` on a widget with a proxy focuses the proxy, so the proxy's policy and place
        // are what count. A StrongFocus taker includes the TabFocus bit and passes; a ClickFocus
        // one does not.
        const QWidget* taker = at->focusProxy() != nullptr ? at->focusProxy() : at;
        if ((taker->focusPolicy() & Qt::TabFocus) == 0 || part->isAncestorOf(taker))
            continue;
        at->setFocus(Qt::BacktabFocusReason);
        return;
    }
}

void FormattingBar::run(const std::function<void(RichTextEditor&)>& command) {
    if (RichTextEditor* editor = m_host.textView.data())
        command(*editor);
}

// Names and icon tints are fixed at the time of the call, so a new language or appearance shows in
// the menus only after another rebuild. Clearing first keeps the entries from doubling.
void FormattingBar::rebuildMenus() {
    const double iconSize = Metrics::fontSize(11);
    const Appearance appearance = ViewColors::appearance(this);
    m_colors->clear();
    for (const auto& entry : FormattingCommands::kTextColors) {
        // Dereferenced unchecked: every entry of `kTextColors` must hold a colour, unlike those of
        // `kHighlights`.
        const NamedColor color = *entry.color;
        m_colors->addAction(
            Symbols::icon("circle.fill", iconSize, NoteColors::resolve(TextColor::named(color), appearance)),
            ViewText::localized(QString::fromUtf8(entry.name)), [this, color] {
                run([color](RichTextEditor& e) { FormattingCommands::setTextColor(e, color); });
            });
    }
    m_highlights->clear();
    for (const auto& entry : FormattingCommands::kHighlights) {
        // "None" holds no colour: its icon takes the secondary tint, and the empty optional handed
        // to `setHighlight` removes the highlight.
        const std::optional<NamedColor> color = entry.color;
        const QColor tint = color ? NoteColors::resolve(TextColor::named(*color), appearance)
                                  : ViewColors::resolve(this, Palette::secondary());
        m_highlights->addAction(
            Symbols::icon("highlighter", iconSize, tint), ViewText::localized(QString::fromUtf8(entry.name)),
            [this, color] {
                run([color](RichTextEditor& e) { FormattingCommands::setHighlight(e, color); });
            });
    }
    m_sizes->clear();
    for (const auto& size : FormattingCommands::kTextSizes) {
        // "Title", for example, captures 20 points and weight 600, copied so that the action does
        // not refer to the loop variable.
        const double points = size.points;
        const int weight = size.weight;
        m_sizes->addAction(ViewText::localized(QString::fromUtf8(size.name)), [this, points, weight] {
            run([points, weight](RichTextEditor& e) { FormattingCommands::setSize(e, points, weight); });
        });
    }
}

void FormattingBar::retranslate() {
    setAccessibleName(ViewText::localized(QStringLiteral("Formatting")));
    // `m_buttons` holds the original texts, not translated ones, so this can be repeated for any
    // number of language changes.
    for (const Labelled& entry : m_buttons)
        entry.button->set(entry.symbol, QString::fromUtf8(entry.label), false);
    rebuildMenus();
}

} // namespace quillbrook
