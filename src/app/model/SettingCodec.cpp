/*
 * Keeps the notification preferences as one JSON text under their key, turning exceptions on
 * either way into the codecs' ordinary nullopt or false.
 */
#include "app/model/SettingCodec.h"

#include <nlohmann/json.hpp>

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
    // `dump` throws on a string that is not valid UTF-8, and it runs before `setJsonText`, so
    // nothing is stored then.
    try {
        return store.setJsonText(key, value.toJson().dump());
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace quillbrook
