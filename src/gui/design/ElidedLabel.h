#pragma once

#include "gui/design/ThemedLabel.h"

namespace quillbrook {

// A one-line label that shortens its text with an ellipsis instead of growing; the full text shows
// on hover while shortened (shown on the tooltip event rather than kept as the tooltip, which Qt
// would also read out as a description repeating the label's name). Line breaks in the text show as spaces
// (`ViewText::oneLine`).
class ElidedLabel : public ThemedLabel {
    Q_OBJECT

public:
    ElidedLabel(const QString& text, const QFont& font, const ColorPair& color, double opacity = 1.0,
                QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool isElided() const;
    // What a hover shows: the full text while shortened, otherwise nothing.
    QString hoverText() const;
    // Where the ellipsis goes: at the end (the default) or, for host names and paths, the middle.
    void setElideMode(Qt::TextElideMode mode);
    // Lets the user select the text with the mouse and copy it (Ctrl+C, or the context menu); a
    // selection in a shortened text takes the whole text it stands for.
    void setSelectable(bool selectable);
    Qt::TextElideMode elideMode() const { return m_elideMode; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;

    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};

} // namespace quillbrook
