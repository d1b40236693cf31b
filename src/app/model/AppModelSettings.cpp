// The settings: one descriptor per setting (key, default, published field, change handling) used
// to read it at start-up, to write it on every assignment and to publish it.
#include "app/model/AppModel.h"

#include "app/model/SettingCodec.h"
#include "app/platform/LogCategories.h"
#include "app/platform/SettingsStore.h"
#include "core/text/AppStrings.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace quillbrook {

// A missing record and one that cannot be parsed give the same empty result, and
// SettingsTable::read then falls back to the default. Damaged stored text therefore does not stop
// the start-up.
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

// An exception while encoding becomes false, the same answer as a store that refuses the text, so
// SettingsTable::assign has one failure to handle.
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
    // The name the value is stored under. Renaming it makes values saved earlier unreachable, and
    // the setting starts from its default again.
    const char* key;
    // A pointer to member, so one static descriptor serves whichever model instance is passed to
    // read or assign.
    T AppModel::*member;
    AppModel::Field field;
    // Used when the codec finds nothing it can read. It is not written back, so the store stays
    // empty until the setting is assigned.
    T defaultValue;
    // Takes no argument: the handler reads the new value from the member. Null means that storing
    // and publishing are all there is to do.
    void (AppModel::*changed)() = nullptr;
    bool announceFirst = false;
};

// Nested in AppModel, which gives it access to the private members its descriptors point to. A new
// setting needs a descriptor, a line in readAll and a setter line below. Without the readAll line
// it would be saved on assignment but not restored at the next start.
struct AppModel::SettingsTable {
    using F = AppModel::Field;
    using Strings = std::vector<std::string>;
    using StringSet = std::set<std::string>;

