#include "gui/pages/notes/NotesView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/DropLimit.h"
#include "gui/design/Footnote.h"
#include "gui/design/IconTile.h"
#include "gui/design/MarkLimitValidator.h"
#include "gui/design/Notice.h"
#include "gui/design/SettingsGroup.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/InView.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/PanelShortcut.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/github/ConnectFormControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/shell/IconButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

namespace quillbrook {
namespace notes_view_detail {

// The list's width, and how far it gives way to the note's pane (its formatting bar and the
// header's controls) where the page is narrow.
constexpr int kList = 214;
constexpr int kNarrowestList = 148;

QColor tintOf(const NotesPresenter::Tile& tile) {
    return QColor::fromRgbF(static_cast<float>(tile.red), static_cast<float>(tile.green),
                            static_cast<float>(tile.blue));
}

SettingsScreenPresenter::Confirmation deletion() {
    return {TextKey("Delete this note?"),
            TextKey("This removes the note from this project. This cannot be undone."),
            TextKey("Delete note"), TextKey("Cancel")};
}

} // namespace notes_view_detail

NotesView::NotesView(Intents intents, QWidget* parent) : QWidget(parent), m_intents(std::move(intents)) {
    // The page takes the height the frame shows: the list scrolls within its well and the editor
    // takes what its group leaves, under the warning over the pane.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);

    auto* well = new ListWell(this);
    well->setWidths(notes_view_detail::kNarrowestList, notes_view_detail::kList);
    auto* wellLayout = new QVBoxLayout(well);
    wellLayout->setContentsMargins(8, 8, 8, 8);
    wellLayout->setSpacing(6);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    m_search = new QLineEdit(well);
    m_search->setFont(ViewFonts::system(11));
    m_search->setClearButtonEnabled(false);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_intents.editQuery)
            m_intents.editQuery(text.toStdString());
    });
    // The field holds at most its length in units: a drop past it is refused whole, so a move
    // from another application keeps its text there rather than land in part.
    new DropLimit(m_search,
                  [this](const QMimeData& source) {
                      return m_search->text().size() + source.text().size() > m_search->maxLength();
                  },
                  {});
    searchRow->addWidget(m_search, 1);
    m_newNote = new IconButton(well);
    connect(m_newNote, &IconButton::clicked, this, [this] { newNote(); });
    searchRow->addWidget(m_newNote);
    wellLayout->addLayout(searchRow);
    // Ctrl+N makes a note wherever the keyboard is in the panel while the page shows: on the tab
    // strip or the sidebar too, and before a control that would take the key as typing (the
    // language picker's type-ahead).
    PanelShortcut::add(QKeySequence(Qt::CTRL | Qt::Key_N), this, Qt::WindowShortcut, [this] { newNote(); });

    QWidget* list = nullptr;
    QScrollArea* scroll = ListWell::scrollingColumn(well, list);
    m_entries = new QVBoxLayout(list);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(2);
    m_scratchpadEntry =
        new ListEntry("pin.fill", notes_view_detail::tintOf(NotesPresenter::scratchpadTile()), true, list);
    connect(m_scratchpadEntry, &ListEntry::clicked, this, [this] { chooseEntry(std::nullopt); });
    m_entries->addWidget(m_scratchpadEntry);
    m_countHeader =
        new ThemedLabel(QString(), ViewFonts::system(11, QFont::Medium), Palette::secondary(), 1.0, list);
    m_countHeader->setContentsMargins(6, 8, 0, 2);
    m_entries->addWidget(m_countHeader);
    m_noMatches = new ThemedLabel(QString(), ViewFonts::system(11), Palette::secondary(), 1.0, list);
    m_noMatches->setWordWrap(true);
    m_noMatches->setContentsMargins(6, 8, 6, 0);
    m_entries->addWidget(m_noMatches);
    m_entries->addStretch(1);
    wellLayout->addWidget(scroll, 1);
    page->addWidget(well);

    auto* detail = new QWidget(this);
    m_detail = new QVBoxLayout(detail);
    m_detail->setContentsMargins(0, 0, 0, 0);
    m_detail->setSpacing(8);
    m_warning = new Notice(QString(), Tone::warning, detail);
    m_warning->label()->setTextFormat(Qt::PlainText);
    m_warning->hide();
    m_detail->addWidget(m_warning);
    page->addWidget(detail, 1);
}

QSize NotesView::sizeHint() const {
    // No taller than it must be: the frame gives it the height it shows.
    return {QWidget::sizeHint().width(), minimumSizeHint().height()};
}

