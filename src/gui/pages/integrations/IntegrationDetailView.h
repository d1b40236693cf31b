#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/IntegrationDetailPresenter.h"
#include "gui/pages/integrations/blocks/IntegrationSectionView.h"
#endif

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class ActionOutcome;
class ElidedLabel;
class EmptyState;
class IntegrationData;
class IntegrationSectionView;
class Notice;
class ProgressSpinner;
class StatusPill;
class WrapLayout;
class ThemedLabel;

// The detail page of one further integration: the header (mark, title, pill, subtitle,
// progress, "Updated", Refresh and the edit action), a divider, then the error notice and one
// body: the connect form the host gives, the kind's data section (from the one section table)
// or its empty state, or the stored connection. It draws what render() is given and forwards
// the buttons as intents.
class IntegrationDetailView : public QWidget {
    Q_OBJECT

public:
    struct Intents {
        std::function<void()> refresh;
        // "Connection…", "Done", "Replace key…" and "Cancel".
        std::function<void(IntegrationDetailPresenter::EditAction)> edit;
        std::function<void()> replaceKey;
        std::function<void()> disconnect;
        std::function<void()> openTab;
    };

    IntegrationDetailView(IntegrationKind kind, QWidget* form, Intents intents, QWidget* parent = nullptr);

    void render(const IntegrationDetailPresenter::View& view);
    // The form's secret field: it takes the keyboard when the form opens to replace a key.
    void setKeyField(QWidget* field) { m_keyField = field; }
    // What the data section may ask of the page (links, the DataFast website).
    void setSectionActions(SectionActions actions) { m_sectionActions = std::move(actions); }
    // Hands the kind's data to its section (made on first use).
    void showData(const IntegrationData& data, const SectionContext& context);
    // The section without data, offering its choice (`Content::websiteChoice`).
    void showChoice(const SectionContext& context, bool failed);

    QWidget* header() const { return m_header; }
    ElidedLabel* title() const { return m_title; }
    StatusPill* pill() const { return m_pill; }
    ThemedLabel* updatedLabel() const { return m_updated; }
    QPushButton* refreshButton() const { return m_refresh; }
    QPushButton* editButton() const { return m_edit; }
    ProgressSpinner* progress() const { return m_progress; }
    Notice* notice() const { return m_notice; }
    QWidget* form() const { return m_form; }
    IntegrationSectionView* section() const { return m_section; }
    EmptyState* noData() const { return m_noData; }
    QWidget* configuration() const { return m_configuration; }
    const IntegrationDetailPresenter::View& shown() const { return m_view; }

private:
    // `relocalize`: draw the keys again though they did not change (the first render, another
    // language).
    // `failure`: the notice a refresh pressed here announces when it ends.
    void renderHeader(const IntegrationDetailPresenter::Header& header, bool relocalize,
                      const QString& failure);
    // The widget of the body `view` shows, when it is made.
    QWidget* bodyPart(const IntegrationDetailPresenter::View& view) const;
    void renderConfiguration(const std::optional<IntegrationDetailPresenter::Configuration>& configuration,
                             bool relocalize);
    // Makes the kind's section on first use; false for a kind without one.
    bool makeSection();
    // Whether `view` shows the section: its data, or its choice without data.
    static bool showsSection(const IntegrationDetailPresenter::View& view);

    IntegrationKind m_kind;
    Intents m_intents;
    SectionActions m_sectionActions;
    IntegrationDetailPresenter::View m_view;
    bool m_rendered = false;
    QWidget* m_header;
    WrapLayout* m_titleRow;
    StatusPill* m_pill = nullptr;
    ElidedLabel* m_title = nullptr;
    ThemedLabel* m_updated;
    QPushButton* m_refresh;
    ActionOutcome* m_refreshing;
    QPushButton* m_edit;
    ProgressSpinner* m_progress;
    // The header's controls beside the name (or under it, where the pane is narrow).
    QWidget* m_controls = nullptr;
    QVBoxLayout* m_column;
    Notice* m_notice = nullptr;
    QWidget* m_form;
    QPointer<QWidget> m_keyField;
    IntegrationSectionView* m_section = nullptr;
    EmptyState* m_noData;
    QWidget* m_configuration = nullptr;
    // The configuration's "Disconnect", which goes with it.
    QPointer<QPushButton> m_disconnect;
};

} // namespace quillbrook
