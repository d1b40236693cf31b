#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace quillbrook {

// Where the keyboard was inside a view that is about to be built again (a look change, a new
// state), and how it came there, so `KeyboardHandOff` gives it back in the new view: to the control
// in the same place, else to the view's first control, as the keyboard or the pointer brought it.
class FocusMemory {
public:
    FocusMemory() = default;

    // Notes the focused control when it lies inside `view` (or is `view`); holds nothing otherwise.
    static FocusMemory of(const QWidget* view);
    // Where the keyboard was in `page`, a page about to be replaced by another: as `of`, and also
    // while the keyboard is on its way between two controls (its window active, no control holding
    // it: a render of the page let it go for a part shown on the next pass), since the page going
    // takes that way with it. On its way, it counts as in the page, at no place of its own.
    static FocusMemory ofPageGoing(const QWidget* page);

    // Whether a control inside the view had the focus.
    bool held() const { return !m_path.empty(); }
    bool fromKeyboard() const { return m_keyboard; }

    // The control of `view` in the remembered one's place, when it takes the keyboard now.
    QWidget* samePlaceIn(QWidget* view) const;
    // The same place, else the control at the remembered one's rank among the view's Tab stops,
    // else the view's first; null when it has none.
    QWidget* nearestPlaceIn(QWidget* view) const;
    // Declares the part of `view` the keyboard enters when it comes to the view as a whole
    // (`entryIn`): a page made for what the user asked for (a settings pane) takes it
    // there rather than on its own first control. Null declares none.
    static void setEntry(QWidget* view, QWidget* entry);
    // The first control of `view`'s declared entry while it has one (null while the entry shows
    // none yet), else of `view`.
    static QWidget* entryIn(QWidget* view);
    // Whether `view` declared an entry.
    static bool declaresEntry(const QWidget* view);

    // The first control of `view` that Tab reaches (shown, enabled), or null; where that is one of
    // a set of choices (radio buttons, provider tabs), the chosen one of the set.
    static QWidget* firstTabStopIn(const QWidget* view, const QWidget* except = nullptr);

private:
    // One step down from the view: the child's class and its rank among its siblings of that class.
    struct Step {
        QString className;
        int rank = 0;
    };

    std::vector<Step> m_path;
    // The control's rank among the view's Tab stops, when the path finds nothing.
    int m_stop = -1;
    bool m_keyboard = false;
};

} // namespace quillbrook
