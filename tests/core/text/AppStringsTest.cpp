/*
 * Checks how interface texts are looked up and filled in for a language. A lookup takes its
 * language from the argument, else from the stored setting, else from the locale variables, and
 * then looks for the key in the supplied tables and the built-in Spanish before giving the key
 * back. These inputs come from one environment shared by the whole process, which the fixture
 * replaces and restores. Formatting adds a second choice, the locale of the numbers, which can
 * differ from the language of the text.
 */
#include "core/text/AppStrings.h"

#include "core/github/GitHubError.h"
#include "core/integrations/IntegrationError.h"
#include "core/text/TimeOfDay.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/UndecodableAnswer.h"
#include "core/vercel/VercelError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace quillbrook {
namespace {

using Variables = std::map<std::string, std::string>;

// Wraps the tables in the shared, read-only form the environment holds, so several cases can use
// one set without copying it.
std::shared_ptr<const LocalizationTables> tablesOf(LocalizationTables tables) {
    return std::make_shared<const LocalizationTables>(std::move(tables));
}

// The environment is static state, so whatever a test installs would leak into later tests. The
// teardown puts the default back even when a test fails, and a test that installs nothing runs
// against that default.
class AppStringsTest : public ::testing::Test {
protected:
    void TearDown() override { AppStrings::setEnvironment(AppStrings::defaultEnvironment()); }

