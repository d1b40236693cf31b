#pragma once

#include "core/base/Date.h"
#include "core/state/ConnectionCheck.h"
#include "core/state/IntegrationKind.h"
#include "gui/pages/PageSources.h"
#include "gui/pages/integrations/blocks/SectionContext.h"

#include <QWidget>

#include <optional>

namespace quillbrook {

class ChangeBurst;
class IntegrationConnectFormAdapter;
class IntegrationDetailView;

// The detail page of one integration over the model: builds the frame's state from the
// integration's connection and provider view, the drafts, the clock and the navigation; keeps
// the page's one state of its own (`editing`); turns the view's intents into model calls.
class IntegrationDetailPage : public QWidget {
    Q_OBJECT

public:
    IntegrationDetailPage(IntegrationKind kind, bool configurationOnly, PageSources& sources,
                          QWidget* parent = nullptr);

    IntegrationDetailView* view() const { return m_view; }
    IntegrationConnectFormAdapter* form() const { return m_form; }
    bool editing() const { return m_editing; }
    // Recomputes now (tests, and a page about to be shown).
    void recompute();

private:
    std::string draftKey(const char* field) const;
    void setEditing(bool editing);

    // What the section was last built from.
    struct SectionKey {
        const void* data;
        Date fetchedAt;
        SectionContext context;
    };

    IntegrationKind m_kind;
    bool m_configurationOnly;
    PageSources& m_sources;
    bool m_editing = false;
    // The form's Disconnect was pressed: the form closes once the keyring has answered.
    bool m_closeAfterDisconnecting = false;
    std::optional<ConnectionChecks> m_checks;
    IntegrationConnectFormAdapter* m_form;
    IntegrationDetailView* m_view;
    ChangeBurst* m_burst;
    std::optional<SectionKey> m_shown;
    // What the section's choice without data was last built from.
    struct ChoiceKey {
        SectionContext context;
        bool failed = false;
    };
    std::optional<ChoiceKey> m_choice;
    bool m_rendered = false;
};

} // namespace quillbrook
