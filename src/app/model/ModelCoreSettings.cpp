// The settings: one descriptor per setting (key, default, published field, change handling) used
// to read it at start-up, to write it on every assignment and to publish it.
#include "app/model/ModelCore.h"

#include "app/model/SettingCodec.h"
#include "app/platform/LogCategories.h"
#include "app/platform/SettingsStore.h"
#include "core/text/AppStrings.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace quillbrook {

std::optional<NotificationPreferences> SettingCodec<NotificationPreferences>::read(const SettingsStore& store,
                                                                                   const std::string& key) {
    const auto text = store.jsonText(key);
    if (!text)
        return std::nullopt;
    try {
        return NotificationPreferences::fromJson(nlohmann::json::parse(*text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool SettingCodec<NotificationPreferences>::write(SettingsStore& store, const std::string& key,
                                                  const NotificationPreferences& value) {
    try {
        return store.setJsonText(key, value.toJson().dump());
    } catch (const std::exception&) {
        return false;
    }
}

// One setting. `changed` runs on every assignment, before the field is published, or after it
// when `announceFirst` is set (the change itself publishes further fields that follow it).
template <typename T, typename Codec = SettingCodec<T>> struct SettingDescriptor {
    const char* key;
    T ModelCore::*member;
    ModelCore::Field field;
    T defaultValue;
    void (ModelCore::*changed)() = nullptr;
    bool announceFirst = false;
};

struct ModelCore::SettingsTable {
    using F = ModelCore::Field;
    using Strings = std::vector<std::string>;
    using StringSet = std::set<std::string>;

    static inline const SettingDescriptor<std::string> language{
        "language", &ModelCore::m_language, F::language, "system", &ModelCore::languageDidChange};
    static inline const SettingDescriptor<std::string> appearance{
        "appearance", &ModelCore::m_appearance, F::appearance, "system", &ModelCore::appearanceDidChange};
    static inline const SettingDescriptor<std::string> accentColor{
        "accentColor", &ModelCore::m_accentColor, F::accentColor, "mint", &ModelCore::applyThemeStatics};
    static inline const SettingDescriptor<PanelSize> panelSize{"panelSize", &ModelCore::m_panelSize,
                                                               F::panelSize, PanelSize::regular,
                                                               &ModelCore::panelSizeDidChange};
    static inline const SettingDescriptor<NavigationStyle> navigationStyle{
        "navigationStyle", &ModelCore::m_navigationStyle, F::navigationStyle, NavigationStyle::tabs};
    static inline const SettingDescriptor<CompactStyle> compactStyle{
        "compactStyle", &ModelCore::m_compactStyle, F::compactStyle, CompactStyle::status};
    static inline const SettingDescriptor<Strings> sectionOrder{
        "sectionOrder", &ModelCore::m_sectionOrder, F::sectionOrder, {}};
    // Stored sorted ascending; a change keeps the page shown valid.
    static inline const SettingDescriptor<StringSet> hiddenSections{"hiddenSections",
                                                                    &ModelCore::m_hiddenSections,
                                                                    F::hiddenSections,
                                                                    {},
                                                                    &ModelCore::hiddenSectionsDidChange,
                                                                    true};
    static inline const SettingDescriptor<StringSet> toolTabs{
        "toolTabs", &ModelCore::m_toolTabs, F::toolTabs, {}, &ModelCore::toolTabsDidChange, true};
    static inline const SettingDescriptor<bool> showDeployCard{"showDeployCard", &ModelCore::m_showDeployCard,
                                                               F::showDeployCard, true};
    static inline const SettingDescriptor<bool> showFocusCard{"showFocusCard", &ModelCore::m_showFocusCard,
                                                              F::showFocusCard, true};
    static inline const SettingDescriptor<bool> showNotesCard{"showNotesCard", &ModelCore::m_showNotesCard,
                                                              F::showNotesCard, true};
    static inline const SettingDescriptor<bool> openOnHover{"openOnHover", &ModelCore::m_openOnHover,
                                                            F::openOnHover, true};
    // Stored as given, bounded where used (`effectiveHoverDelay`).
    static inline const SettingDescriptor<double> hoverDelay{"hoverDelay", &ModelCore::m_hoverDelay,
                                                             F::hoverDelay, kDefaultHoverDelay};
    static inline const SettingDescriptor<bool> mascotEnabled{"mascotEnabled", &ModelCore::m_mascotEnabled,
                                                              F::mascotEnabled, true};
    static inline const SettingDescriptor<bool> showTabLabels{"showTabLabels", &ModelCore::m_showTabLabels,
                                                              F::showTabLabels, true};
    static inline const SettingDescriptor<bool> soundEnabled{
        "soundEnabled", &ModelCore::m_soundEnabled, F::soundEnabled, true, &ModelCore::soundsDidChange};
    // Stored as given; the player clamps it to 0…1 where a cue plays.
    static inline const SettingDescriptor<double> soundVolume{"soundVolume", &ModelCore::m_soundVolume,
                                                              F::soundVolume, kDefaultSoundVolume,
                                                              &ModelCore::soundsDidChange};
    static inline const SettingDescriptor<bool> overlayEnabled{"overlayEnabled", &ModelCore::m_overlayEnabled,
                                                               F::overlayEnabled, true,
                                                               &ModelCore::overlayDidChange};
    static inline const SettingDescriptor<std::string> preferredDisplay{
        "preferredDisplay", &ModelCore::m_preferredDisplay, F::preferredDisplay, "primary",
        &ModelCore::displayDidChange};
    static inline const SettingDescriptor<bool, LenientFlagCodec> automaticRefresh{
        "automaticRefresh",
        &ModelCore::m_automaticRefresh,
        F::automaticRefresh,
        false,
        &ModelCore::automaticRefreshDidChange,
        true};
    static inline const SettingDescriptor<NotificationPreferences> notificationPreferences{
        "notifications.preferences.v1",
        &ModelCore::m_notificationPreferences,
        F::notificationPreferences,
        {},
        &ModelCore::notificationPreferencesDidChange,
        true};

    template <typename T, typename Codec>
    static void read(ModelCore& model, const SettingDescriptor<T, Codec>& setting) {
        model.*setting.member = Codec::read(model.m_defaults, setting.key).value_or(setting.defaultValue);
    }

    template <typename T, typename Codec, typename V>
    static void assign(ModelCore& model, const SettingDescriptor<T, Codec>& setting, V&& value) {
        model.*setting.member = std::forward<V>(value);
        if (!Codec::write(model.m_defaults, setting.key, model.*setting.member))
            qCWarning(logModel) << "The setting" << setting.key
                                << "could not be encoded; the stored value stays.";
        if (setting.announceFirst)
            model.publish(setting.field);
        if (setting.changed)
            (model.*setting.changed)();
        if (!setting.announceFirst)
            model.publish(setting.field);
    }

    static void readAll(ModelCore& model) {
        read(model, language);
        read(model, appearance);
        read(model, accentColor);
        read(model, panelSize);
        read(model, navigationStyle);
        read(model, compactStyle);
        read(model, sectionOrder);
        read(model, hiddenSections);
        read(model, toolTabs);
        read(model, showDeployCard);
        read(model, showFocusCard);
        read(model, showNotesCard);
        read(model, openOnHover);
        read(model, hoverDelay);
        read(model, mascotEnabled);
        read(model, showTabLabels);
        read(model, soundEnabled);
        read(model, soundVolume);
        read(model, overlayEnabled);
        read(model, preferredDisplay);
        read(model, automaticRefresh);
        read(model, notificationPreferences);
    }
};

void ModelCore::readSettings() {
    SettingsTable::readAll(*this);
    m_demoData = false;
}

// ---- what an assignment does besides storing and publishing ----

struct ModelCore::LanguageShare {
    std::mutex mutex;
    std::string language;
};

void ModelCore::installLanguage() {
    m_languageShare = std::make_shared<LanguageShare>();
    m_languageShare->language = m_language;
    // Lookups run on any thread; once the model is gone they fall back to "system".
    std::weak_ptr<LanguageShare> share = m_languageShare;
    AppStrings::setStoredLanguage([share]() -> std::optional<std::string> {
        const auto held = share.lock();
        if (!held)
            return std::nullopt;
        std::lock_guard lock(held->mutex);
        return held->language;
    });
}

void ModelCore::languageDidChange() {
    if (m_languageShare) {
        std::lock_guard lock(m_languageShare->mutex);
        m_languageShare->language = m_language;
    }
    Q_EMIT languageChanged();
}

void ModelCore::appearanceDidChange() {
    Q_EMIT appearanceChanged();
}

void ModelCore::panelSizeDidChange() {
    applyThemeStatics();
    Q_EMIT displayChanged();
}

void ModelCore::soundsDidChange() {
    m_sounds.enabled = m_soundEnabled;
    // The player clamps to 0…1 and plays a value that is not finite at the default.
    m_sounds.volume = m_soundVolume;
}

void ModelCore::overlayDidChange() {
    Q_EMIT overlayChanged();
}

void ModelCore::displayDidChange() {
    Q_EMIT displayChanged();
}

void ModelCore::automaticRefreshDidChange() {
    if (m_automaticRefresh)
        refreshIfNeeded();
    else
        cancelRequests(true);
}

void ModelCore::notificationPreferencesDidChange() {
    Q_EMIT notificationPreferencesChanged();
}

// ---- setters ----

#define QUILLBROOK_SETTING_SETTER(Name, name, Type)                                                          \
    void ModelCore::set##Name(Type value) {                                                                  \
        SettingsTable::assign(*this, SettingsTable::name, value);                                            \
    }

QUILLBROOK_SETTING_SETTER(Language, language, const std::string&)
QUILLBROOK_SETTING_SETTER(Appearance, appearance, const std::string&)
QUILLBROOK_SETTING_SETTER(AccentColor, accentColor, const std::string&)
QUILLBROOK_SETTING_SETTER(PanelSize, panelSize, PanelSize)
QUILLBROOK_SETTING_SETTER(NavigationStyle, navigationStyle, NavigationStyle)
QUILLBROOK_SETTING_SETTER(CompactStyle, compactStyle, CompactStyle)
QUILLBROOK_SETTING_SETTER(SectionOrder, sectionOrder, const std::vector<std::string>&)
QUILLBROOK_SETTING_SETTER(HiddenSections, hiddenSections, const std::set<std::string>&)
QUILLBROOK_SETTING_SETTER(ToolTabs, toolTabs, const std::set<std::string>&)
QUILLBROOK_SETTING_SETTER(ShowDeployCard, showDeployCard, bool)
QUILLBROOK_SETTING_SETTER(ShowFocusCard, showFocusCard, bool)
QUILLBROOK_SETTING_SETTER(ShowNotesCard, showNotesCard, bool)
QUILLBROOK_SETTING_SETTER(OpenOnHover, openOnHover, bool)
QUILLBROOK_SETTING_SETTER(HoverDelay, hoverDelay, double)
QUILLBROOK_SETTING_SETTER(MascotEnabled, mascotEnabled, bool)
QUILLBROOK_SETTING_SETTER(ShowTabLabels, showTabLabels, bool)
QUILLBROOK_SETTING_SETTER(SoundEnabled, soundEnabled, bool)
QUILLBROOK_SETTING_SETTER(SoundVolume, soundVolume, double)
QUILLBROOK_SETTING_SETTER(OverlayEnabled, overlayEnabled, bool)
QUILLBROOK_SETTING_SETTER(PreferredDisplay, preferredDisplay, const std::string&)
QUILLBROOK_SETTING_SETTER(AutomaticRefresh, automaticRefresh, bool)
QUILLBROOK_SETTING_SETTER(NotificationPreferences, notificationPreferences, const NotificationPreferences&)

#undef QUILLBROOK_SETTING_SETTER

} // namespace quillbrook
