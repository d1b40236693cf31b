#pragma once

#include "gui/design/keyboard/RovingTabStop.h"

#include <QObject>
#include <QString>

#include <vector>

class QAbstractButton;
class QWidget;

namespace quillbrook {

// A column of entries that picks what shows beside it (the settings sidebar, the integrations
// catalogue), read by screen readers as one list named by its title: each entry a list item, the
// chosen one selected. The keyboard reaches it in one Tab stop, the chosen entry (or the one last
// moved to); the arrow keys, Home and End move the focus along the entries, Return, Enter and
// Space choose the focused one. Owned by its host, the widget read as the list.
class NavigationList : public QObject {
public:
    // `title` is a text key.
    NavigationList(QWidget* host, const QString& title);

    // The entries in order; each is described as a list item whose press action clicks it.
    void setEntries(std::vector<QAbstractButton*> entries);
    // Marks the chosen entry (none: null), after a render. The Tab stop follows it unless the
    // focus is inside the list already; the list's name follows the language.
    void setChosen(const QAbstractButton* chosen);
    // The entry Tab reaches.
    QAbstractButton* tabStop() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retitle();
    // The entry a page up or down from `from`, the ends holding.
    QWidget* pageFrom(QAbstractButton* from, bool down) const;

    QWidget* m_host;
    QString m_title;
    std::vector<QAbstractButton*> m_entries;
    RovingTabStop m_stop;
};

} // namespace quillbrook
