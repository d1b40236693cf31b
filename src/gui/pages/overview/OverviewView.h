#pragma once

#include "gui/pages/overview/OverviewPresenter.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace quillbrook {

class ActionOutcome;
class ProgressSpinner;
class SettingsGroup;
class ThemedLabel;
class TileRow;

// The overview page: the status card (or the set-up card) and the now-playing strip on the left;
// today's pulse, the focus card and the scratchpad card on the right. It renders
// `OverviewPresenter::View` and forwards what the user does.
// (No Q_OBJECT: it has no signals, and the model's headers behind its view are beyond moc.)
class OverviewView : public QWidget {
public:
    struct Intents {
        std::function<void()> refreshAll;
        std::function<void(const OverviewStatusPresenter::StatusItem&)> openStatus;
        std::function<void(Section)> navigate;
        std::function<void()> runSetup;
        std::function<void()> toggleFocus;
        std::function<void()> resetFocus;
        std::function<void()> openNotes;
    };

    // `nowPlaying` is the strip shown at the foot of the left column while a track plays (may be null).
    OverviewView(Intents intents, QWidget* nowPlaying = nullptr, QWidget* parent = nullptr);

    void render(const OverviewPresenter::View& view);

    // The scratchpad's wrapped text would make the page's height follow its width alone and
    // squeeze the status rows; the columns' own heights decide instead.
    bool hasHeightForWidth() const override { return false; }
    // As narrow as the wider column: where the two do not fit side by side (beside the sidebar at
    // the compact size, or a long language at the regular one) the status column goes above the
    // others.
    QSize minimumSizeHint() const override;
    bool isStacked() const { return m_stacked; }

    // For tests and the gallery.
    SettingsGroup* statusCard() const { return m_status; }
    SettingsGroup* setupCard() const { return m_setup; }
    SettingsGroup* pulseCard() const { return m_pulse; }
    SettingsGroup* focusCard() const { return m_focus; }
    SettingsGroup* notesCard() const { return m_notes; }
    std::vector<std::string> statusOrder() const { return m_statusOrder; }
    TileRow* statusRow(const std::string& id) const;
    ThemedLabel* focusTime() const { return m_focusTime; }
    QPushButton* focusPrimary() const { return m_focusPrimary; }
    QPushButton* focusReset() const { return m_focusReset; }
    ThemedLabel* noteText() const { return m_noteText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);
    void renderStatus(const OverviewPresenter::View& view);
    void renderPulse(const OverviewPresenter::View& view);
    void renderFocus(const OverviewPresenter::FocusCard& card);
    void settleLayouts(QWidget* changed);

    Intents m_intents;
    QBoxLayout* m_columns = nullptr;
    QWidget* m_left;
    QWidget* m_right = nullptr;
    bool m_stacked = false;
    SettingsGroup* m_status;
    ProgressSpinner* m_statusActivity;
    QPushButton* m_refresh = nullptr;
    ActionOutcome* m_refreshing = nullptr;
    QVBoxLayout* m_statusRows;
    std::map<std::string, std::pair<OverviewStatusPresenter::StatusItem, QWidget*>> m_statusItems;
    std::vector<std::string> m_statusOrder;
    SettingsGroup* m_setup;
    QWidget* m_nowPlaying;

    SettingsGroup* m_pulse;
    QWidget* m_pulseBody = nullptr;
    std::vector<OverviewPulsePresenter::Metric> m_pulseShown;
    bool m_pulseAllZero = false;

    QWidget* m_cardsRow;
    SettingsGroup* m_focus;
    ThemedLabel* m_focusTime;
    ThemedLabel* m_focusIntent;
    ThemedLabel* m_focusNoIntent;
    QPushButton* m_focusPrimary;
    QPushButton* m_focusReset;
    ThemedLabel* m_focusToday;
    SettingsGroup* m_notes;
    ThemedLabel* m_noteText;
};

} // namespace quillbrook
