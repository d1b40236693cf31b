#pragma once

#include <Qt>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace quillbrook {

// The Tab-stop bookkeeping of every set of controls reached in one Tab stop (a segmented picker's
// segments, a `ChoiceSet`'s choices, a category's provider tabs, a `NavigationList`'s entries):
// only the stop takes the keyboard, and the arrow keys, Home and End
// move it among the members that are shown and enabled. The members keep their place in the Tab
// order while they take none (`ReadingOrder`), so the stop is reached where the set is drawn; a
// set that `ReadingOrder` leaves alone (the formatting bar, which hands a click's focus to the
// editor beside it) has its stop hold the set's place instead (`holdPlaceWithStop`).
class RovingTabStop {
public:
    // `stopPolicy` is the focus the stop takes: Tab only, for a set that a click must not take the
    // keyboard to.
    explicit RovingTabStop(const QWidget* host, Qt::FocusPolicy stopPolicy = Qt::StrongFocus)
        : m_host(host), m_stopPolicy(stopPolicy) {}

    void setMembers(std::vector<QWidget*> members) { m_members = std::move(members); }
    // Each new stop takes the place in the Tab order of the one before it, so Tab and Shift+Tab
    // leave the set from where its first stop was put, wherever the arrows moved it.
    void holdPlaceWithStop() { m_holdsPlace = true; }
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
    // The same move among `count` entries that are not widgets (a menu's actions), by index among
    // those that can be reached: from none (`from` empty), only Home and End move.
    static std::optional<std::size_t> step(std::optional<std::size_t> from, std::size_t count, int key,
                                           bool wraps);

private:
    const QWidget* m_host;
    Qt::FocusPolicy m_stopPolicy;
    std::vector<QWidget*> m_members;
    bool m_holdsPlace = false;
};

} // namespace quillbrook
