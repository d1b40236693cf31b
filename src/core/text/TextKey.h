#pragma once

#include "core/text/FormatArgument.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quillbrook {

// A fixed text of the application: its English wording, which is its key in the string tables,
// and the arguments of its placeholders. Presenters hand keys to views; only views translate.
struct TextKey {
    std::string key;
    std::vector<FormatArgument> arguments;

    TextKey() = default;
    explicit TextKey(std::string englishKey, std::vector<FormatArgument> args = {})
        : key(std::move(englishKey)), arguments(std::move(args)) {}

    bool operator==(const TextKey& other) const;
};

// What a view shows: a fixed text (translated when shown) or text from outside the application
// (provider data, names the user typed, paths, errors a peer sent), shown exactly as given and
// never looked up or read as markup.
class ShownText {
public:
    ShownText() : m_value(std::string()) {}
    ShownText(TextKey key) : m_value(std::move(key)) {}

    static ShownText key(std::string englishKey, std::vector<FormatArgument> arguments = {}) {
        return ShownText(TextKey(std::move(englishKey), std::move(arguments)));
    }
    static ShownText plain(std::string text) {
        ShownText shown;
        shown.m_value = std::move(text);
        return shown;
    }

    bool isKey() const { return std::holds_alternative<TextKey>(m_value); }
    // The key, or null for plain text.
    const TextKey* textKey() const { return std::get_if<TextKey>(&m_value); }
    // The plain text, or null for a key.
    const std::string* plainText() const { return std::get_if<std::string>(&m_value); }
    // Nothing to show: plain text that is empty, or a key without wording.
    bool empty() const;

    bool operator==(const ShownText& other) const;

private:
    std::variant<TextKey, std::string> m_value;
};

// The key looked up in the language (the stored setting when absent) with its placeholders filled.
std::string resolve(const TextKey& text, std::optional<std::string_view> language = std::nullopt);
// A key resolved as above; plain text as it stands.
std::string resolve(const ShownText& text, std::optional<std::string_view> language = std::nullopt);

} // namespace quillbrook
