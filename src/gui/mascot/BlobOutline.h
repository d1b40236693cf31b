#pragma once

#include <QPainterPath>
#include <QString>

namespace quillbrook {

// Reads the small outline language the mascot is drawn from: absolute moves ("M"), cubic curves
// ("C") and closes ("Z", "z"). Numbers are separated by spaces or commas, and a minus sign starts a
// new number. Every other letter ends what came before and draws nothing; the reader never fails.
class BlobOutline {
public:
    BlobOutline() = delete;

    static QPainterPath parse(const QString& text);
};

} // namespace quillbrook
