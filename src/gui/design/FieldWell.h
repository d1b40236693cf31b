#pragma once

#include "app/design/ColorPair.h"

#include <QWidget>

namespace quillbrook {

// The well behind a text field: rounded (radius 7), filled with the field colour and outlined,
// holding its editor padded 8 at the sides and 6 above and below.
class FieldWell : public QWidget {
    Q_OBJECT

public:
    explicit FieldWell(QWidget* editor, QWidget* parent = nullptr);

    void setBorder(const ColorPair& color, double opacity);
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorPair m_border;
    double m_borderOpacity = 1.0;
};

} // namespace quillbrook