int NotesView::heightForWidth(int width) const {
    // Its least height at that width, wrapped texts included: the frame gives it the rest.
    return layout()->totalMinimumHeightForWidth(width);
}

Notice* NotesView::warning() const {
    return m_warning->isHidden() ? nullptr : m_warning;
}

ListEntry* NotesView::noteEntry(const Uuid& id) const {
    const auto found = m_noteEntries.find(id);
    return found == m_noteEntries.end() ? nullptr : found->second;
}

std::vector<ListEntry*> NotesView::noteEntriesInOrder() const {
    std::vector<ListEntry*> out;
    for (int i = 0; i < m_entries->count(); ++i) {
        auto* entry = qobject_cast<ListEntry*>(m_entries->itemAt(i)->widget());
        if (entry && entry != m_scratchpadEntry && !entry->isHidden())
            out.push_back(entry);
    }
    return out;
}

void NotesView::renderList(const NotesPresenter::ListView& list) {
    m_scratchpadEntry->setTexts(ViewText::of(list.scratchpad.title), ViewText::of(list.scratchpad.detail));
    m_scratchpadEntry->setSelected(list.scratchpad.selected);
    m_countHeader->setVisible(list.countHeader.has_value());
    if (list.countHeader)
        m_countHeader->setText(ViewText::of(*list.countHeader));
    // Entries are kept by the note's identity: a new note adds one, a removed note drops its own,
    // and the rest move into the list's order.
    std::map<Uuid, ListEntry*> kept;
    int index = m_entries->indexOf(m_countHeader) + 1;
    for (const NotesPresenter::Row& row : list.rows) {
        ListEntry* entry = noteEntry(*row.id);
        if (!entry) {
            entry = new ListEntry(row.tile.symbol, notes_view_detail::tintOf(row.tile), true,
                                  m_entries->parentWidget());
            const Uuid id = *row.id;
            connect(entry, &ListEntry::clicked, this, [this, id] { chooseEntry(id); });
        } else {
            entry->setTile(row.tile.symbol, notes_view_detail::tintOf(row.tile));
        }
        entry->setTexts(ViewText::of(row.title), ViewText::of(row.detail));
        entry->setSelected(row.selected);
        if (m_entries->indexOf(entry) != index) {
            m_entries->removeWidget(entry);
            m_entries->insertWidget(index, entry);
        }
        entry->show();
        ++index;
        kept.emplace(*row.id, entry);
        m_noteEntries.erase(*row.id);
    }
    for (auto& [id, entry] : m_noteEntries)
        delete entry;
    m_noteEntries = std::move(kept);
    m_noMatches->setText(ViewText::localized(QStringLiteral("No notes match this search.")));
    // The search's typing keeps the keyboard in the field: an emptied list is heard as it empties.
    if (list.noMatches && m_noMatches->isHidden())
        ActionOutcome::tell(this, m_noMatches->text());
    m_noMatches->setVisible(list.noMatches);
}