    // The handler runs before the field is published, so a listener that looks up texts on the
    // publication already gets the new language.
    static inline const SettingDescriptor<std::string> language{
        "language", &AppModel::m_language, F::language, "system", &AppModel::languageDidChange};
    static inline const SettingDescriptor<std::string> appearance{
        "appearance", &AppModel::m_appearance, F::appearance, "system", &AppModel::appearanceDidChange};
    // The theme is brought up to date first and the field published after it, so views that react
    // to the publication do so after the theme update.
    static inline const SettingDescriptor<std::string> accentColor{
        "accentColor", &AppModel::m_accentColor, F::accentColor, "mint", &AppModel::applyThemeStatics};
    static inline const SettingDescriptor<PanelSize> panelSize{
        "panelSize", &AppModel::m_panelSize, F::panelSize, PanelSize::regular, &AppModel::panelSizeDidChange};
    static inline const SettingDescriptor<NavigationStyle> navigationStyle{
        "navigationStyle", &AppModel::m_navigationStyle, F::navigationStyle, NavigationStyle::tabs};
    static inline const SettingDescriptor<CompactStyle> compactStyle{
        "compactStyle", &AppModel::m_compactStyle, F::compactStyle, CompactStyle::status};
    static inline const SettingDescriptor<Strings> sectionOrder{
        "sectionOrder", &AppModel::m_sectionOrder, F::sectionOrder, {}};
    // Stored sorted ascending; a change keeps the page shown valid.
    static inline const SettingDescriptor<StringSet> hiddenSections{"hiddenSections",
                                                                    &AppModel::m_hiddenSections,
                                                                    F::hiddenSections,
                                                                    {},
                                                                    &AppModel::hiddenSectionsDidChange,
                                                                    true};
    // Announced first, like hiddenSections: listeners hear of the new set before anything its
    // handler publishes as a consequence.
    static inline const SettingDescriptor<StringSet> toolTabs{
        "toolTabs", &AppModel::m_toolTabs, F::toolTabs, {}, &AppModel::toolTabsDidChange, true};
    static inline const SettingDescriptor<bool> showDeployCard{"showDeployCard", &AppModel::m_showDeployCard,
                                                               F::showDeployCard, true};
    static inline const SettingDescriptor<bool> showFocusCard{"showFocusCard", &AppModel::m_showFocusCard,
                                                              F::showFocusCard, true};
    static inline const SettingDescriptor<bool> showNotesCard{"showNotesCard", &AppModel::m_showNotesCard,
                                                              F::showNotesCard, true};
    static inline const SettingDescriptor<bool> openOnHover{"openOnHover", &AppModel::m_openOnHover,
                                                            F::openOnHover, true};
    // Stored as given, bounded where used (`effectiveHoverDelay`).
    static inline const SettingDescriptor<double> hoverDelay{"hoverDelay", &AppModel::m_hoverDelay,
                                                             F::hoverDelay, kDefaultHoverDelay};
    static inline const SettingDescriptor<bool> mascotEnabled{"mascotEnabled", &AppModel::m_mascotEnabled,
                                                              F::mascotEnabled, true};
    static inline const SettingDescriptor<bool> showTabLabels{"showTabLabels", &AppModel::m_showTabLabels,
                                                              F::showTabLabels, true};
    static inline const SettingDescriptor<bool> soundEnabled{
        "soundEnabled", &AppModel::m_soundEnabled, F::soundEnabled, true, &AppModel::soundsDidChange};
    // Stored as given; the player clamps it to 0…1 where a cue plays.
    static inline const SettingDescriptor<double> soundVolume{"soundVolume", &AppModel::m_soundVolume,
                                                              F::soundVolume, kDefaultSoundVolume,
                                                              &AppModel::soundsDidChange};
    static inline const SettingDescriptor<bool> overlayEnabled{
        "overlayEnabled", &AppModel::m_overlayEnabled, F::overlayEnabled, true, &AppModel::overlayDidChange};
    static inline const SettingDescriptor<std::string> preferredDisplay{
        "preferredDisplay", &AppModel::m_preferredDisplay, F::preferredDisplay, "primary",
        &AppModel::displayDidChange};
    // Off unless stored otherwise. It is announced before its handler starts or cancels requests,
    // so the loading changes that follow reach listeners after the setting itself.
    static inline const SettingDescriptor<bool, LenientFlagCodec> automaticRefresh{
        "automaticRefresh",
        &AppModel::m_automaticRefresh,
        F::automaticRefresh,
        false,
        &AppModel::automaticRefreshDidChange,
        true};
    static inline const SettingDescriptor<NotificationPreferences> notificationPreferences{
        "notifications.preferences.v1",
        &AppModel::m_notificationPreferences,
        F::notificationPreferences,
        {},
        &AppModel::notificationPreferencesDidChange,
        true};

    // Fills the member directly, with no write, handler or publication. State derived from a
    // setting is therefore not updated by reading it and has to be set up separately, as
    // installLanguage() does for the language.
    template <typename T, typename Codec>
    static void read(AppModel& model, const SettingDescriptor<T, Codec>& setting) {
        model.*setting.member = Codec::read(model.m_defaults, setting.key).value_or(setting.defaultValue);
    }

    // The path of every setter made by the macro below: member, store, then handler and
    // publication in the order the descriptor asks for. There is no comparison with the old value,
    // so assigning the same value stores and announces it again.
    template <typename T, typename Codec, typename V>
    static void assign(AppModel& model, const SettingDescriptor<T, Codec>& setting, V&& value) {
        // Comes first because the write, the handler and the listeners all read the value from the
        // member.
        model.*setting.member = std::forward<V>(value);
        // A failed write is logged and nothing more. The new value stays in force for this run,
        // and the next start reads what was stored before.
        if (!Codec::write(model.m_defaults, setting.key, model.*setting.member))
            qCWarning(logModel) << "The setting" << setting.key
                                << "could not be encoded; the stored value stays.";
        // For panelSize, displayChanged is emitted first and the field published last. For
        // hiddenSections, the field is published first and its handler runs after it.
        if (setting.announceFirst)
            model.publish(setting.field);
        if (setting.changed)
            (model.*setting.changed)();
        if (!setting.announceFirst)
            model.publish(setting.field);
    }

