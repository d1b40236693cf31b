#pragma once

namespace quillbrook {

// How a screen reader reads a scroll area: the viewport, then the scroll bars and the corner
// widget shown at the moment it asks. Qt's own interface lists the same children but reads its
// list without a bound, and the list changes between two of a client's calls whenever a bar shows
// or hides (a layout pass, the window shown or hidden): a client that counted the children and
// then asks for the last one read past the list and took the application down. This interface
// answers every index outside the list of the moment with nothing.
class AccessibleScrollArea {
public:
    // Gives every scroll area this interface from now on: a `QScrollArea` and any other
    // `QAbstractScrollArea` without an interface of its own (text edits and item views keep
    // Qt's, whose children are read within their bounds). Once; later calls do nothing. The
    // application installs it with its style, before any window shows.
    static void install();
};

} // namespace quillbrook
