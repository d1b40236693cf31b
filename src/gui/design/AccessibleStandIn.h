#pragma once

class QWidget;

namespace quillbrook {

// A widget that stands in for another through its focus proxy (a scroll area's viewport for the
// area, a toolbar that hands a click's focus to the editor it serves) says it has the focus
// whenever the other has it, and a screen reader then finds several objects focused at once. To
// screen readers such a widget is never focused itself: the one it stands for is.
class AccessibleStandIn {
public:
    // Gives every plain widget with a focus proxy (a viewport among them) that reading from now
    // on. Once; later calls do nothing. The application installs it with its style, before any
    // window shows.
    static void install();
    // Makes `standIn` hand its focus to `proxy`, read as above even when its interface was made
    // before.
    static void setFocusProxy(QWidget* standIn, QWidget* proxy);
};

} // namespace quillbrook
