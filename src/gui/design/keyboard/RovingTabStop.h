#pragma once

#include <Qt>

#include <utility>
#include <vector>

class QWidget;

namespace quillbrook {

// The Tab-stop bookkeeping of every set of controls reached in one Tab stop (a segmented picker's
// segments, a `ChoiceSet`'s choices, a category's provider tabs, a `NavigationList`'s entries):
// only the stop takes the keyboard, and the arrow keys, Home and End
// move it among the members that are shown and enabled. The members keep their place in the Tab
// order while they take none (`ReadingOrder`), so the stop is reached where the set is drawn.
class RovingTabStop {
public:
    // `stopPolicy` is the focus the stop takes: Tab only, for a set that a click must not take the
    // keyboard to.
    explicit RovingTabStop(const QWidget* host, Qt::FocusPolicy stopPolicy = Qt::StrongFocus)
        : m_host(host), m_stopPolicy(stopPolicy) {}

    void setMembers(std::vector<QWidget*> members) { m_members = std::move(members); }
    const std::vector<QWidget*>& members() const { return m_members; }
    // The member Tab reaches, or null.
    QWidget* stop() const;
    // Makes `stop` the only member that takes the keyboard (none: null).
    void moveTo(QWidget* stop);
    // Whether the keyboard is on one of the members.
    bool holdsFocus() const;
    // The member a key moves to from `from`: Up and Left the one before, Down and Right the one
    // after (past either end: round to the other where `wraps`, else staying), Home and End the
    // first and last. Null for any other key, or where `from` is not one that is shown and enabled.
    QWidget* target(const QWidget* from, int key, bool wraps) const;

private:
    const QWidget* m_host;
    Qt::FocusPolicy m_stopPolicy;
    std::vector<QWidget*> m_members;
};

} // namespace quillbrook