void NotesView::buildNotePane() {
    auto* group = new SettingsGroup(QStringLiteral("Note"), "note.text", std::nullopt, nullptr, this);
    // The tile and the title, then the language, Copy and Delete; the compact pane puts the
    // controls on a second row, so the title keeps its room.
    auto* header = new QWidget(group);
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(0, 6, 0, 6);
    rows->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    rows->addLayout(row);
    QHBoxLayout* controls = row;
    if (Metrics::isCompact()) {
        controls = new QHBoxLayout;
        controls->setSpacing(10);
        rows->addLayout(controls);
    }
    m_tile = new IconTile("note.text", QColor(), header);
    row->addWidget(m_tile);
    m_title = new QLineEdit(header);
    m_title->setFont(ViewFonts::system(13, QFont::DemiBold));
    m_title->setFrame(false);
    m_title->setTextMargins(8, 5, 8, 5);
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_rendering && m_intents.editTitle)
            m_intents.editTitle(text.toStdString());
    });
    // A key, a paste or an input method's text that would take the title past its characters is
    // refused by the field itself, as the model would refuse the title it made: the field takes
    // the edit back without setting its text anew, so its undo history stays.
    m_titleLimit = new MarkLimitValidator(m_title);
    m_title->setValidator(m_titleLimit);
    const auto refuseTitle = [this] {
        if (m_intents.refused)
            m_intents.refused(m_titleRefusal);
    };
    connect(m_title, &QLineEdit::inputRejected, this, refuseTitle);
    // A drop that would take it past them is refused before it lands.
    new DropLimit(
        m_title,
        [this](const QMimeData& source) { return m_titleLimit->exceeds(m_title->text() + source.text()); },
        refuseTitle);
    // Return in the title moves on to the note's text, where what is typed next belongs.
    connect(m_title, &QLineEdit::returnPressed, this, [this] {
        if (m_frame != nullptr)
            KeyboardHandOff::give(&m_frame->editor(), KeyboardHandOff::Brought::byKey);
    });
    row->addWidget(m_title, 1);
    m_language = new QComboBox(header);
    m_language->setFixedWidth(112);
    // A screen reader names a combo box by the language it shows; the hidden label that names it
    // as its buddy says what it chooses.
    m_languageLabel = new QLabel(header);
    m_languageLabel->setBuddy(m_language);
    m_languageLabel->hide();
    // Each item holds the language as stored; the kind "Text" is shown in the panel's language.
    for (const std::string_view name : CodeSnippet::languages) {
        const QString stored = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        m_language->addItem(name == NotesPresenter::kPlainText ? ViewText::localized(QStringLiteral("Text"))
                                                               : stored,
                            stored);
    }
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        if (!m_rendering && m_intents.chooseLanguage)
            m_intents.chooseLanguage(m_language->itemData(index).toString().toStdString());
    });
    controls->addWidget(m_language);
    m_copy = ConnectFormControls::button("");
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (m_intents.copy)
            m_intents.copy();
    });
    controls->addWidget(m_copy);
    if (controls != row)
        controls->addStretch(1);
    m_delete = new IconButton(header);
    connect(m_delete, &IconButton::clicked, this, [this] {
        if (m_intents.askDelete)
            m_intents.askDelete();
    });
    controls->addWidget(m_delete);
    group->addRow(header);
    m_frame = new NoteEditorFrame(m_host, QStringLiteral("Note content"), group);
    group->addWidget(m_frame, 1);
    m_footnote = new Footnote(QString(), group);
    group->addWidget(m_footnote);
    m_pane = group;
}

void NotesView::buildScratchpadPane() {
    auto* group = new SettingsGroup(QStringLiteral("Scratchpad"), "pin.fill", std::nullopt, nullptr, this);
    auto* buttons = new QWidget(group);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    m_copy = ConnectFormControls::button("");
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (m_intents.copy)
            m_intents.copy();
    });
    buttonRow->addWidget(m_copy);
    m_saveAsNote = ConnectFormControls::button("");
    connect(m_saveAsNote, &QPushButton::clicked, this, [this] {
        if (m_intents.saveAsNote)
            m_intents.saveAsNote();
    });
    buttonRow->addWidget(m_saveAsNote);
    buttonRow->addStretch(1);
    SettingsRow::Options options;
    // The compact pane is too narrow for the buttons beside the texts: they go under them.
    options.stacked = Metrics::isCompact();
    options.detail = QStringLiteral("One always-there note for this project");
    options.tile = SettingsRow::Tile{"pin.fill", notes_view_detail::tintOf(NotesPresenter::scratchpadTile())};
    group->addRow(new SettingsRow(QStringLiteral("Scratchpad"), options, buttons, group));
    m_frame = new NoteEditorFrame(m_host, QStringLiteral("Scratchpad"), group);
    group->addWidget(m_frame, 1);
    m_footnote = new Footnote(QString(), group);
    group->addWidget(m_footnote);
    m_pane = group;
}

