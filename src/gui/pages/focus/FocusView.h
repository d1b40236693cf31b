#pragma once

#include "gui/pages/focus/FocusPresenter.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quillbrook {

class ActionOutcome;
class Card;
class ChoiceSet;
class FocusRing;
class Footnote;
class ThemedLabel;
class WeekBars;

// The focus page: the timer card (ring, intention line, start/pause/resume and reset), the
// session group (intention field, presets, custom length) and the today group (minutes, sessions
// and the week's bars). It renders a FocusPresenter::View and forwards what the user does.
// Space, without modifiers, toggles the timer unless the intention field or another button has
// the focus (that button is pressed).
class FocusView : public QWidget {
public:
    struct Intents {
        std::function<void()> toggle;
        std::function<void()> reset;
        std::function<void(int minutes)> choose;
        std::function<void(int minutes)> stepCustom; // the stepper's new value
        std::function<void(const std::string&)> editIntent;
        // A length outside the stepper's range was typed (and corrected to the nearest one).
        std::function<void()> refuseCustom;
    };

    explicit FocusView(Intents intents, QWidget* parent = nullptr, std::function<double()> clock = {});
    ~FocusView() override;

    // `intent` is the field's text, set only when it differs from what the field holds.
    void render(const FocusPresenter::View& view, const std::string& intent);

    FocusRing* ring() const { return m_ring; }
    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* resetButton() const { return m_reset; }
    QLineEdit* intentField() const { return m_intent; }
    const std::vector<QPushButton*>& presetChips() const { return m_presets; }
    QSpinBox* stepper() const { return m_stepper; }
    QPushButton* useButton() const { return m_use; }
    QWidget* lengthRow() const { return m_lengthRow; }
    Footnote* lengthFootnote() const { return m_lengthFootnote; }
    Footnote* rangeFootnote() const { return m_rangeFootnote; }
    QLabel* intentionLine() const { return m_intentionLine; }
    WeekBars* weekBars() const { return m_week; }
    ThemedLabel* todayMinutes() const { return m_todayMinutes; }
    ThemedLabel* sessionsToday() const { return m_sessions; }

private:
    void onSpace();
    void tellRefusal();
    // Runs the session's own action (start, pause, resume, reset); the render that shows its new
    // phase says it, since the button keeping the keyboard only changes its name.
    void act(const std::function<void()>& intent);

    Intents m_intents;
    FocusRing* m_ring = nullptr;
    QLabel* m_intentionLine = nullptr;
    QPushButton* m_primary = nullptr;
    QPushButton* m_reset = nullptr;
    QLineEdit* m_intent = nullptr;
    QWidget* m_lengthRow = nullptr;
    std::vector<QPushButton*> m_presets;
    ChoiceSet* m_lengths = nullptr;
    QSpinBox* m_stepper = nullptr;
    QPushButton* m_use = nullptr;
    ActionOutcome* m_using = nullptr;
    Footnote* m_lengthFootnote = nullptr;
    Footnote* m_rangeFootnote = nullptr;
    ThemedLabel* m_todayMinutes = nullptr;
    ThemedLabel* m_sessions = nullptr;
    WeekBars* m_week = nullptr;
    bool m_rendering = false;
    // The stepper corrected a typed length out of its range; the page has not heard yet.
    bool m_refusalPending = false;
    // The phase shown, and the one shown when the user last started, paused or reset the session,
    // until a render shows the phase it led to.
    FocusSession::Phase m_phase = FocusSession::Phase::ready;
    std::optional<FocusSession::Phase> m_actedIn;
};

} // namespace quillbrook
