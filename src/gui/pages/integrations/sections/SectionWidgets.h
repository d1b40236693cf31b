#pragma once

// moc cannot read the constrained templates of the text keys; it needs none of these.
#ifndef Q_MOC_RUN
#include "gui/pages/integrations/sections/SectionParts.h"
#endif

#include <optional>

class QBoxLayout;
class QColor;
class QHBoxLayout;
class QWidget;

namespace quillbrook {

class ElidedLabel;
class EmptyState;
class ThemedLabel;

// Small pieces the list sections' views share.
namespace section_widgets {

// Shows the placeholder while `empty` holds one, building it at `index` of the layout the
// first time; hides it otherwise.
void showEmptyState(EmptyState*& shown, const std::optional<SectionEmptyState>& empty, QBoxLayout* layout,
                    int index, QWidget* parent);

// A secondary note of fixed text at the given size, wrapping.
ThemedLabel* note(double size, QWidget* parent);

// Sets a note's text key, or hides it without one.
void showNote(ThemedLabel* label, const std::optional<TextKey>& text);

// The heading of a section that reads one record (a website, a hosted project): an icon tile,
// the record's title over a monospaced subtitle, then whatever the caller adds to `row`. The
// title and subtitle shorten with an ellipsis (the whole text on hover and for screen readers),
// so a long name never makes the page wider than the panel.
struct RecordHeading {
    QHBoxLayout* row;
    ElidedLabel* title;
    ElidedLabel* subtitle;
};
RecordHeading recordHeading(const char* icon, const QColor& tint, QWidget* parent);

} // namespace section_widgets

} // namespace quillbrook
