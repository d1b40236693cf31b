#pragma once

#include "gui/design/ThemedLabel.h"

namespace quillbrook {

// A one-line label that shortens its text with an ellipsis instead of growing; the full text is
// its tooltip while shortened.
class ElidedLabel : public ThemedLabel {
    Q_OBJECT

public:
    ElidedLabel(const QString& text, const QFont& font, const ColorPair& color, double opacity = 1.0,
                QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace quillbrook
