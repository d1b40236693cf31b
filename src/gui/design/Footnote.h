#pragma once

#include "gui/design/ThemedLabel.h"

namespace quillbrook {

// A small secondary note under the row it explains, wrapped.
class Footnote : public ThemedLabel {
    Q_OBJECT

public:
    // `text` is a text key.
    explicit Footnote(const QString& text, QWidget* parent = nullptr);
};

} // namespace quillbrook