    // Each call fills only the member its descriptor points to, and a setting with nothing
    // readable stored takes its default here.
    static void readAll(AppModel& model) {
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

void AppModel::readSettings() {
    SettingsTable::readAll(*this);
    // Has no descriptor, so it is neither read from the settings nor saved with them, and goes
    // back to false whenever they are read.
    m_demoData = false;
}

// ---- what an assignment does besides storing and publishing ----

struct AppModel::LanguageShare {
    // Guards the copy of the language next to it. Lookups on other threads read that copy and not
    // m_language, which belongs to the GUI thread.
    std::mutex mutex;
    std::string language;
};

// Needs the settings to have been read, because it copies m_language as it stands. The copy is
// filled without the lock, which is fine here because no other thread has been given the share
// yet.
void AppModel::installLanguage() {
    m_languageShare = std::make_shared<LanguageShare>();
    m_languageShare->language = m_language;
    // Lookups run on any thread; once the model is gone they fall back to "system".
    std::weak_ptr<LanguageShare> share = m_languageShare;
    // The callback captures a weak pointer, so installing it does not keep the share alive after
    // the model. During a lookup the locked pointer does keep it alive, even if the model is
    // destroyed meanwhile.
    AppStrings::setStoredLanguage([share]() -> std::optional<std::string> {
        const auto held = share.lock();
        if (!held)
            return std::nullopt;
        std::lock_guard lock(held->mutex);
        // The string is copied into the result while the mutex is still held, so a language change
        // at that moment cannot tear it.
        return held->language;
    });
}

void AppModel::languageDidChange() {
    // The share does not exist until installLanguage() has run, and before that only the signal is
    // emitted. The inner scope releases the mutex before the signal: a slot that looks up a text
    // locks the same mutex, which is not recursive, and would otherwise deadlock.
    if (m_languageShare) {
        std::lock_guard lock(m_languageShare->mutex);
        m_languageShare->language = m_language;
    }
    Q_EMIT languageChanged();
}

void AppModel::appearanceDidChange() {
    Q_EMIT appearanceChanged();
}

// The theme is updated before the signal, so listeners that lay out frames again do so after the
// update.
void AppModel::panelSizeDidChange() {
    applyThemeStatics();
    Q_EMIT displayChanged();
}

// Handles both the switch and the volume. It copies the two together, so it does not matter which
// of them was assigned.
void AppModel::soundsDidChange() {
    m_sounds.enabled = m_soundEnabled;
    // The player clamps to 0…1 and plays a value that is not finite at the default.
    m_sounds.volume = m_soundVolume;
}

void AppModel::overlayDidChange() {
    Q_EMIT overlayChanged();
}

void AppModel::displayDidChange() {
    Q_EMIT displayChanged();
}

// Switching on asks at once whether a refresh is due instead of waiting for the next tick.
// Switching off cancels only the requests started automatically, so one the user asked for still
// finishes.
void AppModel::automaticRefreshDidChange() {
    if (m_automaticRefresh)
        refreshIfNeeded();
    else
        cancelRequests(true);
}

void AppModel::notificationPreferencesDidChange() {
    Q_EMIT notificationPreferencesChanged();
}

// ---- setters ----

#define QUILLBROOK_SETTING_SETTER(Name, name, Type)                                                          \
    void AppModel::set##Name(Type value) {                                                                   \
        SettingsTable::assign(*this, SettingsTable::name, value);                                            \
    }

// The first argument completes the setter's name and the second picks the descriptor in
// SettingsTable, so it must match that descriptor's name exactly. Here setLanguage stores the
// value under "language", updates the shared copy, emits languageChanged and then publishes the
// field.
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
