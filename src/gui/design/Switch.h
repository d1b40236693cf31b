#pragma once

#include <QAbstractButton>

namespace quillbrook {

// A small on/off switch. Its label is not drawn; it names the switch for assistive technology.
class Switch : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 26;
    static constexpr int kHeight = 15;
    // Room around the capsule for the keyboard's ring, which the capsule's own colour (the accent,
    // while on) would hide if it lay on it.
    static constexpr int kRingRoom = 3;

    // `label` is a text key.
    explicit Switch(const QString& label, bool isOn = false, QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    QSize sizeHint() const override { return {kWidth + 2 * kRingRoom, kHeight + 2 * kRingRoom}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace quillbrook
