#pragma once

#include "gui/design/FocusMemory.h"
#include "gui/design/Switch.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "x11/KeyboardHolder.h"
#include "x11/X11Session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillbrook::test {

// The four rules a keyboard user relies on after every key: the control holding the keyboard is
// seen (it draws differently without the keyboard), was handed there (not dropped on the control
// Qt's fallback picks), lies in view, and Tab goes in the order things are drawn. Each broken rule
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

    // What the control and two pixels round it look like in its window now (a ring may be drawn
    // just outside the control, by the control or by what holds it), and where that was.
    struct Look {
        QPoint at;
        QImage around;
        QImage own;
    };
    static Look lookOf(QWidget* control) {
        QWidget* window = control->window();
        const QPoint at = control->mapTo(window, QPoint(0, 0));
        const QRect around = QRect(at, control->size()).adjusted(-2, -2, 2, 2).intersected(window->rect());
        return {at, window->grab(around).toImage(), control->grab().toImage()};
    }
    // Whether two looks of one control differ so that the eye sees it: a few pixels (a caret, a
    // ring's corner) change by a strong step in some channel, compared round it when it stayed in
    // place, else itself. A faint ring (an accent ring on an accent fill, seen only in the
    // smoothing of its edge) is not enough.
    static bool differ(const Look& first, const Look& second) {
        const bool inPlace = first.at == second.at;
        const QImage& a = inPlace ? first.around : first.own;
        const QImage& b = inPlace ? second.around : second.own;
        if (a.size() != b.size())
            return true;
        const QImage one = a.convertToFormat(QImage::Format_ARGB32);
        const QImage two = b.convertToFormat(QImage::Format_ARGB32);
        constexpr int kNeeded = 8;
        int changed = 0;
        for (int y = 0; y < one.height(); ++y) {
            const auto* left = reinterpret_cast<const QRgb*>(one.constScanLine(y));
            const auto* right = reinterpret_cast<const QRgb*>(two.constScanLine(y));
            for (int x = 0; x < one.width(); ++x) {
                const int step = std::max({std::abs(qRed(left[x]) - qRed(right[x])),
                                           std::abs(qGreen(left[x]) - qGreen(right[x])),
                                           std::abs(qBlue(left[x]) - qBlue(right[x])),
                                           std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
                if (step >= kStrongStep && ++changed >= kNeeded)
                    return true;
            }
        }
        return false;
    }
    // A step of a colour channel the eye tells apart at once, on any background.
    static constexpr int kStrongStep = 96;

    // Rule 1 where the walk ends: the control with the keyboard, its focus taken away and given back
    // as Tab gives it, must look different. Takes the keyboard away for a moment.
    void checkSeenNow(const std::string& where) {
        QWidget* focused = QApplication::focusWidget();
        // A control out of view draws nothing either way; rule 3 tells of it.
        if (focused == nullptr || !checkInView(where, focused))
            return;
        const Look with = lookOf(focused);
        QPointer<QWidget> held = focused;
        focused->clearFocus();
        X11Session::settle(30);
        if (held.isNull())
            return;
        const Look without = lookOf(held);
        held->setFocus(Qt::TabFocusReason);
        X11Session::settle(30);
        if (!differ(with, without))
            report(where, "seen", held, "draws the same with the keyboard as without it");
    }

    // Rule 3: the control lies inside every parent that clips it, up to its window; one larger than
    // a parent fills it along that side, with its caret (an editor's line typed at) inside it.
    // Whether it does.
    bool checkInView(const std::string& where, const QWidget* control) {
        if (control == nullptr)
            return true;
        // Qt's answer for a widget without a caret is its middle, which names no line.
        const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const bool hasCaret =
            !caret.isEmpty() && caret != control->QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect();
        for (const QWidget* parent = control->parentWidget(); parent != nullptr;
             parent = parent->parentWidget()) {
            const QRect within(control->mapTo(parent, QPoint(0, 0)), control->size());
            const QRect clip = parent->rect();
            const auto fits = [](int start, int length, int clipStart, int clipLength) {
                return length <= clipLength ? start >= clipStart && start + length <= clipStart + clipLength
                                            : start <= clipStart && start + length >= clipStart + clipLength;
            };
            if (!fits(within.x(), within.width(), clip.x(), clip.width()) ||
                !fits(within.y(), within.height(), clip.y(), clip.height())) {
                report(where, "in view", control,
                       "lies outside " + std::string(parent->metaObject()->className()) + " \"" +
                           parent->objectName().toStdString() + "\" (" + rectText(within) + " in " +
                           rectText(clip) + ")");
                return false;
            }
            if (hasCaret && (within.width() > clip.width() || within.height() > clip.height()) &&
                !clip.contains(caret.translated(within.topLeft()))) {
                report(where, "in view", control,
                       "fills " + std::string(parent->metaObject()->className()) + " \"" +
                           parent->objectName().toStdString() + "\" with its caret outside it (" +
                           rectText(caret.translated(within.topLeft())) + " in " + rectText(clip) + ")");
                return false;
            }
            if (parent->isWindow())
                return true;
        }
        return true;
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

    // Faults the walk found that are not mended yet, each open in the tracker: printed, not failed,
    // so the walk still fails on every other. Remove a line once its fault is mended.
    static bool known(const std::string& where, const std::string& rule, const std::string& control) {
        struct Known {
            const char* where;
            const char* rule;
            const char* control;
        };
        static constexpr Known kKnown[] = {
            // The switcher's ring does not come back after Esc closes its menu.
            {"Esc in the open project menu", "seen", "ProjectSwitcher"},
        };
        return std::any_of(std::begin(kKnown), std::end(kKnown), [&](const Known& entry) {
            return where.find(entry.where) != std::string::npos && rule == entry.rule &&
                   control.find(entry.control) != std::string::npos;
        });
    }

    // One failure per place, rule and control.
    void report(const std::string& where, const std::string& rule, const QWidget* control,
                const std::string& what) {
        const std::string line = "[" + where + "] rule \"" + rule + "\": " + name(control) + " " + what;
        if (!m_reported.insert(rule + "|" + where + "|" + name(control)).second)
            return;
        if (known(where, rule, name(control)))
            std::cout << "known, not mended yet: " << line << std::endl;
        else
            ADD_FAILURE() << line;
    }

    // The kinds of control the keyboard reached, by appearance.
    void reached(const std::string& appearance, const QWidget* control) {
        m_kinds[appearance].insert(kindOf(control));
    }
    const std::set<std::string>& kindsReached(const std::string& appearance) { return m_kinds[appearance]; }

private:
    static std::string rectText(const QRect& rect) {
        return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
               std::to_string(rect.width()) + "×" + std::to_string(rect.height());
    }

    std::set<std::string> m_reported;
    std::map<std::string, std::set<std::string>> m_kinds;
};

} // namespace quillbrook::test
