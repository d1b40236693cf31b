#pragma once

#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace quillbrook::test {

// The focused widget as a screen reader names it: its class and accessible name.
inline std::string describeFocus(const QWidget* widget) {
    if (widget == nullptr)
        return "nothing";
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    return std::string(widget->metaObject()->className()) + " \"" +
           (about != nullptr ? about->text(QAccessible::Name) : widget->accessibleName()).toStdString() +
           "\"";
}

// Whether the keyboard is on a shown, named, enabled control of the open panel, with the panel
// the active window (so keys and focus changes reach it).
inline ::testing::AssertionResult keyboardOnAControl(const NotchController& controller) {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr)
        return ::testing::AssertionFailure()
               << "nothing has the keyboard (active window: "
               << (QApplication::activeWindow() != nullptr
                       ? QApplication::activeWindow()->metaObject()->className()
                       : "none")
               << ", the panel's focus child: " << describeFocus(controller.panel().focusWidget()) << ")";
    const std::string name = describeFocus(focused);
    if (focused->window() != &controller.panel())
        return ::testing::AssertionFailure() << name << " is outside the panel";
    if (!focused->isVisible() || !focused->isEnabled())
        return ::testing::AssertionFailure() << name << " is hidden or disabled";
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(focused));
    if (about == nullptr || about->text(QAccessible::Name).isEmpty())
        return ::testing::AssertionFailure() << name << " has no name";
    return ::testing::AssertionSuccess();
}

} // namespace quillbrook::test
