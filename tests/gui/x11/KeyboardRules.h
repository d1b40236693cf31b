#pragma once

#include "gui/design/Switch.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "support/KeyboardMark.h"
#include "x11/KeyboardHolder.h"
#include "x11/X11Session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillbrook::test {

// The rules a keyboard user relies on after every key: the control holding the keyboard is seen
// (it draws differently without the keyboard), was handed there (not dropped on the control Qt's
// fallback picks), lies in view, Tab goes in the order things are drawn, and the keyboard rests
// only on a control Tab reaches (never on a label). Each broken rule
// is one failure naming where it happened, the rule and the control; a control is reported once
// per rule and place, so a walk of forty stops does not bury the others.
class KeyboardRules {
public:
    // The kinds of control the panel has, as the walk counts them.
    static std::string kindOf(const QWidget* control) {
        if (const auto* toggle = qobject_cast<const Switch*>(control))
            return toggle->isOn() ? "switch, on" : "switch, off";
        if (qobject_cast<const AccentSwatch*>(control) != nullptr)
            return "swatch";
        if (control->parentWidget() != nullptr &&
            qobject_cast<const SegmentedPicker*>(control->parentWidget()))
            return "segmented picker";
        if (qobject_cast<const ListEntry*>(control) != nullptr)
            return "list entry";
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // A row's own small button ("×" beside a watched project) shows a symbol, no text.
            if (button->text().isEmpty() && button->width() <= 24 && button->height() <= 24)
                return "row button";
            if (button->isDefault())
                return "default button";
            if (button->isFlat())
                return "flat button";
            return "push button";
        }
        return control->metaObject()->className();
    }

    // The control as a failure names it: its class, accessible name and kind.
    static std::string name(const QWidget* control) {
        return control == nullptr ? std::string("no control")
                                  : describeFocus(control) + " (" + kindOf(control) + ")";
    }

    // Rule 1 where the walk ends: the control with the keyboard, its focus taken away and given back
    // as Tab gives it, must look different. Takes the keyboard away for a moment.
    void checkSeenNow(const std::string& where) {
        QWidget* focused = QApplication::focusWidget();
        // A control out of view draws nothing either way; rule 3 tells of it.
        if (focused == nullptr || !checkInView(where, focused))
            return;
        const KeyboardLook with = lookOf(focused);
        QPointer<QWidget> held = focused;
        focused->clearFocus();
        X11Session::settle(30);
        if (held.isNull())
            return;
        const KeyboardLook without = lookOf(held);
        held->setFocus(Qt::TabFocusReason);
        X11Session::settle(30);
        if (!differ(with, without))
            report(where, "seen", held, "draws the same with the keyboard as without it");
    }

    // Rule 3: the control lies inside every parent that clips it, up to its window; one larger than
    // a parent fills it along that side, with its caret (an editor's line typed at) inside it.
    // Judged once the panel had the time it takes to bring a control in view while its layouts
    // settle (a sheet laid out as it opens, a row appearing above), as a user sees it; a control
    // that goes meanwhile is not judged. Whether it lies in view.
    bool checkInView(const std::string& where, const QWidget* control) {
        if (control == nullptr)
            return true;
        const QPointer<const QWidget> held = control;
        X11Session::waitUntil([&] { return held.isNull() || !outOfView(held).has_value(); }, kSettlingMs);
        if (held.isNull())
            return true;
        const std::optional<std::string> why = outOfView(held);
        if (why)
            report(where, "in view", held, *why);
        return !why.has_value();
    }

    // Rule 5 after a key: the keyboard rests on a control Tab reaches, which draws a ring, never on
    // one that draws none and cannot act (a label, a title) where a hand-off parked it.
    void checkRestsOnAControl(const std::string& where) {
        const QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && (focused->focusPolicy() & Qt::TabFocus) == 0)
            report(where, "rests on a control", focused,
                   "holds the keyboard, though Tab never reaches it and it draws no ring");
    }

    // Rule 2 after a control went (hidden, disabled or deleted while it held the keyboard): the
    // keyboard is on some control, and not on `fallback`, the control Qt's own fallback picks, unless
    // that is where the code hands it (`expected`).
    void checkHanded(const std::string& where, const QWidget* fallback, const QWidget* expected) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) {
            report(where, "handed", nullptr, "holds the keyboard: it was dropped");
            return;
        }
        if (focused == fallback && focused != expected)
            report(
                where, "handed", focused,
                "took the keyboard as Qt's fallback (the next control in the Tab order), not from the code");
    }

    // Rule 4: the control a Tab reached (`to`) is drawn after the one it left (`from`): below it,
    // or beside it on its right; before it for a Shift+Tab (`back`).
    void checkReadingOrder(const std::string& where, const QWidget* from, const QWidget* to, bool back) {
        if (from == nullptr || to == nullptr || (back ? drawnBefore(to, from) : drawnBefore(from, to)))
            return;
        report(where, "reading order", to,
               std::string(back ? "is drawn after " : "is drawn before ") + name(from) +
                   ", which the key left");
    }

    // Whether `second` follows `first` as the panel is read: inside it, below it, or wholly to its
    // right (beside it on its row, or the top of the next column of a page in columns).
    static bool drawnBefore(const QWidget* first, const QWidget* second) {
        const QRect a(first->mapToGlobal(QPoint(0, 0)), first->size());
        const QRect b(second->mapToGlobal(QPoint(0, 0)), second->size());
        if (a.contains(b) || b.contains(a))
            return a.contains(b);
        return a.bottom() < b.top() || a.right() < b.left();
    }

    // One failure per place, rule and control.
    void report(const std::string& where, const std::string& rule, const QWidget* control,
                const std::string& what) {
        const std::string line = "[" + where + "] rule \"" + rule + "\": " + name(control) + " " + what;
        if (!m_reported.insert(rule + "|" + where + "|" + name(control)).second)
            return;
        ADD_FAILURE() << line;
    }

    // The kinds of control the keyboard reached, by appearance.
    void reached(const std::string& appearance, const QWidget* control) {
        m_kinds[appearance].insert(kindOf(control));
    }
    const std::set<std::string>& kindsReached(const std::string& appearance) { return m_kinds[appearance]; }

