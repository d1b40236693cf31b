#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace quillbrook {

// A button that starts work whose result shows somewhere else: a refresh, a load, a creation, an
// entry added to a list. Every such button is wired through one of these, so that
//  - its click runs `start`, and the outcome of that work is told to a screen reader once it is
//    known: a failure by its sentence, a success briefly ("12 repositories", "Refreshed");
//  - it is disabled through `FocusHandOff`, so the keyboard it holds goes where the result shows
//    rather than to Qt's next button.
// Outcomes of work the user did not start here (an automatic refresh) are shown, never announced.
class ActionOutcome : public QObject {
public:
    // What a render shows of the work: whether it still runs, and its failure (empty for none)
    // else its success.
    struct Result {
        bool running = false;
        QString failure;
        QString success;
    };

    ActionOutcome(QAbstractButton* button, std::function<void()> start);

    // Enables or disables the button (when it has the keyboard and is disabled, `holder` takes the
    // keyboard first); once the work a click started no longer runs, announces its outcome.
    void show(bool enabled, QWidget* holder, const Result& result);

    // A click waits for its outcome.
    bool awaiting() const { return m_awaiting; }

private:
    QAbstractButton* m_button;
    std::function<void()> m_start;
    bool m_awaiting = false;
};

} // namespace quillbrook
