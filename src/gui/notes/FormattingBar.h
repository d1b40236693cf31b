#pragma once

#include "gui/design/keyboard/RovingTabStop.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QMenu;

namespace quillbrook {

class RichTextEditor;
class IconButton;

// The link between the formatting bar and the editor shown last: editors register themselves,
// and the bar acts on whichever one is there when a command runs. The pointer clears itself when
// that editor is destroyed.
struct RichTextHost {
    QPointer<RichTextEditor> textView;
};

// The row of formatting commands above a note's editor: bold, italic, underline, strikethrough
// and code; text colour and highlight menus; the text size menu; bulleted, numbered and checked
// lines; clearing. Every command acts on the host's editor at the moment it runs (nothing without
// one) and is one edit of it. A click on its buttons never takes the keyboard focus from the
// editor; from the keyboard the bar is one Tab stop (or `enter` from the editor) whose arrow keys,
// Home and End move along the buttons, and Escape goes back to the editor.
class FormattingBar : public QWidget {
    Q_OBJECT
public:
    explicit FormattingBar(RichTextHost& host, QWidget* parent = nullptr);

    // Texts again in the current language.
    void retranslate();
    // Gives the keyboard to the bar's button reached last (the first at the start).
    void enter();

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the keyboard to the stop before the editor, its bar and its find row.
    void leaveBackwards();

    IconButton* addButton(const char* symbol, const char* label,
                          std::function<void(RichTextEditor&)> command);
    IconButton* addMenu(const char* symbol, const char* label, QMenu* menu);
    void addDivider();
    void run(const std::function<void(RichTextEditor&)>& command);
    void rebuildMenus();

    RichTextHost& m_host;
    QMenu* m_colors = nullptr;
    QMenu* m_highlights = nullptr;
    QMenu* m_sizes = nullptr;
    struct Labelled {
        IconButton* button;
        const char* symbol;
        const char* label;
    };
    std::vector<Labelled> m_buttons;
    // Tab only: a click on a button leaves the keyboard in the editor. The stop holds the bar's
    // place in the Tab order, from which Qt reaches the editor the bar hands its focus to.
    RovingTabStop m_roving{this, Qt::TabFocus};
};

} // namespace quillbrook
