#pragma once

#include "app/design/ColorPair.h"
#include "core/state/ConnectionCheck.h"

#include <QWidget>

class QVBoxLayout;

namespace quillbrook {

// The steps of a connection check, one row each: a mark for the step's state, its title and,
// when there is one, its detail (in the failure colour once the step failed).
class ChecklistView : public QWidget {
    Q_OBJECT

public:
    explicit ChecklistView(QWidget* parent = nullptr);

    void setChecks(const ConnectionChecks& checks);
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

private:
    QWidget* makeRow(const ConnectionCheck& check);

    ConnectionChecks m_checks;
    QVBoxLayout* m_rows;
};

} // namespace quillbrook
