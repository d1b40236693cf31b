#include "app/platform/SettingsStore.h"

#include "core/base/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quillbrook {

struct SettingsStore::Values {
    nlohmann::json object = nlohmann::json::object();

    const nlohmann::json* find(const std::string& key) const {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
};

namespace {

constexpr int kDefaultSaveDelayMs = 300;

std::filesystem::path configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config";
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file, QObject* parent)
    : QObject(parent), m_file(std::move(file)), m_values(std::make_unique<Values>()) {
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kDefaultSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { flush(); });

    std::ifstream in(m_file, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_object())
        m_values->object = std::move(parsed);
    else
        m_keepUnreadableCopy = true;
}

SettingsStore::~SettingsStore() {
    flush();
}

std::filesystem::path SettingsStore::defaultPath() {
    return configHome() / "Quillbrook" / "settings.json";
}

bool SettingsStore::contains(const std::string& key) const {
    return m_values->find(key) != nullptr;
}

std::optional<bool> SettingsStore::boolValue(const std::string& key) const {
    const nlohmann::json* value = m_values->find(key);
    if (value == nullptr || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

bool SettingsStore::lenientBool(const std::string& key) const {
    const nlohmann::json* value = m_values->find(key);
    if (value == nullptr)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0.0;
    if (value->is_string()) {
        std::string text = value->get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text == "true" || text == "yes" || text == "1";
    }
    return false;
}

std::optional<double> SettingsStore::doubleValue(const std::string& key) const {
    const nlohmann::json* value = m_values->find(key);
    if (value == nullptr || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

std::optional<std::string> SettingsStore::stringValue(const std::string& key) const {
    const nlohmann::json* value = m_values->find(key);
    if (value == nullptr || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

std::optional<std::vector<std::string>> SettingsStore::stringList(const std::string& key) const {
    const nlohmann::json* value = m_values->find(key);
    if (value == nullptr || !value->is_array())
        return std::nullopt;
    std::vector<std::string> out;
    out.reserve(value->size());
    for (const auto& element : *value) {
        if (!element.is_string())
            return std::nullopt;
        out.push_back(element.get<std::string>());
    }
    return out;
}

std::optional<std::string> SettingsStore::jsonText(const std::string& key) const {
    const nlohmann::json* value = m_values->find(key);
    if (value == nullptr)
        return std::nullopt;
    return value->dump();
}

void SettingsStore::setBool(const std::string& key, bool value) {
    m_values->object[key] = value;
    changed();
}

void SettingsStore::setDouble(const std::string& key, double value) {
    // JSON has no NaN or infinity: such a value is stored as null, which reads as absent.
    m_values->object[key] = std::isfinite(value) ? nlohmann::json(value) : nlohmann::json();
    changed();
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    m_values->object[key] = value;
    changed();
}

void SettingsStore::setStringList(const std::string& key, const std::vector<std::string>& value) {
    m_values->object[key] = value;
    changed();
}

bool SettingsStore::setJsonText(const std::string& key, const std::string& text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        return false;
    m_values->object[key] = std::move(parsed);
    changed();
    return true;
}

void SettingsStore::remove(const std::string& key) {
    if (m_values->object.erase(key) != 0)
        changed();
}

void SettingsStore::setSaveDelay(int milliseconds) {
    m_saveTimer.setInterval(milliseconds);
}

void SettingsStore::changed() {
    m_dirty = true;
    m_saveTimer.start();
}

bool SettingsStore::flush() {
    m_saveTimer.stop();
    if (!m_dirty)
        return true;
    try {
        ensurePrivateDirectory(m_file.parent_path());
        if (m_keepUnreadableCopy) {
            std::error_code ignored;
            std::filesystem::path copy = m_file;
            copy += ".unreadable";
            std::filesystem::copy_file(m_file, copy, std::filesystem::copy_options::overwrite_existing,
                                       ignored);
            std::filesystem::permissions(
                copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
            m_keepUnreadableCopy = false;
        }
        writeFileAtomically(m_file, m_values->object.dump(2) + "\n", 0600);
    } catch (const std::exception&) {
        return false;
    }
    m_dirty = false;
    return true;
}

} // namespace quillbrook
