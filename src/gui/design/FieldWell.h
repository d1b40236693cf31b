#pragma once

#include "app/design/ColorPair.h"

#include <QWidget>

namespace quillbrook {

// The well behind a text field: rounded (radius 7), filled with the field colour and outlined,
// holding its editor padded 8 at the sides and 6 above and below. While the editor holds the
// keyboard the well draws the keyboard's ring inside its outline, as the style draws one round a
// framed field, so a field with the keyboard shows more than its caret.
class FieldWell : public QWidget {
    Q_OBJECT

public:
    explicit FieldWell(QWidget* editor, QWidget* parent = nullptr);

    void setBorder(const ColorPair& color, double opacity);
    QColor borderColor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_editor;
    ColorPair m_border;
    double m_borderOpacity = 1.0;
};

} // namespace quillbrook
