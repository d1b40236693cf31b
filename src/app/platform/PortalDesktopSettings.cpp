/*
 * Keeps two desktop preferences up to date from the portal's replies and change signals. The
 * constructor subscribes and then sends two asynchronous reads; replies and signals both end in
 * apply, which picks the preference by group and key. There the value is unwrapped, compared with
 * the stored one and, when it differs, stored before changed is emitted, so a listener that asks
 * back sees the new value.
 */
#include "app/platform/PortalDesktopSettings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quillbrook {
namespace portal_desktop_settings_detail {

// The portal wraps a setting's value in one variant, older versions in two; unwrap them all.
QVariant unwrap(QVariant value) {
    // Each round removes one wrapper, at most four. A reply holding a variant inside a variant
    // around 1 takes two rounds and gives the plain 1; a value that is not wrapped comes back
    // untouched.
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>() &&
                        value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace portal_desktop_settings_detail

PortalDesktopSettings::PortalDesktopSettings(QDBusConnection sessionBus, QObject* parent)
    : DesktopSettings(parent), m_bus(std::move(sessionBus)) {
    if (!m_bus.isConnected())
        return;
    // Subscribed before the reads are sent, so a change made while a read is under way is still
    // heard.
    m_bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                  QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(kAppearanceNamespace, kColorSchemeKey);
    read(kInterfaceNamespace, kAnimationsKey);
}

DesktopSettings::ColorScheme PortalDesktopSettings::colorSchemeFromValue(const QVariant& value) {
    bool ok = false;
    const uint number = portal_desktop_settings_detail::unwrap(value).toUInt(&ok);
    if (!ok)
        return ColorScheme::noPreference;
    switch (number) {
    case 1:
        return ColorScheme::dark;
    case 2:
        return ColorScheme::light;
    default:
        return ColorScheme::noPreference;
    }
}

void PortalDesktopSettings::read(const char* group, const char* key) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Read"));
    call << QString::fromLatin1(group) << QString::fromLatin1(key);
    // Owned by this object, so a reply that arrives after its destruction finds no watcher;
    // otherwise the handler disposes of it.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const QString groupText = QString::fromLatin1(group);
    const QString keyText = QString::fromLatin1(key);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, groupText, keyText](QDBusPendingCallWatcher* finished) {
                QDBusPendingReply<QDBusVariant> reply = *finished;
                finished->deleteLater();
                // No portal, or a setting it does not know: the defaults stand.
                if (reply.isValid())
                    apply(groupText, keyText, QVariant::fromValue(reply.value()));
            });
}

void PortalDesktopSettings::onSettingChanged(const QString& group, const QString& key,
                                             const QDBusVariant& value) {
    apply(group, key, QVariant::fromValue(value));
}

void PortalDesktopSettings::apply(const QString& group, const QString& key, const QVariant& value) {
    if (group == QLatin1String(kAppearanceNamespace) && key == QLatin1String(kColorSchemeKey)) {
        const ColorScheme scheme = colorSchemeFromValue(value);
        if (scheme == m_colorScheme)
            return;
        m_colorScheme = scheme;
        Q_EMIT changed();
    } else if (group == QLatin1String(kInterfaceNamespace) && key == QLatin1String(kAnimationsKey)) {
        const QVariant plain = portal_desktop_settings_detail::unwrap(value);
        // Strictly a bool: toBool gives false for an empty value, which the negation below would
        // turn into reduced motion.
        if (plain.metaType() != QMetaType::fromType<bool>())
            return;
        const bool reduce = !plain.toBool();
        if (reduce == m_reduceMotion)
            return;
        m_reduceMotion = reduce;
        Q_EMIT changed();
    }
}

} // namespace quillbrook
