#pragma once

#include "gui/design/Card.h"
#include "gui/pages/github/CommitMapPresenter.h"
#include "gui/pages/github/GitHubPagePresenter.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class ActionOutcome;
class CommitMapView;
class Eyebrow;
class Footnote;
class Notice;
class ProgressSpinner;
class ProviderRowList;
class SettingsGroup;
class ThemedLabel;

// The GitHub page: the connect card or the toolbar, the error notice, and the lists with the
// commit map and the footnote, or the empty state. The card holds a connect form made by the
// page's factory each time the card appears, so a form reopened starts clean.
class GitHubPageView : public QWidget {
    Q_OBJECT

public:
    struct Intents {
        std::function<void()> refresh;
        std::function<void()> editConnection;
        std::function<void()> doneEditing;
        std::function<void()> disconnect;
        std::function<void(const std::string& link)> open;
        std::function<void(std::optional<DailyCommits>)> hoverDay;
    };

    // Makes the connect form inside its card.
    using FormFactory = std::function<QWidget*(QWidget* parent)>;

    GitHubPageView(Intents intents, FormFactory connectForm, QWidget* parent = nullptr);

    void render(const GitHubPagePresenter::View& view, const CommitMapPresenter::View& map);

    QWidget* connectCard() const { return m_card; }
    // The connect form while the card shows, else null.
    QWidget* connectForm() const { return m_form; }
    QWidget* toolbar() const { return m_toolbar; }
    QPushButton* refreshButton() const { return m_refresh; }
    // The refresh line, which holds the keyboard while a refresh pressed from it runs.
    QWidget* refreshStatus() const;
    QPushButton* doneButton() const { return m_done; }
    QPushButton* connectionButton() const { return m_connection; }
    QPushButton* disconnectButton() const { return m_disconnect; }
    ProviderRowList* openPulls() const { return m_openPulls; }
    ProviderRowList* recentPulls() const { return m_recentPulls; }
    ProviderRowList* runs() const { return m_runs; }
    CommitMapView* commitMap() const { return m_map; }
    QWidget* lists() const { return m_lists; }
    QWidget* emptyState() const { return m_empty; }
    QWidget* errorNotice() const { return m_notice; }
    // How many times the page was drawn (tests: a tick that changes nothing draws nothing).
    int renders() const { return m_renders; }

private:
    // Notices and pills cannot change their text: each is made anew when its text changes.
    template <typename Make>
    void replace(QWidget*& slot, QVBoxLayout* layout, int index, const QString& text, Make make);

    Intents m_intents;
    FormFactory m_formFactory;
    Card* m_card;
    QWidget* m_form = nullptr;
    Eyebrow* m_eyebrow;
    QPushButton* m_done;
    QWidget* m_toolbar;
    QVBoxLayout* m_pillSlot;
    QWidget* m_pill = nullptr;
    ThemedLabel* m_status;
    ProgressSpinner* m_spinner;
    QPushButton* m_refresh;
    ActionOutcome* m_refreshing;
    QPushButton* m_connection;
    QPushButton* m_disconnect;
    QVBoxLayout* m_noticeSlot;
    QWidget* m_notice = nullptr;
    ThemedLabel* m_caption;
    QWidget* m_empty = nullptr;
    QVBoxLayout* m_emptySlot;
    QWidget* m_lists;
    ProviderRowList* m_openPulls;
    QWidget* m_openEmpty;
    ProviderRowList* m_recentPulls;
    ThemedLabel* m_recentEmpty;
    ProviderRowList* m_runs;
    QVBoxLayout* m_runsNoticeSlot;
    QWidget* m_runsNotice = nullptr;
    QWidget* m_runsEmpty;
    CommitMapView* m_map;
    Footnote* m_footnote;
    int m_renders = 0;
};

} // namespace quillbrook
