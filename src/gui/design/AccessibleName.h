#pragma once

#include <QString>

class QWidget;

namespace quillbrook {

// Sets a widget's accessible name or description only when it differs. Qt announces every
// assignment to screen readers as a change, the same text included, so a view that renders on
// every tick of the clock or every typed character would otherwise chatter.
class AccessibleName {
public:
    static void set(QWidget* widget, const QString& name);
    static void setDescription(QWidget* widget, const QString& description);
};

} // namespace quillbrook
