/*
 * Checks caseless equality and caseless search, both of which take a locale. Case and the composed
 * or decomposed spelling of an accent are ignored, while accents and spaces still count.
 */
#include "core/text/CaselessMatch.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(CaselessMatchTest, ComparesIgnoringCaseInALocale) {
    const struct {
        const char* a;
        const char* b;
        const char* locale;
        bool equal;
    } cases[] = {
        {"Acme", "aCME", "en_US", true},
        {"CAF\u00C9", "cafe\u0301", "en_US", true}, // case and composition differ
        {"Stra\u00DFe", "STRASSE", "de_DE", true},
        {"Acme", "Acme ", "en_US", false},
        {"cafe", "caf\u00E9", "en_US", false}, // accents count
        {"\u0130stanbul", "istanbul", "tr", true},
        {"Istanbul", "\u0131stanbul", "tr", true},
        {"Istanbul", "istanbul", "tr", false},
        {"Istanbul", "istanbul", "en_US", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(equalIgnoringCase(c.a, c.b, c.locale), c.equal)
            << c.a << " / " << c.b << " in " << c.locale;
}

TEST(CaselessMatchTest, ContainsIgnoringCase) {
    // The part may match anywhere and an empty part is found in any text. ß folds to two letters,
    // which is why "SS" is found in "Straße".
    const struct {
        const char* text;
        const char* part;
        bool contained;
    } cases[] = {
        {"Release plan", "REL", true},
        {"we release on friday", "REL", true},
        {"Release plan", "plan ", false},
        {"a b", " ", true},
        {"ab", " ", false},
        {"anything", "", true},
        {"", "x", false},
        {"caf\u00E9 au lait", "CAFE\u0301", true}, // composed and decomposed spellings
        {"Stra\u00DFe", "SS", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(containsIgnoringCase(c.text, c.part, "en_US"), c.contained) << c.text << " / " << c.part;
}

} // namespace
} // namespace quillbrook
