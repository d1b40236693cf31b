#pragma once

#include "core/text/FormatArgument.h"
#include "core/text/LocalizationTables.h"
#include "core/text/SystemLocale.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Every user-visible text is written in the code in English, and that wording is its key.
// AppStrings turns a key into the text for a language setting ("system", "en" or "es") and
// fills in placeholders. Safe to call from any thread.
class AppStrings {
public:
    // Where lookups take the stored setting, the user's locale and the tables from.
    struct Environment {
        // The stored "language" setting; nothing when none is stored. Called on every lookup
        // without a language, from any thread.
        std::function<std::optional<std::string>()> storedLanguage;
        // The locale variables (LANGUAGE, LC_ALL, LC_MESSAGES, LC_NUMERIC, LANG).
        EnvironmentLookup variable;
        // Translations by language code; the tables compiled into the library when empty.
        std::shared_ptr<const LocalizationTables> tables;
    };

    AppStrings() = delete;

    // Nothing stored, the process's locale variables and the tables compiled into the library.
    static Environment defaultEnvironment();
    // Replaces the environment of every later lookup (the application installs its settings here).
    static void setEnvironment(Environment environment);
    // Replaces only where later lookups read the stored language setting, keeping the locale
    // variables and tables installed now.
    static void setStoredLanguage(std::function<std::optional<std::string>()> storedLanguage);

    // The language code a setting stands for. An explicit `language` is the choice as given;
    // without one, the stored setting, or "system" when none is stored. "system" becomes "es" when
    // the user's first preferred language is Spanish, else "en"; any other choice is the code itself.
    static std::string languageCode(std::optional<std::string_view> language = std::nullopt);

    // The text for `key` in the language; the key itself when no table knows it.
    static std::string text(std::string_view key, std::optional<std::string_view> language = std::nullopt);

    // Looks the key up as text() does, then fills its placeholders ("%@" a text, "%lld" a whole
    // number, …) with the arguments. Numbers follow the locale named by `language`, or the user's
    // locale when it is absent or "system" (the stored setting is not consulted for that).
    // A translation whose placeholders do not fit the arguments is not used: the English key is
    // filled instead. Never fails.
    static std::string format(std::string_view key, const std::vector<FormatArgument>& arguments,
                              std::optional<std::string_view> language = std::nullopt);
};

} // namespace quillbrook
