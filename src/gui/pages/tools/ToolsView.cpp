#include "gui/pages/tools/ToolsView.h"

#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/Eyebrow.h"
#include "gui/design/NavigationList.h"
#include "gui/design/Notice.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SymbolView.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/WrapLayout.h"
#include "gui/design/keyboard/InView.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/tools/ToolInput.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace quillbrook {
namespace tools_view_detail {

// The list of tools: its usual and narrowest widths, and the padding inside its well.
constexpr int kList = 176;
constexpr int kNarrowestList = 140;
constexpr int kWellPadding = 8;

// The rows of the tool's buttons, one after the other while the width holds them, else one under
// the other. It asks for no more than its widest row, so where the page is narrow the rows wrap
// before the list of tools beside the card gives up width (and cuts the tools' names).
class ButtonRows : public QWidget {
public:
    explicit ButtonRows(QWidget* parent) : QWidget(parent) {
        auto* rows = new WrapLayout(8, this);
        rows->setContentsMargins(0, 6, 0, 6);
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
};

// A framed box with a small heading: the input and the result.
class ToolPane : public QWidget {
public:
    ToolPane(const QString& label, std::string icon, QWidget* content, QWidget* parent)
        : QWidget(parent), m_content(content) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 6);
        column->setSpacing(5);
        column->addWidget(new Eyebrow(label, std::move(icon), this));
        column->addWidget(content, 1);
        // The box draws the keyboard's ring while its editor holds it.
        content->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_content && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        painter.fillPath(shape, ViewColors::resolve(this, Palette::field(), 0.6));
        painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
        painter.drawPath(shape);
        // As a field's well does, so the editor with the keyboard shows more than its caret.
        KeyboardFocus::paintAroundEditor(painter, this, m_content, 9);
    }

private:
    QWidget* m_content;
};

// The least height of an editor: about three lines, so the group keeps its buttons, both panes and
// the error in the page at the compact size.
constexpr int kEditorMinimum = 56;

template <class Editor> Editor* monospacedEditor(QWidget* parent) {
    auto* editor = new Editor(parent);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setFont(ViewFonts::monospaced(12));
    editor->viewport()->setAutoFillBackground(false);
    editor->setAutoFillBackground(false);
    // A few lines at least; the panes take the height the group leaves.
    editor->setMinimumHeight(kEditorMinimum);
    // A tool's text has no use for a typed tab: Tab moves on, as in a form.
    editor->setTabChangesFocus(true);
    return editor;
}

// The editor's colours in the widget's appearance, on the pane's own background.
void applyEditorColors(QPlainTextEdit* editor) {
    ViewColors::applyFieldColors(editor);
}

QColor tintOf(const ToolsPresenter::ToolRow& row) {
    return QColor::fromRgbF(static_cast<float>(row.red), static_cast<float>(row.green),
                            static_cast<float>(row.blue));
}

} // namespace tools_view_detail

