// The settings at start-up, and what an assignment does besides storing and announcing: the
// effects the rows of the settings table (SettingsFacet.cpp) name.
#include "app/model/ModelCore.h"

#include "core/text/AppStrings.h"

#include <mutex>

namespace quillbrook {

void ModelCore::readSettings() {
    m_settings.readAll();
    m_demoData = false;
}

// ---- what an assignment does besides storing and announcing ----

struct ModelCore::LanguageShare {
    std::mutex mutex;
    std::string language;
};

void ModelCore::installLanguage() {
    m_languageShare = std::make_shared<LanguageShare>();
    m_languageShare->language = m_settings.language();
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
        m_languageShare->language = m_settings.language();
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
    m_sounds.enabled = m_settings.soundEnabled();
    // The player clamps to 0…1 and plays a value that is not finite at the default.
    m_sounds.volume = m_settings.soundVolume();
}

void ModelCore::overlayDidChange() {
    Q_EMIT overlayChanged();
}

void ModelCore::displayDidChange() {
    Q_EMIT displayChanged();
}

void ModelCore::automaticRefreshDidChange() {
    if (m_settings.automaticRefresh())
        refreshIfNeeded();
    else
        cancelRequests(true);
}

void ModelCore::notificationPreferencesDidChange() {
    Q_EMIT notificationPreferencesChanged();
}

} // namespace quillbrook
