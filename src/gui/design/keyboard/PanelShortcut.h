#pragma once

#include <Qt>

#include <functional>

class QKeySequence;
class QShortcut;
class QWidget;

namespace quillbrook {

// The panel's shortcuts act once per press: a key held down past the repeat delay sends repeats,
// which do nothing (a held Ctrl+N made a note per repeat, a held Space started and paused the
// timer over and over), as a held Return or Space on a button presses it once. Every shortcut of
// the panel is made here. Each acts in its turn: after the keys typed before it, which a screen
// reader may still hold (`InputOrder`).
class PanelShortcut {
public:
    // A shortcut for `keys` on `parent`, in `context`, that runs `action` once per press.
    static QShortcut* add(const QKeySequence& keys, QWidget* parent, Qt::ShortcutContext context,
                          std::function<void()> action);

    // Whether `shortcut` would still be taken: enabled, its widget shown in the active window and,
    // for a widget's own, holding the keyboard. Asked when it acts after keys typed before it, which
    // may have changed the page.
    static bool applies(const QShortcut& shortcut);
};

} // namespace quillbrook
