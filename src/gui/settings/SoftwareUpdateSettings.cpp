/*
 * Shows the version and, where the build has updater hooks, lets the user switch automatic checks
 * and start one by hand. Everything is read through the three functions of Source, called afresh
 * each time, so the block keeps no copy of the hooks, the language or the locale. The constructor
 * decides once which rows exist; without hooks the two control pointers stay null, and the refresh
 * methods test for that. Values come in through refresh(), on construction and on showing, and go
 * out through the handlers of the switch and the button.
 */
#include "gui/settings/SoftwareUpdateSettings.h"

#include "app/design/Palette.h"
#include "app/model/ModelFacets.h"
#include "app/update/UpdateBuildSettings.h"
#include "core/base/Version.h"
#include "core/text/AppStrings.h"
#include "core/text/TimeOfDay.h"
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

SoftwareUpdateSettings::Source sourceOf(const SettingsFacet& settings) {
    // The functions hold a reference to the settings facet, which therefore has to outlive the
    // block. The first one spells out its return type: a deduced type would copy the optional, and
    // the returned reference would dangle.
    return SoftwareUpdateSettings::Source{
        [&settings]() -> const std::optional<UpdaterHooks>& { return settings.updater(); },
        [&settings] { return settings.language(); }, [&settings] { return settings.locale(); }};
}

} // namespace software_update_settings_detail

SoftwareUpdateSettings::SoftwareUpdateSettings(ModelFacets& model, QWidget* parent)
    : SoftwareUpdateSettings(software_update_settings_detail::sourceOf(model.settings), parent) {
    // A check ends while the block may be on screen; the text follows within a tick of the clock.
    const auto follow = [this] {
        // A hidden block can skip the signal because showEvent() reads the values again.
        if (isVisible())
            refreshLastCheck();
    };
    connect(&model.clock, &ClockFacet::changed, this, follow);
    connect(&model.settings, &SettingsFacet::changed, this, follow);
}

SoftwareUpdateSettings::SoftwareUpdateSettings(Source source, QWidget* parent)
    : SettingsGroup(QStringLiteral("Software update"), "arrow.down.circle", std::nullopt, nullptr, parent),
      m_source(std::move(source)) {
    auto* version = new ThemedLabel(versionText(kApplicationVersion, kBuildNumber), ViewFonts::system(11),
                                    Palette::secondary());
    addRow(new SettingsRow(QStringLiteral("Version"),
                           {.tile = SettingsRow::Tile{"info.circle.fill", Palette::tileNeutral().light}},
                           version));

    // Tested only here: hooks that arrive after construction add no rows to this block.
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
        // Writes only a value that differs from the stored one, so a toggle that changes nothing
        // does not reach the updater.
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
    // The detail line exists from the start, empty, so a check's outcome can appear as soon as it
    // ends; refresh() fills it with text already in the user's language (the row would otherwise
    // look it up again as a key).
    m_checkRow =
        new SettingsRow(QStringLiteral("Check now"),
                        {.detail = std::optional<QString>(QString()),
                         .tile = SettingsRow::Tile{"arrow.down.circle.fill", Palette::success().light}},
                        check);
    addRow(m_checkRow);
    refresh();
}

// An empty build drops the brackets, but an empty version keeps them: "" with "45" gives "– (45)".
// The sizes are passed along because a string_view need not end in a null character.
QString SoftwareUpdateSettings::versionText(std::string_view version, std::string_view build) {
    const QString shown = version.empty()
                              ? QStringLiteral("\u2013")
                              : QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size()));
    if (build.empty())
        return shown;
    return shown + QStringLiteral(" (") +
           QString::fromUtf8(build.data(), static_cast<qsizetype>(build.size())) + QLatin1Char(')');
}

std::optional<QString> SoftwareUpdateSettings::lastCheckedText(ModelFacets& model) {
    return lastCheckedText(software_update_settings_detail::sourceOf(model.settings));
}

// No updater, no lastCheck function and no check so far all give nullopt, which the row shows as a
// hidden line. The locale shapes the date and the language picks the sentence around it, so the
// two may differ.
std::optional<QString> SoftwareUpdateSettings::lastCheckedText(const Source& source) {
    const auto& hooks = source.updater();
    if (!hooks || !hooks->lastCheck)
        return std::nullopt;
    const std::optional<Date> last = hooks->lastCheck();
    if (!last)
        return std::nullopt;
    // An abbreviated date ("Dec 14, 2026"), never an all-numeric one that reads differently by
    // country, and a short time.
    const std::string written = formatAbbreviatedDateTime(*last, source.locale());
    return QString::fromStdString(
        AppStrings::format("Last checked %@", {FormatArgument(written)}, source.language()));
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
        // Keeps setOn() from emitting toggled, which would pass a value just read to the handler
        // as if the user had chosen it.
        const QSignalBlocker quiet(m_automatic);
        m_automatic->setOn(hooks->automatic());
    }
    refreshLastCheck();
}

void SoftwareUpdateSettings::refreshLastCheck() {
    if (m_checkRow == nullptr || m_checkRow->detail() == nullptr)
        return;
    const QString detail = lastCheckedText(m_source).value_or(QString());
    // This also runs on clock ticks, so equal text is not set again. With no check to report the
    // detail is empty and the line is hidden; it comes back once there is a time to show.
    if (m_checkRow->detail()->text() != detail)
        m_checkRow->detail()->setText(detail);
    m_checkRow->detail()->setVisible(!detail.isEmpty());
}

} // namespace quillbrook
