#pragma once

namespace quillbrook {

// A rectangle in screen points. Core code that speaks of a screen's top edge treats y as growing
// upward (the top edge is maxY()); code that places windows converts where the platform differs.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double midX() const { return x + width / 2; }
    double maxX() const { return x + width; }
    double minY() const { return y; }
    double maxY() const { return y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace quillbrook
