#pragma once

#include "app/design/Tone.h"

#include <QWidget>

namespace quillbrook {

// A short text in a tone's colour on a capsule of that colour at 0.13 opacity.
class StatusPill : public QWidget {
    Q_OBJECT

public:
    // `text` is a text key.
    StatusPill(const QString& text, Tone tone, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    Tone tone() const { return m_tone; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    Tone m_tone;
};

} // namespace quillbrook
