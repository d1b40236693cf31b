#pragma once

#include "app/platform/DesktopSettings.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QString>

namespace quillbrook {

// Desktop preferences from the desktop portal's settings on the session bus: the colour scheme of
// "org.freedesktop.appearance" and GNOME's "enable-animations". Values are read asynchronously
// when built (the portal may take a moment to start) and then followed through "SettingChanged",
// heard only from the owner of the portal's well-known name. Without a portal both read as "no
// preference" and animations stay on.
class PortalDesktopSettings : public DesktopSettings {
    Q_OBJECT

public:
    explicit PortalDesktopSettings(QDBusConnection sessionBus, QObject* parent = nullptr);

    ColorScheme colorScheme() const override { return m_colorScheme; }
    bool reduceMotion() const override { return m_reduceMotion; }

    static constexpr const char* kService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kInterface = "org.freedesktop.portal.Settings";
    static constexpr const char* kAppearanceNamespace = "org.freedesktop.appearance";
    static constexpr const char* kColorSchemeKey = "color-scheme";
    static constexpr const char* kInterfaceNamespace = "org.gnome.desktop.interface";
    static constexpr const char* kAnimationsKey = "enable-animations";

    // The portal's colour-scheme number: 1 dark, 2 light, anything else no preference.
    static ColorScheme colorSchemeFromValue(const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const char* group, const char* key);
    void apply(const QString& group, const QString& key, const QVariant& value);

    QDBusConnection m_bus;
    ColorScheme m_colorScheme = ColorScheme::noPreference;
    bool m_reduceMotion = false;
};

} // namespace quillbrook
