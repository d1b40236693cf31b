#pragma once

#include "core/base/Uuid.h"
#include "gui/notes/FormattingBar.h"
#include "gui/pages/notes/NotesPresenter.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class ConfirmationSheet;
class Footnote;
class IconButton;
class IconTile;
class ListEntry;
class MarkLimitValidator;
class NoteEditorFrame;
class Notice;
class SettingsGroup;
class ThemedLabel;

// The notes page: the list (search, new note, the scratchpad and the saved notes) beside the
// selected entry's pane (the scratchpad or a saved note's editor, each a rich-text editor under
// the formatting bar) and the workspace warning. It renders what the presenter gives and
// forwards what the user does; the page decides.
class NotesView : public QWidget {
public:
    struct Intents {
        std::function<void()> selectScratchpad;
        std::function<void(const Uuid&)> selectNote;
        std::function<void()> newNote;
        std::function<void(const std::string&)> editQuery;
        std::function<void(const std::string&)> editTitle;
        std::function<void(const std::string&)> chooseLanguage;
        std::function<void()> copy;
        // The delete button: the page asks first (`showDeleteConfirmation`).
        std::function<void()> askDelete;
        // The confirmation's answers: delete the note it was asked for, or keep it.
        std::function<void()> deleteNote;
        std::function<void()> cancelDelete;
        std::function<void()> saveAsNote;
        // The shown editor's text and formatting, as one edit, with the pane they were typed in:
        // the saved note shown, or none for the scratchpad. The page writes them there and hands
        // the stored pair back through render.
        std::function<void(const std::optional<Uuid>&, const std::string&, const std::optional<std::string>&)>
            writeContent;
        // The editor could not keep an edit and says why.
        std::function<void(const TextKey&)> refused;
    };

    // The pane on the right: a saved note's editor, or the scratchpad.
    struct Detail {
        std::optional<Uuid> note;
        NotesPresenter::EditorView editor;
        NotesPresenter::ScratchpadView scratchpad;
        std::string plain;
        std::optional<std::string> formatting;
        // What the shown pane's text may hold (UTF-8 bytes; 0 for no limit) and its formatting
        // (bytes of the blob; 0 for no limit), and the messages a paste beyond either is refused
        // with.
        std::size_t limitBytes = 0;
        TextKey limitMessage;
        std::size_t formattingLimitBytes = 0;
        TextKey formattingLimitMessage;
        // The most characters a note's title holds (0 for no limit); a drop past it is refused
        // with `limitMessage`.
        std::size_t titleCharacters = 0;
    };

    explicit NotesView(Intents intents, QWidget* parent = nullptr);

    void render(const NotesPresenter::ListView& list, const std::string& query, const Detail& detail,
                const std::optional<ShownText>& warning);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

    // The delete confirmation, drawn over the page inside the panel (never a window of its own,
    // which would open under the panel), or hidden.
    void showDeleteConfirmation(bool shown);
    // Null while hidden.
    ConfirmationSheet* deleteConfirmation() const;

    // For tests and the gallery.
    ListEntry* scratchpadEntry() const { return m_scratchpadEntry; }
    ListEntry* noteEntry(const Uuid& id) const;
    std::vector<ListEntry*> noteEntriesInOrder() const;
    QLabel* countHeader() const { return m_countHeader; }
    QLabel* noMatches() const { return m_noMatches; }
    QLineEdit* searchField() const { return m_search; }
    IconButton* newNoteButton() const { return m_newNote; }
    NoteEditorFrame* editorFrame() const { return m_frame; }
    QLineEdit* titleField() const { return m_title; }
    QComboBox* languagePicker() const { return m_language; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* saveAsNoteButton() const { return m_saveAsNote; }
    IconButton* deleteButton() const { return m_delete; }
    Footnote* footnote() const { return m_footnote; }
    // Null while hidden.
    Notice* warning() const;
    bool showsScratchpad() const { return m_shownNote == std::nullopt && m_pane != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderList(const NotesPresenter::ListView& list);
    void showPane(const Detail& detail);
    void newNote();
    // An entry of the list chosen (the scratchpad's when `note` is empty).
    void chooseEntry(const std::optional<Uuid>& note);
    void buildNotePane();
    void buildScratchpadPane();
    void renderWarning(const std::optional<ShownText>& warning);

    Intents m_intents;
    RichTextHost m_host;
    QLineEdit* m_search = nullptr;
    IconButton* m_newNote = nullptr;
    QVBoxLayout* m_entries = nullptr;
    ListEntry* m_scratchpadEntry = nullptr;
    QLabel* m_countHeader = nullptr;
    QLabel* m_noMatches = nullptr;
    std::map<Uuid, ListEntry*> m_noteEntries;
    QVBoxLayout* m_detail = nullptr;
    QWidget* m_pane = nullptr;
    std::optional<Uuid> m_shownNote;
    bool m_paneIsNote = false;
    NoteEditorFrame* m_frame = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_languageLabel = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_saveAsNote = nullptr;
    IconButton* m_delete = nullptr;
    IconTile* m_tile = nullptr;
    Footnote* m_footnote = nullptr;
    Notice* m_warning = nullptr;
    ConfirmationSheet* m_sheet = nullptr;
    bool m_rendering = false;
    // A new note was asked for: its title takes the keyboard when its pane is built.
    bool m_focusTitle = false;
    // An entry was clicked (the scratchpad's when it holds no note): its pane takes the keyboard
    // when it shows.
    std::optional<std::optional<Uuid>> m_entering;
    // What the shown note's title holds at most (its field's rule), and the message an edit or a
    // drop past it is refused with.
    MarkLimitValidator* m_titleLimit = nullptr;
    TextKey m_titleRefusal;
};

} // namespace quillbrook
