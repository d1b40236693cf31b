#pragma once

#include <QString>

class QWidget;

namespace quillbrook {

// Tells a screen reader a message that no focus move or name change carries: the end of a timer,
// an alert, the outcome of a check. Each window holds one notification object that the eye never
// sees (a pixel that paints nothing and lets the pointer through); a message is shown anew on it,
// which screen readers speak as a notification appearing, and sent as an alert event. Once read it
// hides again, so a later review of the window does not present an old message as current.
class Announcer {
public:
    // How long a message stays shown: the showing event is sent at once, and a screen reader reads
    // the object's name when it handles that event, well within this.
    static constexpr int kShownMilliseconds = 1500;

    // Announces `message` in the window of `within`; nothing for an empty message. Heard only while
    // that window is shown.
    static void announce(QWidget* within, const QString& message);
    // The message last announced in the window of `within`, empty before the first.
    static QString lastMessage(const QWidget* within);
};

} // namespace quillbrook
