/*
 * Divides one line's width between two parts. roomBeside finds what the rest of the line leaves
 * them, claimOf turns a widget into its need and its least, and share splits the room by two such
 * claims. Nothing here is stored or set on a widget, so applying the shares is up to the caller.
 */
#include "gui/design/WidthShare.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>

namespace quillbrook {

WidthShare::Shares WidthShare::share(int room, Claim first, Claim second) {
    room = std::max(room, 0);
    if (first.need + second.need <= room)
        return {first.need, second.need};
    // The longer gives way down to the shorter's length; past that both give way alike.
    const bool firstLonger = first.need >= second.need;
    const int shorter = firstLonger ? second.need : first.need;
    int shorterGets = shorter;
    int longerGets = room - shorter;
    // With needs of 100 and 60, a room of 130 gives 70 and 60. A room of 101 would leave the
    // longer only 41, so it is halved into 51 and 50, the odd pixel going to the longer.
    if (longerGets < shorter) {
        longerGets = (room + 1) / 2;
        shorterGets = room - longerGets;
    }
    Shares shares = firstLonger ? Shares{longerGets, shorterGets} : Shares{shorterGets, longerGets};
    // Neither goes below its least: the other gives up what that takes.
    if (shares.first < first.least) {
        shares.first = first.least;
        // When the room cannot hold both leasts, each side still gets its least and the sum
        // exceeds the room.
        shares.second = std::max(room - shares.first, second.least);
    } else if (shares.second < second.least) {
        shares.second = second.least;
        shares.first = std::max(room - shares.second, first.least);
    }
    return shares;
}

WidthShare::Claim WidthShare::claimOf(const QWidget& widget) {
    const QSize hint = widget.sizeHint();
    const int need = std::max(hint.isValid() ? hint.width() : 0, widget.minimumWidth());
    if (!(widget.sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag))
        return {need, need};
    const QSize least = widget.minimumSizeHint();
    // Capped at the need, so a claim's least is never above its need.
    return {need, std::min(need, std::max(least.isValid() ? least.width() : 0, widget.minimumWidth()))};
}

int WidthShare::roomBeside(const QBoxLayout& line, int width, const QObject* first, const QObject* second) {
    const QMargins margins = line.contentsMargins();
    int others = margins.left() + margins.right();
    int shown = 0;
    for (int index = 0; index < line.count(); ++index) {
        QLayoutItem* part = line.itemAt(index);
        if (part->isEmpty())
            continue;
        ++shown;
        const QObject* object = part->layout() != nullptr ? static_cast<const QObject*>(part->layout())
                                                          : static_cast<const QObject*>(part->widget());
        if (object != first && object != second)
            others += part->sizeHint().width();
    }
    // Negative when the other parts alone overfill the line; share takes that as no room.
    return width - others - line.spacing() * std::max(shown - 1, 0);
}

} // namespace quillbrook
