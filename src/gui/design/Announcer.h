#pragma once

#include <QString>

class QWidget;

namespace quillbrook {

// Tells a screen reader a message that no focus move or name change carries: the end of a timer,
// an alert, the outcome of a check. Each window holds one notification object that the eye never
// sees (a pixel that paints nothing and lets the pointer through); a message is shown anew on it,
// which screen readers speak as a notification appearing, and sent as an alert event.
class Announcer {
public:
    // Announces `message` in the window of `within`; nothing for an empty message. Heard only while
    // that window is shown.
    static void announce(QWidget* within, const QString& message);
    // The message last announced in the window of `within`, empty before the first.
    static QString lastMessage(const QWidget* within);
};

} // namespace quillbrook