void NotesView::showPane(const Detail& detail) {
    const bool isNote = detail.note.has_value();
    // A saved note gets a fresh editor whenever another note is shown; the scratchpad keeps its
    // editor while it stays shown.
    const bool rebuild = !m_pane || isNote != m_paneIsNote || (isNote && detail.note != m_shownNote);
    if (rebuild) {
        // The keyboard stays in the pane: on the same control when another note takes its place,
        // on the first one when the scratchpad and a note change places.
        const FocusMemory focus = FocusMemory::of(m_pane);
        const bool sameKind = m_pane != nullptr && isNote == m_paneIsNote;
        delete m_pane;
        m_pane = nullptr;
        m_title = nullptr;
        m_titleLimit = nullptr;
        m_language = nullptr;
        m_languageLabel = nullptr;
        m_saveAsNote = nullptr;
        m_delete = nullptr;
        m_tile = nullptr;
        if (isNote)
            buildNotePane();
        else
            buildScratchpadPane();
        // Under the warning: a refusal shows above the pane, beside the title that raised it and
        // over the editor, so at the compact size it is in view with the field being typed in.
        m_detail->addWidget(m_pane, 1);
        // Made after the panel's tab strip, the pane would come after it for Tab: it follows the
        // list beside it, where it is drawn.
        // Its stops move, and so does the formatting bar, which hands a click's focus to the
        // editor: left after the strip, it would take a Tab from the strip back to the editor.
        // The bar follows its own buttons, so a Tab going on reaches the bar's stop before the
        // editor, as Shift+Tab does coming back. Nothing that takes no focus moves: ordering it
        // would need a focus policy, which a widget handing its focus on hands on to the editor too.
        const std::vector<ListEntry*> entries = noteEntriesInOrder();
        QWidget* previous = entries.empty() ? static_cast<QWidget*>(m_scratchpadEntry) : entries.back();
        std::vector<QWidget*> stops;
        for (QWidget* at = m_pane->nextInFocusChain(); at != m_pane; at = at->nextInFocusChain())
            if (m_pane->isAncestorOf(at) &&
                (at->focusProxy() == nullptr ? (at->focusPolicy() & Qt::TabFocus) != 0
                                             : at->focusPolicy() != Qt::NoFocus))
                stops.push_back(at);
        for (std::size_t at = 0; at < stops.size(); ++at) {
            QWidget* handing = stops[at];
            if (handing->focusProxy() == nullptr)
                continue;
            std::size_t last = at;
            for (std::size_t inside = at + 1; inside < stops.size(); ++inside)
                if (handing->isAncestorOf(stops[inside]))
                    last = inside;
            if (last == at)
                continue;
            stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(at));
            stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(last), handing);
            --at;
        }
        for (QWidget* stop : stops) {
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
        // Shown at once, not on the next pass of the event loop, so it can take the keyboard.
        m_pane->show();
        ReadingOrder::settle(m_pane);
        m_paneIsNote = isNote;
        m_shownNote = detail.note;
        if (isNote && m_focusTitle) {
            // A new note: what is typed next is its title.
            KeyboardHandOff::give(m_title, KeyboardHandOff::Brought::byPointer);
        } else if (m_entering) {
            // Given below, into what was clicked.
        } else if (sameKind) {
            KeyboardHandOff::backTo(focus, m_pane);
        } else {
            KeyboardHandOff::into(focus, m_pane);
        }
        m_focusTitle = false;
        RichTextEditor& editor = m_frame->editor();
        editor.onWrite = [this](const std::string& plain, const std::optional<std::string>& formatting) {
            if (m_intents.writeContent)
                m_intents.writeContent(m_shownNote, plain, formatting);
        };
        editor.onRefused = [this](const TextKey& message) {
            if (m_intents.refused)
                m_intents.refused(message);
        };
    }
    m_host.textView = &m_frame->editor();
    // The entry clicked shows: what is typed next goes into it, the note's title or the scratchpad's
    // text, also where it showed already.
    bool caretToEnd = false;
    if (m_entering && *m_entering == detail.note) {
        KeyboardHandOff::give(isNote ? static_cast<QWidget*>(m_title) : &m_frame->editor(),
                              KeyboardHandOff::Brought::byPointer);
        // What is typed in the scratchpad goes on from where its text ends.
        caretToEnd = !isNote;
    }
    m_entering.reset();
    if (detail.limitBytes > 0)
        m_frame->editor().setLimit(detail.limitBytes, detail.limitMessage);
    if (detail.formattingLimitBytes > 0)
        m_frame->editor().setFormattingLimit(detail.formattingLimitBytes, detail.formattingLimitMessage);
    if (m_titleLimit != nullptr)
        m_titleLimit->setMostCharacters(detail.titleCharacters);
    m_titleRefusal = detail.limitMessage;
    if (isNote) {
        const NotesPresenter::EditorView& editor = detail.editor;
        m_tile->setSymbol(editor.tile.symbol, 11, false);
        m_tile->setFill(
            ColorPair{notes_view_detail::tintOf(editor.tile), notes_view_detail::tintOf(editor.tile)});
        const QString title = QString::fromStdString(editor.title);
        if (m_title->text() != title)
            m_title->setText(title);
        m_title->setPlaceholderText(ViewText::localized(QStringLiteral("Title")));
        AccessibleName::set(m_title, ViewText::localized(QStringLiteral("Note title")));
        m_language->setCurrentIndex(m_language->findData(QString::fromStdString(editor.language)));
        AccessibleName::set(m_language, ViewText::localized(QStringLiteral("Note language")));
        const QString languageLabel = ViewText::localized(QStringLiteral("Language"));
        if (m_languageLabel->text() != languageLabel)
            m_languageLabel->setText(languageLabel);
        m_copy->setText(ViewText::of(editor.copyTitle));
        m_copy->setEnabled(editor.copyEnabled);
        m_delete->set("trash", QStringLiteral("Delete note"), false);
        m_footnote->setText(ViewText::of(editor.footnote));
        m_frame->editor().setMonospaced(editor.monospaced);
    } else {
        const NotesPresenter::ScratchpadView& pad = detail.scratchpad;
        m_copy->setText(ViewText::of(pad.copyTitle));
        m_copy->setEnabled(pad.copyEnabled);
        m_saveAsNote->setText(ViewText::localized(QStringLiteral("Save as note")));
        m_saveAsNote->setEnabled(pad.saveEnabled);
        m_saveAsNote->setToolTip(ViewText::plainToolTip(
            ViewText::localized(QStringLiteral("Keeps a copy in the list. The scratchpad stays as it is."))));
        m_footnote->setText(ViewText::of(pad.footnote));
        m_frame->editor().setMonospaced(false);
    }
    m_frame->editor().apply(detail.plain, detail.formatting);
    if (caretToEnd)
        m_frame->editor().moveCursor(QTextCursor::End);
}

