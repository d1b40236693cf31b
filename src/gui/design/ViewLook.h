#pragma once

#include "app/design/AccentChoice.h"

#include <string>

namespace quillbrook {

// What a view reads once when it is built and draws with until it is built again: the language of
// its fixed texts, the panel size's scale of its fonts and lengths, and the accent. A view that
// keeps a value of it rebuilds itself when the current one differs; the appearance is not part of
// it, since it reaches every drawn view through the palette.
struct ViewLook {
    std::string language;
    double scale = 1.0;
    AccentChoice accent = AccentChoice::mint;

    // The look of the moment: the text tables' language, `Metrics` and `Palette`.
    static ViewLook current();

    bool operator==(const ViewLook&) const = default;
};

} // namespace quillbrook
