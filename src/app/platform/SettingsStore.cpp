#include "app/platform/SettingsStore.h"

#include "app/platform/LogCategories.h"

#include "core/base/AtomicFile.h"
#include "core/base/FileRead.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace quillbrook {

struct SettingsStore::Values {
    nlohmann::json object = nlohmann::json::object();

    const nlohmann::json* find(const std::string& key) const {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
};

namespace settings_store_detail {

constexpr int kDefaultSaveDelayMs = 300;
// Far above any real settings file; a larger one is treated as unreadable and kept aside.
constexpr std::size_t kMaxSettingsBytes = 64u * 1024u * 1024u;
// How many set-aside copies there may be; with every name taken, nothing more is set aside.
constexpr int kMaxAsideCopies = 1000;

// The first name beside `file` where an unreadable copy can go without replacing an earlier one:
// "<name>.unreadable", then "<name>.unreadable.2", ".3", …; nothing when every one is taken.
std::optional<std::filesystem::path> freeAsideName(const std::filesystem::path& file) {
    for (int number = 1; number <= kMaxAsideCopies; ++number) {
        std::filesystem::path aside = file;
        aside += number == 1 ? std::string(".unreadable") : ".unreadable." + std::to_string(number);
        std::error_code error;
        if (std::filesystem::symlink_status(aside, error).type() == std::filesystem::file_type::not_found)
            return aside;
    }
    return std::nullopt;
}

} // namespace settings_store_detail

SettingsStore::SettingsStore(std::filesystem::path file, QObject* parent)
    : QObject(parent), m_file(std::move(file)), m_values(std::make_unique<Values>()) {
    using namespace settings_store_detail;
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kDefaultSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { flush(); });

    const std::string name = m_file.filename().string();
    removeInterruptedWrites(m_file.parent_path(),
                            [&name](std::string_view target) { return target == name; });
    removeInterruptedWritesThroughLink(m_file);

    // Read without blocking and only when it is a regular file: a FIFO in its place must not hang
    // the start. Anything there that cannot be read (a folder, a socket, a loop of links, no
    // permission) or is not a JSON object is kept aside before the first write replaces it.
    std::string text;
    try {
        text = readRegularFile(m_file, kMaxSettingsBytes);
    } catch (const std::filesystem::filesystem_error& error) {
        if (error.code() != std::errc::no_such_file_or_directory)
            m_keepUnreadableCopy = true;
        return;
    }
    // A file nested deeper than any record is unreadable as well, before it costs the parser.
    nlohmann::json parsed = text.size() > kMaxSettingsBytes || json::tooDeepAt(text)
                                ? nlohmann::json(nullptr)
                                : nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object())
        m_values->object = std::move(parsed);
    else
        m_keepUnreadableCopy = true;
}

SettingsStore::~SettingsStore() {
    flush();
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
            // Moved, not copied, so that whatever stands there (a folder or a FIFO included) is kept
            // as it is. When it cannot be moved, nothing is written over it.
            const std::optional<std::filesystem::path> free = settings_store_detail::freeAsideName(m_file);
            if (!free)
                throw std::filesystem::filesystem_error("No free name to keep the unreadable settings aside",
                                                        m_file, std::make_error_code(std::errc::file_exists));
            const std::filesystem::path& aside = *free;
            std::error_code moved;
            std::filesystem::rename(m_file, aside, moved);
            if (moved && moved != std::errc::no_such_file_or_directory)
                throw std::filesystem::filesystem_error("Cannot keep the unreadable settings aside", m_file,
                                                        aside, moved);
            std::error_code ignored;
            if (std::filesystem::is_regular_file(std::filesystem::symlink_status(aside, ignored)))
                std::filesystem::permissions(
                    aside, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
            m_keepUnreadableCopy = false;
        }
        // A stored text that is not valid UTF-8 is written with U+FFFD in its place: refusing it
        // would stop every later write.
        writeFileAtomically(
            m_file, m_values->object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
            0600);
    } catch (const std::exception& error) {
        qCWarning(logStorage).noquote() << "The settings could not be written:" << error.what();
        setWriteFailed(true);
        return false;
    }
    m_dirty = false;
    setWriteFailed(false);
    return true;
}

void SettingsStore::setWriteFailed(bool failed) {
    if (m_writeFailed == failed)
        return;
    m_writeFailed = failed;
    Q_EMIT writeFailedChanged(failed);
}

} // namespace quillbrook
