#include "gui/pages/notes/NotesPage.h"

#include "gui/design/ActionOutcome.h"
#include "gui/design/PageFrame.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardHandOff.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/notes/NotesPresenter.h"
#include "gui/pages/notes/NotesView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

#include <memory>

namespace quillbrook {

NotesPage::NotesPage(PageSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources), m_view(nullptr),
      m_burst(new ChangeBurst([this] { recompute(); }, this)), m_project(sources.projects.selectedID()) {
    NotesView::Intents intents;
    intents.selectScratchpad = [this] { select(std::nullopt); };
    intents.selectNote = [this](const Uuid& id) { select(id); };
    intents.newNote = [this] {
        const std::optional<Uuid> added = m_sources.notes.addSnippet("");
        // A refused note changes nothing but the message the page shows.
        if (!added) {
            m_burst->schedule();
            return;
        }
        select(added);
        m_query.clear();
        recompute();
    };
    intents.editQuery = [this](const std::string& text) {
        m_query = text;
        m_burst->schedule();
    };
    intents.editTitle = [this](const std::string& title) {
        // A title the field took ends what it refused before, as a write of the text does.
        m_editorRefusal.reset();
        editSelected([&title](CodeSnippet& note) { note.title = title; });
    };
    intents.chooseLanguage = [this](const std::string& language) {
        editSelected([&language](CodeSnippet& note) { note.language = language; });
    };
    intents.copy = [this] {
        const auto notes = m_sources.notes.snippets();
        const CodeSnippet* note = NotesPresenter::selected(notes, m_selection);
        const std::string& text = note ? note->body : m_sources.notes.note();
        if (text.empty())
            return;
        // The plain characters only: the formatting stays behind.
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        m_copied = true;
        m_burst->schedule();
    };
    intents.askDelete = [this] {
        if (m_selection)
            confirmDeletion(m_selection);
    };
    intents.deleteNote = [this] {
        // Only the note the confirmation was asked for, and only while it is still there.
        const std::optional<Uuid> note = m_pendingDelete;
        // The note goes first, with its pane and its Delete…; the confirmation closing then hands
        // the keyboard to the list's entry of what shows in its place: heard once, where it lands.
        auto hold = std::make_shared<FocusEventHold>();
        const auto notes = m_sources.notes.snippets();
        const bool deleted = note && NotesPresenter::selected(notes, note);
        // Answered: the page made again for the deletion leaves the sheet to be closed below.
        m_pendingDelete.reset();
        if (deleted) {
            m_sources.notes.removeSnippet(*note);
            if (m_selection == note)
                select(std::nullopt);
            m_burst->flush();
        }
        m_view->showDeleteConfirmation(false);
        if (note)
            m_sources.navigation.setDialogOpen(false);
        FocusEventHold::endAfterQueued(std::move(hold));
        // Said after the keyboard's place.
        if (deleted)
            ActionOutcome::tell(m_view, ViewText::localized(QStringLiteral("Note deleted")));
    };
    intents.cancelDelete = [this] { confirmDeletion(std::nullopt); };
    intents.saveAsNote = [this] {
        if (const auto id = m_sources.notes.addSnippet(m_sources.notes.note()))
            select(id);
        else
            m_burst->schedule();
    };
    intents.writeContent = [this](const std::optional<Uuid>& pane, const std::string& plain,
                                  const std::optional<std::string>& formatting) {
        write(pane, plain, formatting);
    };
    intents.refused = [this](const TextKey& message) {
        m_editorRefusal = message;
        m_burst->schedule();
    };
    m_view = new NotesView(std::move(intents), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_burst->follow(&m_sources.notes, &NotesFacet::changed);
    m_burst->follow(&m_sources.projects, &ProjectsFacet::changed);
    m_burst->follow(&m_sources.data, &DataFacet::changed);
    m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
    m_writeScratchpad = m_sources.navigation.takeScratchpadRequest();
    recompute();
}

void NotesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_writeScratchpad)
        return;
    m_writeScratchpad = false;
    // What the user types next goes into the scratchpad the card offered to write in, not into
    // the page's first control (the search).
    // The caret after what is already written, where writing goes on.
    if (m_view->showsScratchpad() && m_view->editorFrame() != nullptr) {
        RichTextEditor& editor = m_view->editorFrame()->editor();
        editor.moveCursor(QTextCursor::End);
        KeyboardHandOff::give(&editor, KeyboardHandOff::lastPress());
    }
}

NotesPage::~NotesPage() {
    // A confirmation open when the page goes is dropped with it.
    if (m_pendingDelete)
        m_sources.navigation.setDialogOpen(false);
}

