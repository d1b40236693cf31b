#pragma once

class QBoxLayout;
class QObject;
class QWidget;

namespace quillbrook {

// How two texts on one line share the width they have between them (a row's title and its value,
// the header's verdict and its freshness line): each whole where both fit; otherwise the longer
// gives way first, down to the shorter's length, and then both alike, neither below its least.
struct WidthShare {
    // What one side asks: all it needs to show whole, and the least it can be shortened to.
    struct Claim {
        int need = 0;
        int least = 0;
    };
    struct Shares {
        int first = 0;
        int second = 0;
        bool operator==(const Shares&) const = default;
    };

    static Shares share(int room, Claim first, Claim second);
    // What a widget asks, read from its own size hints and policy: a largest width set on it to
    // hold it to its share does not feed back.
    static Claim claimOf(const QWidget& widget);
    // The width a line `width` wide leaves to the two parts that share it (each a widget or a
    // layout of `line`): less its margins, the other shown parts at their size hints and the
    // spacing between shown parts.
    static int roomBeside(const QBoxLayout& line, int width, const QObject* first, const QObject* second);
};

} // namespace quillbrook