void NotesView::renderWarning(const std::optional<ShownText>& warning) {
    const QString text = warning ? ViewText::of(*warning) : QString();
    const bool news = warning && (m_warning->isHidden() || m_warning->label()->text() != text);
    m_warning->setVisible(warning.has_value());
    if (m_warning->label()->text() != text)
        m_warning->label()->setText(text);
    // A refusal is shown where the user looks after the edit it refused, and heard.
    if (news) {
        InView::reveal(m_warning);
        ActionOutcome::tell(this, text);
    }
}

void NotesView::render(const NotesPresenter::ListView& list, const std::string& query, const Detail& detail,
                       const std::optional<ShownText>& warning) {
    m_rendering = true;
    const QString shownQuery = QString::fromStdString(query);
    if (m_search->text() != shownQuery)
        m_search->setText(shownQuery);
    m_search->setPlaceholderText(ViewText::localized(QStringLiteral("Search notes")));
    AccessibleName::set(m_search, ViewText::localized(QStringLiteral("Search notes")));
    AccessibleName::setDescription(m_search,
                                   ViewText::localized(QStringLiteral("Finds notes by title or text")));
    m_newNote->set("plus", QStringLiteral("New note \u00B7 Ctrl+N"), true);
    AccessibleName::set(m_newNote, ViewText::localized(QStringLiteral("New note")));
    renderList(list);
    showPane(detail);
    renderWarning(warning);
    m_rendering = false;
}

void NotesView::showDeleteConfirmation(bool shown) {
    if (!shown) {
        if (m_sheet != nullptr)
            m_sheet->dismiss();
        return;
    }
    if (m_sheet == nullptr) {
        m_sheet = new ConfirmationSheet(this);
        m_sheet->onConfirm = [this] {
            if (m_intents.deleteNote)
                m_intents.deleteNote();
        };
        m_sheet->onCancel = [this] {
            if (m_intents.cancelDelete)
                m_intents.cancelDelete();
        };
        // Delete… goes with its note: the keyboard goes to the list's entry of what shows now.
        m_sheet->successor = [this]() -> QWidget* {
            if (m_scratchpadEntry->isSelected())
                return m_scratchpadEntry;
            for (const auto& [id, entry] : m_noteEntries)
                if (entry->isSelected())
                    return entry;
            return nullptr;
        };
    }
    m_sheet->present(notes_view_detail::deletion());
    m_sheet->setGeometry(rect());
    m_sheet->show();
    m_sheet->raise();
    // Return on the focused button keeps the note; only a deliberate choice deletes it.
    m_sheet->takeKeyboard();
}

ConfirmationSheet* NotesView::deleteConfirmation() const {
    return m_sheet != nullptr && !m_sheet->isHidden() ? m_sheet : nullptr;
}

void NotesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_sheet != nullptr)
        m_sheet->setGeometry(rect());
}

void NotesView::chooseEntry(const std::optional<Uuid>& note) {
    // A click on an entry is a choice to work in it: the keyboard goes into it once its pane shows
    // (the page shows the choice on its next pass). Space or Return on an entry leaves the keyboard
    // on the list, where the arrows go on to the next entry.
    if (KeyboardHandOff::lastPress() == KeyboardHandOff::Brought::byPointer)
        m_entering = note;
    else
        m_entering.reset();
    if (note) {
        if (m_intents.selectNote)
            m_intents.selectNote(*note);
    } else if (m_intents.selectScratchpad) {
        m_intents.selectScratchpad();
    }
}

void NotesView::newNote() {
    // The page shows the new note before the intent returns; a note that could not be made
    // leaves the keyboard where it was.
    m_focusTitle = true;
    if (m_intents.newNote)
        m_intents.newNote();
    m_focusTitle = false;
}

} // namespace quillbrook
