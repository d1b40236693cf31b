#pragma once

#include "app/platform/SettingsStore.h"
#include "core/state/LayoutStyle.h"
#include "core/state/NotificationPreferences.h"
#include "core/state/PanelSize.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillbrook {

// How one type of setting is read from and written to the settings file. A read gives nothing
// for an absent key or a value it does not understand; the setting's default then applies.
template <typename T> struct SettingCodec;

template <> struct SettingCodec<bool> {
    static std::optional<bool> read(const SettingsStore& store, const std::string& key) {
        return store.boolValue(key);
    }
    static bool write(SettingsStore& store, const std::string& key, bool value) {
        store.setBool(key, value);
        return true;
    }
};

template <> struct SettingCodec<double> {
    static std::optional<double> read(const SettingsStore& store, const std::string& key) {
        return store.doubleValue(key);
    }
    static bool write(SettingsStore& store, const std::string& key, double value) {
        store.setDouble(key, value);
        return true;
    }
};

template <> struct SettingCodec<std::string> {
    static std::optional<std::string> read(const SettingsStore& store, const std::string& key) {
        return store.stringValue(key);
    }
    static bool write(SettingsStore& store, const std::string& key, const std::string& value) {
        store.setString(key, value);
        return true;
    }
};

template <> struct SettingCodec<std::vector<std::string>> {
    static std::optional<std::vector<std::string>> read(const SettingsStore& store, const std::string& key) {
        return store.stringList(key);
    }
    static bool write(SettingsStore& store, const std::string& key, const std::vector<std::string>& value) {
        store.setStringList(key, value);
        return true;
    }
};

// Sets are stored as arrays in ascending order.
template <> struct SettingCodec<std::set<std::string>> {
    static std::optional<std::set<std::string>> read(const SettingsStore& store, const std::string& key) {
        const auto list = store.stringList(key);
        if (!list)
            return std::nullopt;
        return std::set<std::string>(list->begin(), list->end());
    }
    static bool write(SettingsStore& store, const std::string& key, const std::set<std::string>& value) {
        store.setStringList(key, {value.begin(), value.end()});
        return true;
    }
};

// Enumerations are stored as the text of their case.
template <typename Enum, std::optional<Enum> (*fromRaw)(std::string_view)> struct RawValueCodec {
    static std::optional<Enum> read(const SettingsStore& store, const std::string& key) {
        const auto text = store.stringValue(key);
        return text ? fromRaw(*text) : std::nullopt;
    }
    static bool write(SettingsStore& store, const std::string& key, Enum value) {
        store.setString(key, std::string(rawValue(value)));
        return true;
    }
};
template <> struct SettingCodec<PanelSize> : RawValueCodec<PanelSize, &panelSizeFromRawValue> {};
template <>
struct SettingCodec<NavigationStyle> : RawValueCodec<NavigationStyle, &navigationStyleFromRawValue> {};
template <> struct SettingCodec<CompactStyle> : RawValueCodec<CompactStyle, &compactStyleFromRawValue> {};

// Records are stored as their JSON form.
template <> struct SettingCodec<NotificationPreferences> {
    static std::optional<NotificationPreferences> read(const SettingsStore& store, const std::string& key);
    // False when the record could not be encoded; the previous record then stays.
    static bool write(SettingsStore& store, const std::string& key, const NotificationPreferences& value);
};

// "automaticRefresh" only: the lenient Boolean reading, where an absent key reads false.
struct LenientFlagCodec {
    static std::optional<bool> read(const SettingsStore& store, const std::string& key) {
        return store.lenientBool(key);
    }
    static bool write(SettingsStore& store, const std::string& key, bool value) {
        return SettingCodec<bool>::write(store, key, value);
    }
};

} // namespace quillbrook
