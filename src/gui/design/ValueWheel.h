#pragma once

#include <QObject>

class QWidget;

namespace quillbrook {

// The wheel over a value control (a combo box, a slider, a spin box) changes its value only while
// that control holds the keyboard; otherwise it goes on to what contains the control, so the pane
// the pointer rests in scrolls as it does over any other part of it. A user scrolling a settings
// pane or a note passes the pointer over such controls without meaning to change them (and a
// change is stored at once). The wheel no longer gives such a control the keyboard either, so it
// takes the wheel only after a click or Tab. Scroll bars are not value controls here.
//
// One filter for the whole application, installed with the style (`PanelStyle::install`).
class ValueWheel : public QObject {
    Q_OBJECT

public:
    // Makes the rule the application's (once; later calls do nothing).
    static void install();

    // The combo box, slider or spin box `widget` is, or none.
    static bool isValueControl(const QWidget* widget);
    // Whether the wheel over `control` changes its value now.
    static bool takesWheel(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace quillbrook
