#include "gui/settings/SoftwareUpdateSettings.h"

#include "app/design/Palette.h"
#include "app/model/AppModel.h"
#include "app/update/UpdateBuildSettings.h"
#include "core/base/Version.h"
#include "core/text/AppStrings.h"
#include "gui/design/SettingsRow.h"
#include "gui/design/Switch.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QDateTime>
#include <QLocale>
#include <QPushButton>
#include <QTimeZone>

namespace quillbrook {

namespace software_update_settings_detail {

SoftwareUpdateSettings::Source sourceOf(const AppModel& model) {
    return SoftwareUpdateSettings::Source{
        [&model]() -> const std::optional<UpdaterHooks>& { return model.updater(); },
        [&model] { return model.language(); }, [&model] { return model.locale(); }};
}

} // namespace software_update_settings_detail

SoftwareUpdateSettings::SoftwareUpdateSettings(AppModel& model, QWidget* parent)
    : SoftwareUpdateSettings(software_update_settings_detail::sourceOf(model), parent) {}

SoftwareUpdateSettings::SoftwareUpdateSettings(Source source, QWidget* parent)
    : SettingsGroup(QStringLiteral("Software update"), "arrow.down.circle", std::nullopt, nullptr, parent),
      m_source(std::move(source)) {
    auto* version = new ThemedLabel(versionText(kApplicationVersion, kBuildNumber), ViewFonts::system(11),
                                    Palette::secondary());
    addRow(new SettingsRow(QStringLiteral("Version"),
                           {.tile = SettingsRow::Tile{"info.circle.fill", Palette::tileNeutral().light}},
                           version));

    if (!m_source.updater()) {
        addRow(new SettingsRow(
            QStringLiteral("Updates are off in this build"),
            {.detail = QStringLiteral(
                 "Development builds have no update feed. Downloaded copies update from the website."),
             .tile = SettingsRow::Tile{"hammer.fill", Palette::warning().light}},
            nullptr));
        return;
    }

    m_automatic = new Switch(QStringLiteral("Check for updates automatically"));
    connect(m_automatic, &Switch::toggled, this, [this](bool on) {
        const auto& hooks = m_source.updater();
        if (hooks && hooks->setAutomatic && hooks->automatic && hooks->automatic() != on)
            hooks->setAutomatic(on);
    });
    addRow(new SettingsRow(
        QStringLiteral("Check for updates automatically"),
        {.detail =
             QStringLiteral("Checks once a day. Updates are signed and keep your projects and settings."),
         .tile = SettingsRow::Tile{"arrow.triangle.2.circlepath", Palette::tileInformation().light}},
        m_automatic));

    auto* check = new QPushButton(ViewText::localized(QStringLiteral("Check for Updates\u2026")));
    connect(check, &QPushButton::clicked, this, [this] {
        const auto& hooks = m_source.updater();
        if (hooks && hooks->check)
            hooks->check();
    });
    // The row would look its detail up as a key; the text is already in the user's language, so
    // the row starts with an empty detail that refresh() fills below.
    const bool checkedBefore = lastCheckedText(m_source).has_value();
    m_checkRow =
        new SettingsRow(QStringLiteral("Check now"),
                        {.detail = checkedBefore ? std::optional<QString>(QString()) : std::nullopt,
                         .tile = SettingsRow::Tile{"arrow.down.circle.fill", Palette::success().light}},
                        check);
    addRow(m_checkRow);
    refresh();
}

QString SoftwareUpdateSettings::versionText(std::string_view version, std::string_view build) {
    const auto part = [](std::string_view text) {
        return text.empty() ? QStringLiteral("\u2013")
                            : QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    };
    return part(version) + QStringLiteral(" (") + part(build) + QLatin1Char(')');
}

std::optional<QString> SoftwareUpdateSettings::lastCheckedText(const AppModel& model) {
    return lastCheckedText(software_update_settings_detail::sourceOf(model));
}

std::optional<QString> SoftwareUpdateSettings::lastCheckedText(const Source& source) {
    const auto& hooks = source.updater();
    if (!hooks || !hooks->lastCheck)
        return std::nullopt;
    const std::optional<Date> last = hooks->lastCheck();
    if (!last)
        return std::nullopt;
    const QLocale locale(QString::fromStdString(source.locale()));
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixSeconds(*last) * 1000));
    const QString written = locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                            locale.toString(when.time(), QLocale::ShortFormat);
    return QString::fromStdString(
        AppStrings::format("Last checked %@", {FormatArgument(written.toStdString())}, source.language()));
}

void SoftwareUpdateSettings::showEvent(QShowEvent* event) {
    SettingsGroup::showEvent(event);
    refresh();
}

void SoftwareUpdateSettings::refresh() {
    const auto& hooks = m_source.updater();
    if (!hooks || m_automatic == nullptr)
        return;
    if (hooks->automatic) {
        const QSignalBlocker quiet(m_automatic);
        m_automatic->setOn(hooks->automatic());
    }
    if (m_checkRow != nullptr && m_checkRow->detail() != nullptr)
        if (const std::optional<QString> detail = lastCheckedText(m_source))
            m_checkRow->detail()->setText(*detail);
}

} // namespace quillbrook