    // Replaces the whole environment, so nothing from an earlier call remains. Null tables mean
    // that no tables are supplied; the built-in Spanish still answers in that case.
    static void install(std::optional<std::string> stored, Variables variables,
                        std::shared_ptr<const LocalizationTables> tables = nullptr) {
        AppStrings::Environment environment;
        // Captured by value, as is the map below, because the environment keeps these functions
        // long after this call has returned.
        environment.storedLanguage = [stored] { return stored; };
        environment.variable = [variables](const std::string& name) -> std::optional<std::string> {
            const auto it = variables.find(name);
            // A variable the test did not list counts as unset, so the locale of the machine
            // running the tests has no influence.
            if (it == variables.end())
                return std::nullopt;
            return it->second;
        };
        environment.tables = std::move(tables);
        AppStrings::setEnvironment(std::move(environment));
    }
};

TEST_F(AppStringsTest, LooksTextsUpByLanguageSetting) {
    // Each wording differs from its alternatives, so the result reveals its source: "Recargar"
    // comes from this table, "Actualizar" from the built-in Spanish, "Reload" from the English
    // table and "Refresh" is the key itself.
    const auto tables = tablesOf({
        {"en", {{"Refresh", "Reload"}}},
        {"es", {{"Refresh", "Recargar"}, {"Notes", "Notas"}}},
        {"fr", {{"Notes", "Remarques"}}},
    });
    struct Case {
        const char* name;
        // Empty means nothing was ever stored, which has to behave like the stored value "system".
        std::optional<std::string> stored;
        Variables variables;
        std::shared_ptr<const LocalizationTables> tables;
        std::string key;
        // Empty means the lookup is called without a language argument, so the stored setting
        // decides.
        std::optional<std::string> language;
        std::string expected;
    };
    // The cases go from an explicit language to the stored setting and then the locale variables.
    // LANGUAGE outranks LANG, except that a C locale switches it off. A stored code such as "fr"
    // or "de" does not fall through to the system locale: with LANG=es_ES and no German table,
    // "de" gives the key and not the Spanish text.
    const std::vector<Case> cases{
        {"explicit Spanish uses the Spanish table", std::nullopt, {}, tables, "Refresh", "es", "Recargar"},
        {"explicit Spanish falls back to the Spanish table",
         std::nullopt,
         {},
         tables,
         "Notes",
         "es",
         "Notas"},
        {"system setting with a Mexican locale",
         "system",
         {{"LANG", "es_MX.UTF-8"}},
         nullptr,
         "Refresh",
         std::nullopt,
         "Actualizar"},
        {"system setting with a US locale uses the English table",
         "system",
         {{"LANG", "en_US.UTF-8"}},
         tables,
         "Refresh",
         std::nullopt,
         "Reload"},
        {"system setting with a US locale and no tables",
         "system",
         {{"LANG", "en_US.UTF-8"}},
         nullptr,
         "Refresh",
         std::nullopt,
         "Refresh"},
        {"nothing stored behaves as system",
         std::nullopt,
         {{"LC_ALL", "es_ES.UTF-8"}},
         nullptr,
         "Refresh",
         std::nullopt,
         "Actualizar"},
        {"LANGUAGE puts Spanish first",
         std::nullopt,
         {{"LANGUAGE", "es:en"}, {"LANG", "en_GB.UTF-8"}},
         nullptr,
         "Refresh",
         std::nullopt,
         "Actualizar"},
        {"the C locale switches LANGUAGE off",
         std::nullopt,
         {{"LANGUAGE", "es"}, {"LANG", "C.UTF-8"}},
         nullptr,
         "Refresh",
         std::nullopt,
         "Refresh"},
        {"no locale at all reads as English", "system", {}, tables, "Refresh", std::nullopt, "Reload"},
        {"a stored Spanish setting",
         "es",
         {{"LANG", "en_US.UTF-8"}},
         nullptr,
         "Refresh",
         std::nullopt,
         "Actualizar"},
        {"an explicit language wins over the stored one", "es", {}, tables, "Refresh", "en", "Reload"},
        {"an explicit system follows the locale, not the stored setting",
         "en",
         {{"LANG", "es_AR.UTF-8"}},
         nullptr,
         "Refresh",
         "system",
         "Actualizar"},
        {"an unknown stored code uses only its own table",
         "fr",
         {{"LANG", "es_ES.UTF-8"}},
         tables,
         "Notes",
         std::nullopt,
         "Remarques"},
        {"an unknown code without a table keeps the key",
         "fr",
         {},
         tables,
         "Refresh",
         std::nullopt,
         "Refresh"},
        {"a code without a table never reaches the built-in Spanish",
         "de",
         {{"LANG", "es_ES"}},
         nullptr,
         "Refresh",
         std::nullopt,
         "Refresh"},
        {"a key no table knows comes back unchanged",
         std::nullopt,
         {},
         tables,
         "Nothing like this",
         "es",
         "Nothing like this"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed anew for each case, so a variable or table from the case before cannot decide
        // this one.
        install(c.stored, c.variables, c.tables);
        if (c.language)
            EXPECT_EQ(AppStrings::text(c.key, *c.language), c.expected);
        else
            EXPECT_EQ(AppStrings::text(c.key), c.expected);
    }
}

TEST_F(AppStringsTest, BuiltInSpanishIsUtf8AndBundledTablesAreOnByDefault) {
    // The expected accents are spelled as UTF-8 bytes, C3 B3 for ó, so the check does not depend
    // on the encoding the compiler assumes for this source.
    EXPECT_EQ(AppStrings::text("deployed to production", "es"), "desplegado en producci\xC3\xB3n");
    EXPECT_EQ(AppStrings::text("run failed", "es"), "ejecuci\xC3\xB3n fallida");
    EXPECT_EQ(AppStrings::text("run failed", "en"), "run failed");
    EXPECT_EQ(AppStrings::text("Focus session complete", "es"),
              "Sesi\xC3\xB3n de concentraci\xC3\xB3n completada");
    EXPECT_EQ(AppStrings::text("Updates paused while the computer is inactive", "es"),
              "Actualizaciones en pausa mientras el ordenador est\xC3\xA1 inactivo");
}

// The clients' sentences with a part read at run time are translated around that part, which
// stays as it was; the sentences come from the real error types, so a change of their wording
// that the lookup no longer knows fails here.
TEST_F(AppStringsTest, RuntimeSentencesAreTranslatedAroundTheirPart) {
    struct Case {
        std::string english;
        std::string spanish;
    };
    // The website name "shop %@ (b2)" contains a placeholder that has to come through as plain
    // text. The pause time is formatted for en_US on both sides, because the lookup translates the
    // words around it and leaves the time alone. Some literals are split after \xAD since the
    // following "d" is a hexadecimal digit and would be read as part of the escape.
    const Case cases[] = {
        {GitHubError::status(503).what(),
         "GitHub no est\xC3\xA1 disponible (HTTP 503). Vuelve a intentarlo m\xC3\xA1s tarde."},
        {VercelError::status(429).what(),
         "Vercel no est\xC3\xA1 disponible (HTTP 429). Vuelve a intentarlo m\xC3\xA1s tarde."},
        {IntegrationError::status(502).errorDescription(),
         "El proveedor no est\xC3\xA1 disponible (HTTP 502). Vuelve a intentarlo m\xC3\xA1s tarde."},
        {IntegrationError::websiteChoice({"docs (a1)", "shop %@ (b2)"}).errorDescription(),
         "Este token puede ver varios sitios web. Escribe el ID del que quieres seguir: docs (a1), shop %@ "
         "(b2)."},
        {ProviderCooldown(dateFromUnixSeconds(1'700'147'045.0), "en_US", "UTC").description(),
         "El proveedor pidi\xC3\xB3 una pausa hasta las " +
             formatTimeOfDay(dateFromUnixSeconds(1'700'147'045.0), "en_US", "UTC") +
             ". Los datos ya le\xC3\xAD"
             "dos no cambian."},
        {UndecodableAnswer::sentence("Stripe"),
         "Stripe devolvi\xC3\xB3 una respuesta que no se pudo leer. Los datos ya le\xC3\xAD"
         "dos no cambian."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppStrings::text(c.english, "es"), c.spanish);
        // In English the sentence has to come back exactly as the error type wrote it.
        EXPECT_EQ(AppStrings::text(c.english, "en"), c.english);
    }
    // Only the wording around the part is matched: another sentence is not taken for one.
    EXPECT_EQ(AppStrings::text("GitHub is unavailable (HTTP ). Try again later.", "es"),
              "GitHub is unavailable (HTTP ). Try again later.");
    // Here the number is present but the closing words are missing, so the sentence does not match
    // as a whole and stays in English.
    EXPECT_EQ(AppStrings::text("GitHub is unavailable (HTTP 503).", "es"),
              "GitHub is unavailable (HTTP 503).");
}

TEST_F(AppStringsTest, LanguageCodeResolvesTheSetting) {
    // LC_MESSAGES outranks LANG, and the region 419 and the codeset are dropped, which leaves
    // "es".
    install("system", {{"LC_MESSAGES", "es_419.UTF-8"}, {"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(AppStrings::languageCode(), "es");
    EXPECT_EQ(AppStrings::languageCode("en"), "en");
    // Estonian begins with the same letter as both known languages but is neither of them, so the
    // system setting resolves to English.
    install("system", {{"LANG", "et_EE.UTF-8"}});
    EXPECT_EQ(AppStrings::languageCode(), "en");
}

TEST_F(AppStringsTest, FormatsInTheLocaleOfTheLanguageArgument) {
    // The "%.1f km" entry has the same text in both languages, so a difference in the results
    // below can only come from the number's locale.
    const auto tables = tablesOf(
        {{"es",
          {{"%.1f km", "%.1f km"}, {"%lld saved", "%lld guardadas"}, {"Updated %@", "Actualizado %@"}}}});
    install("es", {{"LANG", "en_US.UTF-8"}}, tables);

    EXPECT_EQ(AppStrings::format("Updated %@", {"10:42"}, "es"), "Actualizado 10:42");
    EXPECT_EQ(AppStrings::format("Updated %@", {"10:42"}, "en"), "Updated 10:42");
    EXPECT_EQ(AppStrings::format("%lld saved", {3}, "es"), "3 guardadas");
    // The explicit language also sets the number's locale, hence the decimal comma despite
    // LANG=en_US.
    EXPECT_EQ(AppStrings::format("%.1f km", {1.5}, "es"), "1,5 km");
    // Without a language the text follows the stored setting but numbers follow the user's locale.
    EXPECT_EQ(AppStrings::format("%.1f km", {1.5}), "1.5 km");
    // An explicit "system" formats numbers for the German locale, giving "1,5", although the
    // stored setting is English and there is no German text.
    install("en", {{"LC_ALL", "de_DE.UTF-8"}}, tables);
    EXPECT_EQ(AppStrings::format("%.1f km", {1.5}, "system"), "1,5 km");
}

TEST_F(AppStringsTest, MalformedTranslationsFallBackToTheEnglishKey) {
    // The first five translations cannot be filled from the key's arguments: a different type, an
    // unsupported %s, a second argument that does not exist, an extra %n and a lone % at the end.
    // The sixth only reorders its arguments, which is allowed.
    const auto tables = tablesOf({{"es",
                                   {
                                       {"%lld saved", "%@ guardadas"},
                                       {"%lld notes", "%s notas"},
                                       {"%lld files", "%2$lld archivos"},
                                       {"%lld runs", "%lld ejecuciones%n"},
                                       {"%lld tests", "%lld pruebas %"},
                                       {"%@ in %@", "%2$@ en %1$@"},
                                   }}});
    install(std::nullopt, {}, tables);
    struct Case {
        std::string key;
        std::vector<FormatArgument> arguments;
        std::string expected;
    };
    // A rejected translation gives the English text with the arguments still filled in, so "%lld
    // saved" with 3 becomes "3 saved" and not the bare key. The reordered one is used: argument 2,
    // "prod", comes first, giving "prod en web".
    const std::vector<Case> cases{
        {"%lld saved", {3}, "3 saved"},
        {"%lld notes", {3}, "3 notes"},
        {"%lld files", {3}, "3 files"},
        {"%lld runs", {3}, "3 runs"},
        {"%lld tests", {3}, "3 tests"},
        {"%@ in %@", {"web", "prod"}, "prod en web"},
        // The key itself never fails either: a wrong argument is written plainly, a missing one left as it
        // is.
        {"%lld notes", {"many"}, "many notes"},
        {"%@ and %@", {"a"}, "a and %@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AppStrings::format(c.key, c.arguments, "es"), c.expected);
    }
}

// Placeholders are filled in one pass: text brought in by an argument, such as a project named
// with placeholders, is shown as typed and never filled in turn.
TEST_F(AppStringsTest, ArgumentsAreWrittenAsTyped) {
    install(std::nullopt, {},
            tablesOf({{"es", {{"%@ in %@", "%2$@ en %1$@"}, {"Rename %@", "Renombrar %@"}}}}));
    // Each name looks like a placeholder, an escape or an unfinished one, and has to survive both
    // the plain key and a translated template.
    for (const std::string name : {"50%@ off", "%1 and %2", "%2$@", "100%", "%lld", "%%", "%"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AppStrings::format("Rename %@", {name}, "en"), "Rename " + name);
        EXPECT_EQ(AppStrings::format("Rename %@", {name}, "es"), "Renombrar " + name);
        // The second argument is itself "%1$@" and lands at the front of the result. If the output
        // were scanned again, that text would be replaced by the name.
        EXPECT_EQ(AppStrings::format("%@ in %@", {name, "%1$@"}, "es"), "%1$@ en " + name);
    }
}

TEST_F(AppStringsTest, EnvironmentCanBeReplacedWhileOtherThreadsLookUp) {
    // Atomic because this thread sets it while the reader polls it.
    std::atomic<bool> done{false};
    // The reader names its language, so the expected text is the same whichever environment is
    // installed at that moment. Only a lookup disturbed by the replacement itself could give
    // something else.
    std::thread reader([&done] {
        while (!done)
            EXPECT_EQ(AppStrings::text("Refresh", "es"), "Actualizar");
    });
    // Alternates the stored language so that successive environments really differ while the
    // reader runs.
    for (int i = 0; i < 200; ++i)
        install(i % 2 == 0 ? "es" : "en", {});
    // Has to come before the join, since the reader loops until it sees the flag. Joining here
    // also ends the reader's use of the flag before it goes out of scope, and its lookups before
    // the teardown.
    done = true;
    reader.join();
}

} // namespace
} // namespace quillbrook
