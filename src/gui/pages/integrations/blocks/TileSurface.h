#pragma once

#include <QWidget>

class QVBoxLayout;

namespace quillbrook {

// The rounded surface of the detail page's tiles: the field colour at an opacity, outlined with
// the stroke colour, corner radius 9, content inset 10 and 4 apart (lengths follow the panel
// size). It takes the full width offered.
class TileSurface : public QWidget {
    Q_OBJECT

public:
    explicit TileSurface(double fillOpacity, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    double m_fillOpacity;
};

} // namespace quillbrook
