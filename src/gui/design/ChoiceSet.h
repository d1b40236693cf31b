#pragma once

#include "gui/design/keyboard/RovingTabStop.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

namespace quillbrook {

// A set of choices drawn as controls of their own (a row of chips, of swatches), at most one of
// them chosen, read by screen readers as radio buttons with the chosen one checked, in a group (the
// host) named by what the set sets. The keyboard
// reaches the set in one Tab stop, the chosen choice (the first while none is); the arrow keys,
// Home and End move to another choice and choose it, as a segmented picker's segments do. A
// pointer's press gives the pressed choice the keyboard, so it stays there when choosing builds
// anew what the choice shows. Owned by its host.
class ChoiceSet : public QObject {
public:
    // `title` is a text key naming the set for screen readers (none: the host is named already);
    // `choose` runs with the index of the choice the keyboard moved to.
    ChoiceSet(QWidget* host, const QString& title, std::function<void(std::size_t)> choose);

    // The choices in order; each keeps its own role and press action.
    void setChoices(std::vector<QWidget*> choices);
    // Marks the chosen choice (none: null), after a render. The Tab stop follows it unless the
    // keyboard is in the set already.
    void setChosen(const QWidget* chosen);
    // The choice Tab reaches.
    QWidget* tabStop() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_host;
    std::function<void(std::size_t)> m_choose;
    std::vector<QWidget*> m_choices;
    RovingTabStop m_stop;
};

} // namespace quillbrook
