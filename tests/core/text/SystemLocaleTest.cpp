/*
 * Checks how an ordered list of preferred languages and the locale for numbers are worked out from
 * environment variables. The tests hand in a lookup over a fixed map, so the results do not depend
 * on the machine's own settings.
 */
#include "core/text/SystemLocale.h"

#include <gtest/gtest.h>

#include <map>

namespace quillbrook {
namespace {

EnvironmentLookup lookupOf(std::map<std::string, std::string> variables) {
    // The map is captured by value, so the lookup stays usable after the argument is gone. A
    // missing name gives nullopt, which stays distinct from a variable set to an empty string.
    return [variables](const std::string& name) -> std::optional<std::string> {
        const auto it = variables.find(name);
        if (it == variables.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(SystemLocaleTest, PreferredLanguagesFollowTheGettextOrder) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<std::string> expected;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty LC_ALL counts as unset.
    // LANGUAGE entries go before the locale's own language with empty ones skipped, but C.UTF-8 as
    // the locale yields no languages at all.
    const std::vector<Case> cases{
        {{}, {}},
        {{{"LANG", "es_MX.UTF-8"}}, {"es-MX"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, {"es-ES"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "de_DE@euro"}}, {"de-DE"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}}, {"en-US"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es_419:fr::en"}}, {"es-419", "fr", "en", "en-US"}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANG", "ES"}}, {"es"}},
        {{{"LANG", "not a locale!"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.variables));
        EXPECT_EQ(preferredLanguages(lookupOf(c.variables)), c.expected);
    }
}

TEST(SystemLocaleTest, CurrentLocaleIdentifierForNumbers) {
    EXPECT_EQ(currentLocaleIdentifier(lookupOf({})), "en_US_POSIX");
    EXPECT_EQ(currentLocaleIdentifier(lookupOf({{"LANG", "C"}})), "en_US_POSIX");
    EXPECT_EQ(currentLocaleIdentifier(lookupOf({{"LANG", "es_ES.UTF-8"}})), "es_ES");
    EXPECT_EQ(currentLocaleIdentifier(lookupOf({{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}})),
              "de_DE");
    EXPECT_EQ(currentLocaleIdentifier(lookupOf({{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR"}})),
              "fr_FR");
}

} // namespace
} // namespace quillbrook
