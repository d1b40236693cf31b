/*
 * Defers the accent's lookup to drawing: an accent tint ignores its stored pair and reads the
 * palette at each resolve.
 */
#include "gui/design/TileTint.h"

#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"

namespace quillbrook {

TileTint TileTint::accent() {
    TileTint tint(Palette::accent());
    tint.m_accent = true;
    return tint;
}

QColor TileTint::resolve(const QWidget* widget) const {
    return ViewColors::resolve(widget, m_accent ? Palette::accent() : m_pair);
}

} // namespace quillbrook