private:
    // How long the panel may take to bring a control in view while what a key set off settles.
    static constexpr int kSettlingMs = 1000;

    // Why `control` lies out of view now (rule 3), if it does.
    static std::optional<std::string> outOfView(const QWidget* control) {
        // Qt's answer for a widget without a caret is its middle, which names no line.
        const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const bool hasCaret =
            !caret.isEmpty() && caret != control->QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // What shows of the control so far, in the coordinates of the widget below `parent`: a
        // control that fills a clipping parent (a painted list in its scroll area) shows only as
        // much of it as that parent does, to the parents above.
        QRect shown(QPoint(0, 0), control->size());
        const QWidget* below = control;
        for (const QWidget* parent = control->parentWidget(); parent != nullptr;
             parent = parent->parentWidget()) {
            const QRect within = shown.translated(below->mapTo(parent, QPoint(0, 0)));
            const QRect clip = parent->rect();
            const auto fits = [](int start, int length, int clipStart, int clipLength) {
                return length <= clipLength ? start >= clipStart && start + length <= clipStart + clipLength
                                            : start <= clipStart && start + length >= clipStart + clipLength;
            };
            if (!fits(within.x(), within.width(), clip.x(), clip.width()) ||
                !fits(within.y(), within.height(), clip.y(), clip.height())) {
                return "lies outside " + std::string(parent->metaObject()->className()) + " \"" +
                       parent->objectName().toStdString() + "\" (" + rectText(within) + " in " +
                       rectText(clip) + ")";
            }
            const QRect caretThere = caret.translated(control->mapTo(parent, QPoint(0, 0)));
            if (hasCaret && (within.width() > clip.width() || within.height() > clip.height()) &&
                !clip.contains(caretThere)) {
                return "fills " + std::string(parent->metaObject()->className()) + " \"" +
                       parent->objectName().toStdString() + "\" with its caret outside it (" +
                       rectText(caretThere) + " in " + rectText(clip) + ")";
            }
            if (parent->isWindow())
                return std::nullopt;
            shown = within & clip;
            below = parent;
        }
        return std::nullopt;
    }

    static std::string rectText(const QRect& rect) {
        return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
               std::to_string(rect.width()) + "×" + std::to_string(rect.height());
    }

    std::set<std::string> m_reported;
    std::map<std::string, std::set<std::string>> m_kinds;
};

} // namespace quillbrook::test
