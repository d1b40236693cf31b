#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace quillbrook {

// Where the keyboard was inside a view that is about to be built again (a look change, a new
// state), so the new view gives it back: to the control in the same place, else to the view's
// first control. The focus comes back as the keyboard or the pointer brought it, so the keyboard's
// ring shows again only where it showed before.
class FocusMemory {
public:
    FocusMemory() = default;

    // Notes the focused control when it lies inside `view` (or is `view`); holds nothing otherwise.
    static FocusMemory of(const QWidget* view);

    // Whether a control inside the view had the focus.
    bool held() const { return !m_path.empty(); }
    bool fromKeyboard() const { return m_keyboard; }

    // Gives the focus to the control of `view` in the remembered one's place, else to the view's
    // first control; does nothing when nothing was held.
    void restoreIn(QWidget* view) const;
    // Gives the focus to the first control of `view` (of its declared entry, see `setEntry`),
    // another view taking the place of the one that held it; does nothing when nothing was held.
    void restoreFirstIn(QWidget* view) const;
    // Declares the part of `view` the keyboard enters when it comes to the view as a whole
    // (`restoreFirstIn`): a page made for what the user asked for (a settings pane) takes it
    // there rather than on its own first control. Null declares none.
    static void setEntry(QWidget* view, QWidget* entry);

    // The first control of `view` that Tab reaches (shown, enabled), or null; where that is one of
    // a set of choices (radio buttons, provider tabs), the chosen one of the set.
    static QWidget* firstTabStopIn(const QWidget* view, const QWidget* except = nullptr);
    // Gives `target` the focus as the keyboard (a ring shows) or the pointer (none) brought it.
    static void give(QWidget* target, bool fromKeyboard);

private:
    // One step down from the view: the child's class and its rank among its siblings of that class.
    struct Step {
        QString className;
        int rank = 0;
    };

    // The control in the remembered one's place in `view`, when it takes the keyboard now.
    QWidget* samePlaceIn(QWidget* view) const;

    std::vector<Step> m_path;
    // The control's rank among the view's Tab stops, when the path finds nothing.
    int m_stop = -1;
    bool m_keyboard = false;
};

} // namespace quillbrook
