#pragma once

#include "app/design/ColorPair.h"
#include "core/state/ConnectionCheck.h"
// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "core/text/TextKey.h"
#endif

#include <QElapsedTimer>
#include <QWidget>

class QVBoxLayout;

namespace quillbrook {

// The steps of a connection check, one row each: a mark for the step's state, its title and,
// when there is one, its detail (in the failure colour once the step failed). A screen reader
// reads each row as its title, its state in words and its detail, since the mark alone is drawn.
class ChecklistView : public QWidget {
    Q_OBJECT

public:
    explicit ChecklistView(QWidget* parent = nullptr);

    // Shows `checks` (rows made again only when they differ). After `awaitOutcome`, the first list
    // that has an outcome is also announced to screen readers.
    void setChecks(const ConnectionChecks& checks);
    // The user started a verification: its outcome is announced once it arrives, even when it
    // equals the one shown before (the same failure again).
    void awaitOutcome() { m_awaitingOutcome = true; }
    // What a finished list announces: its failed step, else its first step passed with a
    // warning, else that the verification passed; nothing while a step waits or runs.
    static QString outcome(const ConnectionChecks& checks);
    const ConnectionChecks& checks() const { return m_checks; }

    // The mark of a state: a symbol and its colour; `running` has no symbol (a spinner turns).
    struct Mark {
        const char* symbol;
        ColorPair color;
        double opacity;
    };
    static Mark markFor(ConnectionCheck::State state);
    static ColorPair titleColor(ConnectionCheck::State state);
    static ColorPair detailColor(ConnectionCheck::State state);
    // The state in words, as the row's accessible name tells it.
    static TextKey stateWord(ConnectionCheck::State state);
    // The row's accessible name: "Repository access: failed — The repository was not found."
    static QString accessibleName(const ConnectionCheck& check);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QWidget* makeRow(const ConnectionCheck& check);

    ConnectionChecks m_checks;
    QVBoxLayout* m_rows;
    bool m_built = false;
    bool m_awaitingOutcome = false;
    // An outcome shown and not told yet, and whether the list's description says it to the
    // keyboard here (changed while it holds it, or read as the keyboard came).
    bool m_outcomeWaiting = false;
    bool m_outcomeRead = false;
    // Since an outcome was announced; the rows the description holds, and whether they are kept
    // out of it while the keyboard that followed that outcome stays here.
    QElapsedTimer m_told;
    QString m_described;
    bool m_quiet = false;
};

} // namespace quillbrook
