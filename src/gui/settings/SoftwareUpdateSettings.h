#pragma once

#include "app/model/UpdaterHooks.h"
#include "gui/design/SettingsGroup.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

class ModelFacets;
class SettingsRow;
class Switch;

// The settings block about updates: the version, and either the automatic-check switch with a
// "Check now" row, or a note that this build has no updates.
class SoftwareUpdateSettings : public SettingsGroup {
    Q_OBJECT

public:
    // What the block reads: the updater's hooks (none in a build without updates), and the
    // language and locale its last-check time is written in.
    struct Source {
        std::function<const std::optional<UpdaterHooks>&()> updater;
        std::function<std::string()> language;
        std::function<std::string()> locale;
    };

    explicit SoftwareUpdateSettings(ModelFacets& model, QWidget* parent = nullptr);
    explicit SoftwareUpdateSettings(Source source, QWidget* parent = nullptr);

    // "1.2 (45)"; without a build number the version alone, "1.2"; without a version an en dash.
    static QString versionText(std::string_view version, std::string_view build);
    // The "Check now" row's detail: "Last checked …" in the model's language and locale, or none.
    static std::optional<QString> lastCheckedText(ModelFacets& model);
    static std::optional<QString> lastCheckedText(const Source& source);

    // Writes the last check's time again (a check ended, the clock or the language moved).
    void refreshLastCheck();

    Switch* automaticSwitch() const { return m_automatic; }
    SettingsRow* checkRow() const { return m_checkRow; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the updater's automatic setting and last check into the controls.
    void refresh();

    Source m_source;
    Switch* m_automatic = nullptr;
    SettingsRow* m_checkRow = nullptr;
};

} // namespace quillbrook
