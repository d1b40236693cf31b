#pragma once

#include <QObject>

namespace quillbrook {

// The desktop's appearance preferences the panel follows: its colour scheme and whether it wants
// animations reduced. Tests give fakes; the real one reads the desktop portal.
class DesktopSettings : public QObject {
    Q_OBJECT

public:
    // What the desktop asks for; `noPreference` also when it says nothing.
    enum class ColorScheme { noPreference, dark, light };

    using QObject::QObject;

    virtual ColorScheme colorScheme() const = 0;
    virtual bool reduceMotion() const = 0;

Q_SIGNALS:
    // Either value changed.
    void changed();
};

} // namespace quillbrook
