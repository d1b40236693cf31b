#pragma once

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The application's user defaults: one typed JSON file of settings and stored records.
// Reads never fail: a missing key or a value of another type reads as nothing, and callers
// fall back to the setting's default. Writes go to memory at once and reach the file, atomically
// and with mode 0600, shortly after the last change (or at `flush()`).
class SettingsStore : public QObject {
    Q_OBJECT

public:
    // Loads the file when it exists. Anything in its place that cannot be read (a folder, a FIFO,
    // no permission) or is not a JSON object is moved aside as "<name>.unreadable" (or, when an
    // earlier one is there, the first free "<name>.unreadable.2", ".3", …) before the first write
    // replaces it, so nothing is silently lost; when it cannot be moved, writes fail. Temporaries
    // of writes cut off earlier (".<name>.quillbrook-partial-XXXXXX") are removed first.
    explicit SettingsStore(std::filesystem::path file, QObject* parent = nullptr);
    ~SettingsStore() override;

    // The application's file is `AppPaths::settingsFile`.
    const std::filesystem::path& path() const { return m_file; }

    bool contains(const std::string& key) const;
    std::optional<bool> boolValue(const std::string& key) const;
    // The lenient Boolean reading: true, a non-zero number, or the text "true"/"yes"/"1"
    // (any case); everything else, including an absent key, reads false.
    bool lenientBool(const std::string& key) const;
    std::optional<double> doubleValue(const std::string& key) const;
    std::optional<std::string> stringValue(const std::string& key) const;
    // Nothing unless the value is an array whose elements are all strings.
    std::optional<std::vector<std::string>> stringList(const std::string& key) const;
    // A stored record as JSON text, whatever JSON value it is.
    std::optional<std::string> jsonText(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void setStringList(const std::string& key, const std::vector<std::string>& value);
    // Stores a record given as JSON text as a JSON value; text that is not JSON is refused (false).
    bool setJsonText(const std::string& key, const std::string& text);
    void remove(const std::string& key);

    // Writes pending changes now. False when the file could not be written (the changes stay
    // pending and the next change or flush tries again).
    bool flush();
    bool hasPendingChanges() const { return m_dirty; }
    // Whether the last attempt to write the file failed; the next successful write clears it.
    bool writeFailed() const { return m_writeFailed; }

    // How long writes are coalesced; tests may shorten it.
    void setSaveDelay(int milliseconds);

Q_SIGNALS:
    // The file could not be written (true) or was written again after a failure (false).
    void writeFailedChanged(bool failed);

private:
    void changed();
    void setWriteFailed(bool failed);

    struct Values;
    std::filesystem::path m_file;
    std::unique_ptr<Values> m_values;
    QTimer m_saveTimer;
    bool m_dirty = false;
    bool m_keepUnreadableCopy = false;
    bool m_writeFailed = false;
};

} // namespace quillbrook
