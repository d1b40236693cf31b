#pragma once

#include "gui/design/MarkTile.h"

namespace quillbrook {

// A 20-point tile of a colour with a white symbol, marking navigation entries.
class IconTile : public MarkTile {
    Q_OBJECT

public:
    IconTile(std::string icon, const QColor& tint, QWidget* parent = nullptr);
};

} // namespace quillbrook
