#pragma once

#include <QWidget>

class QVBoxLayout;

namespace quillbrook {

// The card surface of the panel: rounded (radius 12), filled with the card colour and outlined,
// its content padded by a length that follows the panel size and kept at the top leading corner.
class Card : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 12;

    explicit Card(double padding = 12, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_layout; }
    void addWidget(QWidget* widget);
    // The inner padding in points after the length rule.
    int padding() const { return m_padding; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    int m_padding;
};

} // namespace quillbrook
