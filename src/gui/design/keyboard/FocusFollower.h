#pragma once

class QScrollArea;
class QTextEdit;
class QWidget;

namespace quillbrook {

// A scroll area that keeps the control holding the keyboard in view: whenever the keyboard lands
// on a control inside it, however it got there (a Tab from outside the area, a shortcut, a
// hand-off, a view built again, the panel reopened), the area scrolls so the control shows, and
// keeps it shown while the layouts the landing set off settle (`InView::keepWhileFocused`). Qt
// scrolls an area only for a Tab pressed inside it. It follows focus changes, never moves: it
// scrolls for a landing, none for a control a pointer press focused (it is under the pointer
// already, and scrolling it away would lose the click).
namespace FocusFollower {

void follow(QScrollArea* area);

// Whether `area` follows the keyboard.
bool follows(const QScrollArea* area);

// Shows `control`, which holds the keyboard, as a landing on it would, when it is inside a
// following area: for a control that kept the keyboard while what holds it was away (the panel
// closed and opened again), which no focus change tells of.
void showAgain(QWidget* control);

// The keyboard comes back to `control`, which held it when what holds it went away (the panel
// closed and opened again): where it shows, even in part, the areas stay where the user left them,
// and the landing that gives it the keyboard again (its window taking the keyboard back) scrolls
// nothing; out of sight, it shows as `showAgain` shows it.
void returnTo(QWidget* control);

// Shows the selection of `editor` (a find's match) with `keyboard` (the control that holds the
// keyboard, the find's field) above it, once the layouts of this turn have settled: the editor
// brings the selection up under its top edge where the areas above it could not show the
// keyboard's control and the selection together otherwise, and every area above it scrolls so
// both show; where they cannot show together, the selection shows.
void showSelection(QTextEdit* editor, QWidget* keyboard);

} // namespace FocusFollower

} // namespace quillbrook