ToolsView::ToolsView(Intents intents, QWidget* parent) : QWidget(parent), m_intents(std::move(intents)) {
    using namespace tools_view_detail;
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);

    // The page takes the height the frame shows: the list scrolls within its well and the panes
    // take what the group leaves, so the buttons, both panes and the error stay in view.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* well = new ListWell(this);
    m_well = well;
    well->setWidths(kNarrowestList, kList);
    auto* wellFrame = new QVBoxLayout(well);
    wellFrame->setContentsMargins(0, 0, 0, 0);
    QWidget* list = nullptr;
    QScrollArea* scroll = ListWell::scrollingColumn(well, list);
    auto* wellLayout = new QVBoxLayout(list);
    wellLayout->setContentsMargins(kWellPadding, kWellPadding, kWellPadding, kWellPadding);
    wellLayout->setSpacing(2);
    const ToolsPresenter::View initial = ToolsPresenter::present({});
    for (const auto& row : initial.tools) {
        auto* entry = new ListEntry(row.icon, tintOf(row), false, list);
        const DeveloperTool tool = row.tool;
        connect(entry, &ListEntry::clicked, this, [this, tool] {
            if (m_intents.selectTool)
                m_intents.selectTool(tool);
        });
        wellLayout->addWidget(entry);
        m_entries.push_back(entry);
    }
    wellLayout->addStretch(1);
    // One Tab stop, the chosen tool, like every list that picks what shows beside it.
    m_list = new NavigationList(list, QStringLiteral("Tools"));
    m_list->setEntries(std::vector<QAbstractButton*>(m_entries.begin(), m_entries.end()));
    wellFrame->addWidget(scroll);
    page->addWidget(well);

    m_group =
        new SettingsGroup(QString(), std::string(icon(DeveloperTool::json)), std::nullopt, nullptr, this);
    // The input's buttons and the result's, side by side where the card is wide enough, else the
    // result's on a row of their own, so no title is cut.
    auto* buttons = new ButtonRows(m_group);
    const auto buttonRow = [&] {
        auto* row = new QWidget(buttons);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        buttons->layout()->addWidget(row);
        return layout;
    };
    const auto makeButton = [&](QHBoxLayout* row, std::function<void()> Intents::*intent) {
        QPushButton* button = ConnectFormControls::button("");
        connect(button, &QPushButton::clicked, this, [this, intent] {
            if (m_intents.*intent)
                (m_intents.*intent)();
        });
        row->addWidget(button);
        return button;
    };
    QHBoxLayout* inputButtons = buttonRow();
    m_paste = makeButton(inputButtons, &Intents::paste);
    m_clear = makeButton(inputButtons, &Intents::clear);
    m_swap = makeButton(inputButtons, &Intents::swap);
    m_generate = makeButton(inputButtons, &Intents::generate);
    m_generate->setDefault(true);
    QHBoxLayout* resultButtons = buttonRow();
    m_copy = makeButton(resultButtons, &Intents::copy);
    m_save = makeButton(resultButtons, &Intents::save);
    m_group->addWidget(buttons);

    auto* panes = new QWidget(m_group);
    auto* paneRow = new QHBoxLayout(panes);
    paneRow->setContentsMargins(0, 0, 0, 6);
    paneRow->setSpacing(10);
    m_input = monospacedEditor<ToolInput>(panes);
    m_input->setLimit(kDeveloperToolInputLimit);
    m_input->onRefused = [this] {
        if (m_intents.refused)
            m_intents.refused();
    };
    connect(m_input, &QPlainTextEdit::textChanged, this, [this] {
        if (m_rendering)
            return;
        // The characters as they came in, where toPlainText would make a no-break space or a line
        // separator a space or a line feed.
        m_shownInput = m_input->exactText();
        if (m_intents.editInput)
            m_intents.editInput(m_shownInput);
    });
    m_inputPane = new ToolPane(QStringLiteral("Input"), "text.alignleft", m_input, panes);
    m_result = monospacedEditor<ToolInput>(panes);
    m_result->setReadOnly(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    paneRow->addWidget(m_inputPane, 1);
    paneRow->addWidget(new ToolPane(QStringLiteral("Result"), "chevron.right", m_result, panes), 1);
    m_group->addWidget(panes, 1);
    // The run's error and the refused save's reason, shown while there is one.
    m_notice = new Notice(QString(), Tone::warning, m_group);
    m_saveNotice = new Notice(QString(), Tone::warning, m_group);
    for (Notice* notice : {m_notice, m_saveNotice}) {
        notice->label()->setTextFormat(Qt::PlainText);
        notice->hide();
        m_group->addWidget(notice);
    }
    page->addWidget(m_group, 1);
}

QSize ToolsView::sizeHint() const {
    // No taller than it must be: the frame gives it the height it shows.
    return {QWidget::sizeHint().width(), minimumSizeHint().height()};
}

bool ToolsView::hasHeightForWidth() const {
    return false;
}

Notice* ToolsView::notice() const {
    return m_notice->isHidden() ? nullptr : m_notice;
}

Notice* ToolsView::saveNotice() const {
    return m_saveNotice->isHidden() ? nullptr : m_saveNotice;
}

ListEntry* ToolsView::toolEntry(DeveloperTool tool) const {
    return m_entries[static_cast<std::size_t>(tool)];
}

QPushButton* ToolsView::button(const char* key) const {
    const std::string wanted = key;
    for (QPushButton* button : {m_paste, m_clear, m_swap, m_generate, m_copy, m_save}) {
        if (button->property("textKey").toString().toStdString() == wanted)
            return button;
    }
    return nullptr;
}