void NotesPage::confirmDeletion(std::optional<Uuid> note) {
    const bool wasOpen = m_pendingDelete.has_value();
    m_pendingDelete = note;
    m_view->showDeleteConfirmation(note.has_value());
    // The panel does not close under an open confirmation.
    if (note.has_value() != wasOpen)
        m_sources.navigation.setDialogOpen(note.has_value());
}

void NotesPage::flush() {
    m_burst->flush();
}

void NotesPage::select(std::optional<Uuid> selection) {
    if (selection != m_selection) {
        m_selection = selection;
        m_copied = false;
        m_editorRefusal.reset();
    }
    m_burst->schedule();
}

void NotesPage::editNote(const std::optional<Uuid>& id, const std::function<void(CodeSnippet&)>& change) {
    const auto notes = m_sources.notes.snippets();
    const CodeSnippet* note = NotesPresenter::selected(notes, id);
    if (note) {
        // Every write starts from the note as the model holds it now; text and formatting go
        // together.
        CodeSnippet edited = *note;
        change(edited);
        m_sources.notes.updateSnippet(edited);
    }
    // What was stored (or kept, on a refusal) goes back into the view at once; a note that is
    // gone leaves the scratchpad shown.
    recompute();
}

void NotesPage::editSelected(const std::function<void(CodeSnippet&)>& change) {
    editNote(m_selection, change);
}

void NotesPage::write(const std::optional<Uuid>& pane, const std::string& plain,
                      const std::optional<std::string>& formatting) {
    m_editorRefusal.reset();
    // The edit belongs to the pane it was typed in, whatever the selection says by now.
    if (pane) {
        editNote(pane, [&](CodeSnippet& note) {
            note.body = plain;
            note.formatting = formatting;
        });
        return;
    }
    m_sources.notes.setNotePair(plain, formatting);
    recompute();
}

void NotesPage::recompute() {
    if (m_sources.projects.selectedID() != m_project) {
        // Another project: its scratchpad, an empty search, no feedback.
        m_project = m_sources.projects.selectedID();
        m_selection.reset();
        m_query.clear();
        m_copied = false;
        m_editorRefusal.reset();
    }
    const std::vector<CodeSnippet> notes = m_sources.notes.snippets();
    // A confirmation whose note has gone (deleted elsewhere, another project) has nothing to ask.
    if (m_pendingDelete &&
        (m_pendingDelete != m_selection || !NotesPresenter::selected(notes, m_pendingDelete)))
        confirmDeletion(std::nullopt);
    const std::string& scratchpad = m_sources.notes.note();
    const CodeSnippet* selected = NotesPresenter::selected(notes, m_selection);
    if (m_selection && !selected) {
        // The selected note went by another road (a restored backup, an import): the scratchpad
        // shows, so it is what is selected and what edits reach.
        m_selection.reset();
        m_copied = false;
        m_editorRefusal.reset();
    }
    if (!selected) {
        // The scratchpad's Copy feedback lasts until its text changes.
        if (m_scratchpadShown && scratchpad != m_shownScratchpad)
            m_copied = false;
        m_scratchpadShown = true;
        m_shownScratchpad = scratchpad;
    } else {
        m_scratchpadShown = false;
    }

    NotesPresenter::ListState list;
    list.notes = notes;
    list.scratchpad = scratchpad;
    list.selection = m_selection;
    list.query = m_query;
    list.locale = m_sources.settings.locale();

    NotesView::Detail detail;
    const NotesFacet::TextLimit limit =
        selected ? NotesFacet::noteBodyLimit() : NotesFacet::scratchpadLimit();
    detail.limitBytes = limit.bytes;
    detail.limitMessage = TextKey(limit.message);
    detail.formattingLimitBytes = limit.formattingBytes;
    detail.formattingLimitMessage = TextKey(limit.formattingMessage);
    detail.titleCharacters = limit.titleCharacters;
    if (selected) {
        detail.note = selected->id();
        detail.editor = NotesPresenter::editor({*selected, m_copied});
        detail.plain = selected->body;
        detail.formatting = selected->formatting;
    } else {
        detail.scratchpad = NotesPresenter::scratchpad({scratchpad, m_copied});
        detail.plain = scratchpad;
        detail.formatting = m_sources.notes.noteFormatting();
    }
    std::optional<ShownText> warning;
    if (const auto& message = m_sources.data.workspaceError())
        warning = ShownText::key(*message);
    else if (m_editorRefusal)
        warning = ShownText(*m_editorRefusal);
    m_view->render(NotesPresenter::list(list), m_query, detail, warning);
}

QWidget* createNotesPage(PageSources& sources, QWidget* parent) {
    auto* frame = new PageFrame(parent);
    frame->setContent(new NotesPage(sources));
    return frame;
}

} // namespace quillbrook
