#pragma once

#include "core/base/Uuid.h"
#include "core/text/TextKey.h"
#include "gui/pages/PageSources.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace quillbrook {

class ChangeBurst;
class NotesView;

// The notes page's adapter: it keeps the page's own state (the selected entry, the search, the
// Copy feedback), builds the list and the shown pane from the notes, projects, data and settings
// facets once per burst of their changes, and turns the view's intents into the notes facet's
// operations. A project switch goes back to the scratchpad with an empty search.
class NotesPage : public QWidget {
public:
    explicit NotesPage(PageSources& sources, QWidget* parent = nullptr);
    ~NotesPage() override;

    NotesView& view() const { return *m_view; }
    const std::optional<Uuid>& selection() const { return m_selection; }
    const std::string& query() const { return m_query; }
    bool copied() const { return m_copied; }
    // The note the open delete confirmation asks about.
    const std::optional<Uuid>& pendingDelete() const { return m_pendingDelete; }
    void flush();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void recompute();
    void select(std::optional<Uuid> selection);
    void write(const std::optional<Uuid>& pane, const std::string& plain,
               const std::optional<std::string>& formatting);
    void editNote(const std::optional<Uuid>& id, const std::function<void(CodeSnippet&)>& change);
    void editSelected(const std::function<void(CodeSnippet&)>& change);
    // Opens or closes the delete confirmation for `note`; the model's dialog flag follows it.
    void confirmDeletion(std::optional<Uuid> note);

    PageSources& m_sources;
    NotesView* m_view;
    ChangeBurst* m_burst;
    Uuid m_project;
    std::optional<Uuid> m_selection;
    std::string m_query;
    bool m_copied = false;
    std::string m_shownScratchpad;
    bool m_scratchpadShown = false;
    std::optional<TextKey> m_editorRefusal;
    std::optional<Uuid> m_pendingDelete;
    // Opened to write in the scratchpad (its card on the overview): its editor takes the keyboard
    // as the page shows.
    bool m_writeScratchpad = false;
};

// The notes page in its page frame.
QWidget* createNotesPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
