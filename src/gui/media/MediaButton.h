#pragma once

#include <QAbstractButton>

namespace quillbrook {

// One of the now-playing strip's three buttons: a media symbol in a square, reachable with the
// keyboard (Tab, then Space or Return) and named for screen readers by its label. Its colours follow the
// appearance of the window it sits in.
class MediaButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Symbol { previous, play, pause, next };

    explicit MediaButton(QWidget* parent = nullptr);

    // The symbol, its size in points, and the label shown as tooltip and given to screen readers.
    void set(Symbol symbol, double symbolSize, const QString& label);
    Symbol symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The focus ring shows only for focus that came from the keyboard, not for the focus a
    // window hands its first button when it opens.
    Symbol m_symbol = Symbol::play;
    double m_symbolSize = 11;
};

} // namespace quillbrook
