#pragma once

#include <QAccessible>

#include <functional>

class QWidget;

namespace quillbrook {

// A plain widget that acts as a control (a card, a chip, a line that opens something) described
// to screen readers as one: a role (a button, or a radio button where one of a set is chosen), a
// press action that does what a click does and, for a set, whether it is the chosen one. Its
// description is left out where it would only repeat its name.
class AccessibleControl {
public:
    // Describes `widget` as a control of `role` whose press action runs `press`.
    static void mark(QWidget* widget, QAccessible::Role role, std::function<void()> press);
    // Describes `widget`, a part that holds controls and is none itself (a sheet drawn inside the
    // panel), as one of `role` (a dialog, an alert) with no action of its own.
    static void markPart(QWidget* widget, QAccessible::Role role);
    // Whether `widget` is the chosen one of its set: checked for radio and check buttons, selected
    // otherwise. Screen readers hear the change.
    static void setChosen(QWidget* widget, bool chosen);
    static bool isChosen(const QWidget* widget);
    // Whether `widget` is marked as one of a set's choices (a radio or check button).
    static bool isChoice(const QWidget* widget);
    // Whether `widget` is marked as a control that acts when pressed (not a part that holds some).
    static bool isPressable(const QWidget* widget);
};

} // namespace quillbrook
