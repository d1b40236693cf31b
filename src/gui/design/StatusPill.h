#pragma once

#include "app/design/Tone.h"

#include <QWidget>

namespace quillbrook {

// A short text in a tone's colour on a capsule of that colour at 0.13 opacity. A word from a
// provider can be long: where the pill is given less than its text needs it shortens the text
// with an ellipsis (the whole word on hover and in its accessible name) rather than cutting it.
class StatusPill : public QWidget {
    Q_OBJECT

public:
    // `text` is a text key.
    StatusPill(const QString& text, Tone tone, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    Tone tone() const { return m_tone; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool isElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double textRoom() const;

    QString m_text;
    Tone m_tone;
};

} // namespace quillbrook
