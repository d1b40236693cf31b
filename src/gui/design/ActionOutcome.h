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
//  - it is disabled through `KeyboardHandOff::setEnabled`, so the keyboard it holds goes where the result
//  shows
//    rather than to Qt's next button.
// Outcomes of work the user did not start here (an automatic refresh) are shown, never announced.
//
// Every outcome a page tells a screen reader goes through `tell`, this button's included: an
// outcome no button waits on (a rename, a deletion, an import, a form's refusal) is told there too,
// so each is said once and at the moment its page can say it.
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

    // Tells `message` (nothing when empty) once the current turn of the event loop ends, when the
    // pages replaced by what the user did are gone and the keyboard has settled: in the window of
    // `page` while `page` is still there, else nowhere. Everything told for one window in one turn
    // is said as one message, in the order told, and a message another of them says already is
    // left out: an outcome that names the project it made active is not followed by the content
    // area naming it again. With `told` (an outcome the model keeps until it is heard) it is said
    // only while `page` is shown, and `told` runs once it was; a page that shows it later tells it
    // then. With `heardAlready`, asked when the turn ends, it is left out where that says the
    // page has told it already (a description a screen reader reads of the control holding the
    // keyboard, as it arrives or as the description changes).
    static void tell(QWidget* page, const QString& message, std::function<void()> told = nullptr,
                     std::function<bool()> heardAlready = nullptr);

private:
    QAbstractButton* m_button;
    std::function<void()> m_start;
    bool m_awaiting = false;
};

} // namespace quillbrook
