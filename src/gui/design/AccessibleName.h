#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace quillbrook {

// Sets a widget's accessible name or description only when it differs. Qt announces every
// assignment to screen readers as a change, the same text included, so a view that renders on
// every tick of the clock or every typed character would otherwise chatter.
class AccessibleName {
public:
    static void set(QWidget* widget, const QString& name);
    static void setDescription(QWidget* widget, const QString& description);
    // Says what `picker` chooses ("Display"). The desktop's accessibility bridge names a combo box
    // by the entry it shows and takes what it chooses from a label that names it as its buddy: a
    // hidden one beside it, kept beside it when it moves to another parent.
    static void setChoiceLabel(QComboBox* picker, const QString& label);
};

} // namespace quillbrook