void ToolsView::setButton(QPushButton* button, const ToolsPresenter::Button& state, QWidget* holder) {
    button->setVisible(state.shown);
    KeyboardHandOff::setEnabled(button, state.enabled, holder);
    const QString key = QString::fromStdString(state.title.key);
    if (button->property("textKey").toString() != key) {
        button->setProperty("textKey", key);
        button->setText(ViewText::of(state.title));
    }
}

void ToolsView::setNotice(Notice* notice, const std::optional<ShownText>& text) {
    const QString shown = text ? ViewText::of(*text) : QString();
    // What the message says, whatever place it names: typing on in a broken JSON text moves its
    // column, which is no news.
    const QString kind = !text             ? QString()
                         : text->textKey() ? QString::fromStdString(text->textKey()->key)
                                           : shown;
    const bool news = text && (notice->isHidden() || notice->property("kind").toString() != kind);
    notice->setProperty("kind", kind);
    notice->setVisible(text.has_value());
    if (notice->label()->text() != shown)
        notice->label()->setText(shown);
    if (!news)
        return;
    // A new message is said and kept in view, where the user looks after acting.
    ActionOutcome::tell(this, shown);
    InView::reveal(notice);
}

void ToolsView::render(const ToolsPresenter::View& view) {
    m_rendering = true;
    const ListEntry* chosen = nullptr;
    for (const auto& row : view.tools) {
        ListEntry* entry = toolEntry(row.tool);
        entry->setTexts(ViewText::of(row.title));
        entry->setSelected(row.selected);
        if (row.selected)
            chosen = entry;
    }
    m_list->setChosen(chosen);
    // Wide enough for the longest name (longer in Spanish, wider at the large size).
    int widest = 0;
    for (const ListEntry* entry : m_entries)
        widest = std::max(widest, entry->wholeWidth() + 2 * tools_view_detail::kWellPadding);
    if (const int preferred = std::max(tools_view_detail::kList, widest); m_well->maximumWidth() != preferred)
        m_well->setWidths(tools_view_detail::kNarrowestList, preferred);
    m_group->eyebrow()->title()->setText(ViewText::of(view.groupTitle));
    m_group->eyebrow()->icon()->setName(view.groupIcon);
    setButton(m_paste, view.paste);
    // Done with the input (cleared, or swapped for a result the tool refuses), the two give the
    // keyboard to the input, where the next text goes, never down the Tab chain to the result.
    setButton(m_clear, view.clear, m_input);
    setButton(m_swap, view.swap, m_input);
    setButton(m_generate, view.generate);
    setButton(m_copy, view.copy);
    // Saved, the button is disabled, and the keyboard goes to the input too, where the next text
    // goes: the result is read-only.
    setButton(m_save, view.save, m_input);
    m_swap->setToolTip(
        ViewText::plainToolTip(ViewText::localized(QStringLiteral("Use the result as the new input"))));
    m_save->setToolTip({});
    m_inputPane->setVisible(view.showsInput);
    tools_view_detail::applyEditorColors(m_input);
    tools_view_detail::applyEditorColors(m_result);
    AccessibleName::set(m_input, ViewText::localized(QStringLiteral("Tool input")));
    AccessibleName::set(m_result, ViewText::localized(QStringLiteral("Result")));
    m_input->setPlaceholderText(QString::fromStdString(view.placeholder));
    // Only a change from outside (paste, clear, swap) replaces the editor's text, so typing keeps
    // its caret and undo; the change replacing text already there is one edit undo takes back.
    if (view.input != m_shownInput) {
        m_shownInput = view.input;
        m_input->setExactText(view.input, !m_input->document()->isEmpty());
        // Typing goes on after the text that came in, as after a paste.
        m_input->moveCursor(QTextCursor::End);
    }
    if (view.result != m_shownResult) {
        m_shownResult = view.result;
        // Every character as it stands, carriage returns included, on screen and in a copy.
        m_result->setExactText(view.result);
    }
    setNotice(m_notice, view.notice);
    setNotice(m_saveNotice, view.saveNotice);
    // The error belongs to the input it is about; the result says it has none.
    const QString error = m_notice->isHidden() ? QString() : m_notice->label()->text();
    AccessibleName::setDescription(m_input, error);
    AccessibleName::setDescription(m_result, error);
    m_rendering = false;
}

} // namespace quillbrook
