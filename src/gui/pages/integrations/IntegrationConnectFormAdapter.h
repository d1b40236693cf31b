#pragma once

#include "core/state/IntegrationKind.h"
#include "gui/pages/PageSources.h"

#include <QWidget>

#include <functional>
#include <string>

namespace quillbrook {

class ChangeBurst;
class IntegrationConnectFormView;

// The connect form over the model: it reads the kind's loading flag, connection and checklist,
// and keeps the typed key and scope where its host says (the detail page's drafts, or the
// guided setup's own state). Verify connects; Disconnect disconnects, then runs the host's reset.
class IntegrationConnectFormAdapter : public QWidget {
    Q_OBJECT

public:
    // Where the typed texts live.
    struct Texts {
        std::function<std::string()> key;
        std::function<std::string()> scope;
        std::function<void(const std::string&)> setKey;
        std::function<void(const std::string&)> setScope;
    };

    IntegrationConnectFormAdapter(IntegrationKind kind, PageSources& sources, Texts texts,
                                  std::function<void()> onDisconnect, QWidget* parent = nullptr);

    // A store of the form's own, for hosts that keep no drafts.
    static Texts ownTexts(std::shared_ptr<std::pair<std::string, std::string>> store);

    IntegrationConnectFormView* view() const { return m_view; }
    QWidget* holdNote() const { return m_holdNote; }
    // Recomputes now (tests, and hosts about to show the form).
    void recompute();

private:
    IntegrationKind m_kind;
    PageSources& m_sources;
    Texts m_texts;
    std::function<void()> m_onDisconnect;
    IntegrationConnectFormView* m_view;
    QWidget* m_holdNote = nullptr;
    ChangeBurst* m_burst;
};

} // namespace quillbrook
