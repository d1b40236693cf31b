/*
 * Looks up texts by their English wording in the table of the chosen language and fills in their
 * placeholders. Reading calls take the shared environment under a mutex and then work without the
 * lock, so a replacement made meanwhile affects only later calls. A missing table or entry falls
 * back to the key itself, so the caller still gets a readable sentence.
 */
#include "core/text/AppStrings.h"

#include "core/text/Placeholders.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {
namespace app_strings_detail {

std::mutex& environmentMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out the shared pointer itself, so the caller must hold environmentMutex while reading or
// replacing it. The first call builds the default environment under that lock, so
// defaultEnvironment must not ask for the current one.
std::shared_ptr<const AppStrings::Environment>& installedEnvironment() {
    static std::shared_ptr<const AppStrings::Environment> environment =
        std::make_shared<const AppStrings::Environment>(AppStrings::defaultEnvironment());
    return environment;
}

// The returned copy keeps the environment alive after the lock is released, even if another
// replaces it.
std::shared_ptr<const AppStrings::Environment> currentEnvironment() {
    std::lock_guard lock(environmentMutex());
    return installedEnvironment();
}

std::optional<std::string> variableOf(const AppStrings::Environment& environment, const std::string& name) {
    // Calling an empty std::function would throw, so an environment without a lookup counts as
    // having no variables.
    return environment.variable ? environment.variable(name) : std::nullopt;
}

// The caller's language comes first, then the stored one, then "system". A code other than
// "system" is returned unchecked, even if no table exists for it. For "system" only the first
// preferred language counts: with English first and Spanish second the answer is "en".
std::string resolveCode(const AppStrings::Environment& environment,
                        std::optional<std::string_view> language) {
    std::string choice;
    if (language) {
        choice = std::string(*language);
    } else {
        const std::optional<std::string> stored =
            environment.storedLanguage ? environment.storedLanguage() : std::nullopt;
        choice = stored.value_or("system");
    }
    if (choice != "system")
        return choice;
    const EnvironmentLookup lookup = [&environment](const std::string& name) {
        return variableOf(environment, name);
    };
    const std::vector<std::string> preferred = preferredLanguages(lookup);
    if (!preferred.empty()) {
        const std::string& first = preferred.front();
        // The hyphen is part of the test, so "es-MX" matches and "est" does not.
        if (first == "es" || first.rfind("es-", 0) == 0)
            return "es";
    }
    return "en";
}

// Sentences the clients and the model build with one part read at run time (a status code, the
// websites a key can see, the line where a file is damaged, the end of a pause, the provider). They are
// looked up by their wording with that part as "%@", then the part goes back in its place, so they are
// translated like every other sentence.
struct RuntimeSentence {
    std::string_view prefix;
    std::string_view suffix;
};
// A row has an effect only if a table holds the same wording with "%@" between its two ends. The
// empty prefix of the last row makes it match by its ending alone.
constexpr RuntimeSentence kRuntimeSentences[] = {
    {"GitHub is unavailable (HTTP ", "). Try again later."},
    {"Vercel is unavailable (HTTP ", "). Try again later."},
    {"The provider is unavailable (HTTP ", "). Try again later."},
    {"This token can see several websites. Enter the ID of the one to watch: ", "."},
    {"Import failed. Existing projects were preserved: the file is damaged at line ", "."},
    {"The provider requested a pause until ", ". Previously fetched data is unchanged."},
    {"", " returned an answer that could not be read. Previously fetched data is unchanged."},
};

std::optional<std::string> lookUpRuntimeSentence(const StringTable& table, std::string_view key) {
    for (const RuntimeSentence& sentence : kRuntimeSentences) {
        // The key must be longer than both ends together, so the part between them has at least
        // one character and the ends cannot overlap. "GitHub is unavailable (HTTP 503). Try again
        // later." leaves the part "503".
        if (key.size() <= sentence.prefix.size() + sentence.suffix.size() ||
            !key.starts_with(sentence.prefix) || !key.ends_with(sentence.suffix))
            continue;
        const std::string pattern = std::string(sentence.prefix) + "%@" + std::string(sentence.suffix);
        const auto it = table.find(pattern);
        if (it == table.end())
            return std::nullopt;
        const std::string_view part =
            key.substr(sentence.prefix.size(), key.size() - sentence.prefix.size() - sentence.suffix.size());
        std::string translated = it->second;
        // Only the first "%@" is replaced, and a translation without one is returned as it stands.
        if (const std::size_t at = translated.find("%@"); at != std::string::npos)
            translated.replace(at, 2, part);
        return translated;
    }
    return std::nullopt;
}

std::string lookUp(const AppStrings::Environment& environment, std::string_view key,
                   std::optional<std::string_view> language) {
    const std::string code = resolveCode(environment, language);
    const std::shared_ptr<const LocalizationTables> tables =
        environment.tables ? environment.tables : bundledLocalizationTables();
    if (const auto table = tables->find(code); table != tables->end()) {
        // The exact wording is tried first, so an entry for a whole sentence wins over a pattern.
        if (const auto it = table->second.find(key); it != table->second.end())
            return it->second;
        if (std::optional<std::string> sentence = lookUpRuntimeSentence(table->second, key))
            return std::move(*sentence);
    }
    return std::string(key);
}

} // namespace app_strings_detail

