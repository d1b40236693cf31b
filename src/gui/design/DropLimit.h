#pragma once

#include <QObject>

#include <functional>

class QMimeData;
class QWidget;

namespace quillbrook {

// A drop that a field would refuse (it would take the field past a limit) is refused to the
// drag's source before anything is taken: as the drag enters and moves over the field, the
// answer is Qt::IgnoreAction (a move and the drop declined, so the source is told no action at
// all), and so it is at the drop. So a move from another application's
// editor never deletes text there that landed nowhere. The field is told why once a drag, as a
// refused paste is. A drag of the field's own text within it brings nothing new and is never
// refused by it. Watches the widget drag events reach: a text editor's viewport, a line field.
class DropLimit : public QObject {
public:
    // `refuses` judges what a drop from elsewhere brings (asked once a drag, as it enters);
    // `refused` tells why. The filter goes with `target`.
    DropLimit(QWidget* target, std::function<bool(const QMimeData&)> refuses, std::function<void()> refused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(const QMimeData&)> m_refuses;
    std::function<void()> m_refused;
    // Whether the drag over the field was judged, what the judge said, and whether the field was
    // told.
    bool m_judged = false;
    bool m_refusing = false;
    bool m_told = false;
};

} // namespace quillbrook
