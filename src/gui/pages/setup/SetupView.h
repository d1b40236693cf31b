#pragma once

#include "gui/pages/setup/SetupFlow.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace quillbrook {

class NavigationList;
class SetupStepPage;
class ThemedLabel;
class SetupRailEntry;

// The guided setup on screen: the rail of steps with "Skip setup", the step's heading, its page
// and the footer. It draws what `render` gives it and forwards every input as an intent; the
// connect forms it embeds come from its owner.
class SetupView : public QWidget {
public:
    struct Intents {
        std::function<void(SetupStep)> select;
        std::function<void()> back;
        std::function<void()> forward;
        std::function<void()> skipSetup;
        // The project step.
        std::function<void(const std::string&)> nameEdited;
        std::function<void()> createFolder;
        std::function<void()> chooseFolder;
        std::function<void()> removeFolder;
        // The connection steps: the forms to embed, and the summaries' Disconnect.
        std::function<QWidget*()> githubForm;
        std::function<QWidget*()> vercelForm;
        std::function<QWidget*(IntegrationKind)> integrationForm;
        std::function<void()> disconnectGitHub;
        std::function<void()> disconnectVercel;
        std::function<void()> disconnectIntegration;
        std::function<void(IntegrationKind)> chooseKind;
        // The appearance, layout and behaviour steps.
        std::function<void(const std::string&)> appearance;
        std::function<void(const std::string&)> accent;
        std::function<void(const std::string&)> language;
        std::function<void(PanelSize)> panelSize;
        std::function<void(NavigationStyle)> navigation;
        std::function<void(CompactStyle)> compactStyle;
        std::function<void(bool)> deployCard;
        std::function<void(bool)> focusCard;
        std::function<void(bool)> notesCard;
        std::function<void(Section, bool)> sectionVisible;
        std::function<void(bool)> automaticRefresh;
        std::function<void()> requestNotifications;
        std::function<void(bool)> media;
        std::function<void(bool)> overlay;
        std::function<void(bool)> openOnHover;
        std::function<void(double)> hoverDelay;
    };

    explicit SetupView(Intents intents, QWidget* parent = nullptr);
    ~SetupView() override;

    void render(const SetupFlow::View& view);

    const Intents& intents() const { return m_intents; }
    // What is on screen (tests, the gallery).
    const std::vector<SetupRailEntry*>& railEntries() const { return m_entries; }
    QString counterText() const;
    QString headingText() const;
    QString subheadingText() const;
    QPushButton* backButton() const { return m_back; }
    QPushButton* forwardButton() const { return m_forward; }
    QPushButton* skipButton() const { return m_skip; }
    SetupStepPage* page() const { return m_page; }
    QScrollArea* pageScroller() const { return m_scroller; }

    // A view built again for a new look gets the keyboard back from its owner, never on its own.
    void setFirstShowTakesKeyboard(bool takes) { m_firstShowTakesKeyboard = takes; }

protected:
    // Return reaches the prominent forward button, except from the fields of an embedded form,
    // which answer Return themselves.
    void keyPressEvent(QKeyEvent* event) override;
    // The panel opened on the setup with nothing in it holding the keyboard: the forward button
    // takes the focus (without the keyboard's ring), so Return goes on from the first screen too.
    // Shown in place of another page that held the keyboard ("Run again"), the step's first
    // control takes it, not the rail's first entry.
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab from any control of the setup: the step's controls made since the last
    // render (a checklist, a form's rows) still come before Back and Continue.
    bool focusNextPrevChild(bool next) override;

private:
    // Back and Continue come after the step's own controls for Tab.
    void keepFooterLast();
    // Gives the step's first control the keyboard, or the footer's forward button on a step
    // without controls or where a connection's summary stands in place of a form.
    void giveStepTheKeyboard();
    bool railHoldsFocus() const;

    Intents m_intents;
    std::vector<SetupRailEntry*> m_entries;
    ThemedLabel* m_counter;
    ThemedLabel* m_heading;
    ThemedLabel* m_subheading;
    QScrollArea* m_scroller;
    SetupStepPage* m_page = nullptr;
    std::optional<SetupStep> m_pageStep;
    QPushButton* m_back;
    QPushButton* m_forward;
    QPushButton* m_skip;
    std::optional<SetupFlow::Footer> m_footer;
    NavigationList* m_rail;
    bool m_firstShowTakesKeyboard = true;
    bool m_shown = false;
};

// One entry of the rail: the mark's symbol and the step's title; a click selects the step. The
// rail's entries are one list for the keyboard and screen readers (`NavigationList`).
class SetupRailEntry : public QAbstractButton {
public:
    SetupRailEntry(SetupStep step, std::function<void(SetupStep)> select, QWidget* parent = nullptr);

    void render(SetupFlow::Mark mark);
    SetupStep step() const { return m_step; }
    SetupFlow::Mark mark() const { return m_mark; }
    // The width that shows the title whole, in the bolder face of the current step.
    int neededWidth() const;
    // Whether the title is drawn shortened at the entry's width, now or once the step is current.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString titleText() const;
    QFont titleFont(bool current) const;
    // Where the mark's symbol and the title are drawn.
    QRectF symbolFrame() const;
    QRectF textFrame() const;

    SetupStep m_step;
    SetupFlow::Mark m_mark = SetupFlow::Mark::pending;
    bool m_hovered = false;
};

// The page of one step under the heading; each step's page keeps its controls and updates them.
class SetupStepPage : public QWidget {
public:
    explicit SetupStepPage(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual void render(const SetupFlow::View& view) = 0;
};

// The page of a step, made for `step`, calling `intents`.
SetupStepPage* makeSetupStepPage(SetupStep step, const SetupView::Intents& intents);

} // namespace quillbrook