AppStrings::Environment AppStrings::defaultEnvironment() {
    // No stored language is set here, so the choice is "system" until setStoredLanguage provides
    // one.
    return Environment{{}, processEnvironment(), bundledLocalizationTables()};
}

void AppStrings::setEnvironment(Environment environment) {
    // Built before the lock is taken, so readers wait only for the swap.
    auto replacement = std::make_shared<const Environment>(std::move(environment));
    std::lock_guard lock(app_strings_detail::environmentMutex());
    app_strings_detail::installedEnvironment() = std::move(replacement);
}

void AppStrings::setStoredLanguage(std::function<std::optional<std::string>()> storedLanguage) {
    using namespace app_strings_detail;
    std::lock_guard lock(environmentMutex());
    // Copying and swapping under one lock keeps a concurrent setEnvironment from being lost
    // between them. The change goes into a copy because readers may still be using the installed
    // object.
    auto replacement = std::make_shared<Environment>(*installedEnvironment());
    replacement->storedLanguage = std::move(storedLanguage);
    installedEnvironment() = std::move(replacement);
}

std::string AppStrings::languageCode(std::optional<std::string_view> language) {
    return app_strings_detail::resolveCode(*app_strings_detail::currentEnvironment(), language);
}

std::string AppStrings::text(std::string_view key, std::optional<std::string_view> language) {
    return app_strings_detail::lookUp(*app_strings_detail::currentEnvironment(), key, language);
}

std::string AppStrings::format(std::string_view key, const std::vector<FormatArgument>& arguments,
                               std::optional<std::string_view> language) {
    using namespace app_strings_detail;
    // Held for the whole call, so the pattern and the locale come from the same environment.
    const std::shared_ptr<const Environment> environment = currentEnvironment();
    const std::string pattern = lookUp(*environment, key, language);
    const std::string locale = (!language || *language == "system")
                                   ? currentLocaleIdentifier([&environment](const std::string& name) {
                                         return variableOf(*environment, name);
                                     })
                                   : std::string(*language);
    // A pattern equal to the key means there is no differing translation to try. If strict filling
    // of a translation yields nothing, the English key is filled leniently instead, and if that
    // fails too, the bare key is returned.
    if (pattern != key) {
        if (std::optional<std::string> filled =
                fillPlaceholders(pattern, arguments, locale, PlaceholderCheck::strict))
            return std::move(*filled);
    }
    return fillPlaceholders(key, arguments, locale, PlaceholderCheck::lenient).value_or(std::string(key));
}

} // namespace quillbrook
