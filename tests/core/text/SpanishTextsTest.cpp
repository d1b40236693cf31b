/*
 * Checks the Spanish translations from two sides. First, the table entries are compared among
 * themselves: keys must be unique, texts not empty, and both languages must take the same
 * arguments. Then the source tree is scanned for texts that are looked up, and each must have a
 * Spanish entry. For that scan, comments are blanked out, literals after known calls are decoded
 * to the bytes the program would hold, and the keys held in tables are added. The scanner and the
 * placeholder reader have tests of their own, since the other checks rest on them.
 */
#include "core/text/spanish/SpanishTexts.h"
#include "core/integrations/IntegrationError.h"
#include "core/state/IntegrationCategory.h"
#include "core/state/ProviderFacts.h"
#include "core/text/LocalizationTables.h"
#include "core/tools/ToolError.h"
#include "core/transport/TransportError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {
namespace {

// ---- Placeholders ------------------------------------------------------------------------------

// Which argument each placeholder takes and of what sort ('t' text, 'i' whole number, 'n' number);
// "%%" is a percent sign. Numbered placeholders ("%2$@") name their argument, the others take the
// next in turn.
std::map<std::size_t, std::set<char>> placeholderUse(const std::string& text) {
    // The "%%" alternative comes first, so an escaped percent sign is consumed whole and its
    // second half can't start a placeholder. A space counts as a flag: "100% done" would be read
    // as the placeholder "% d", so a literal percent sign must be written "%%".
    static const std::regex placeholder(
        R"(%%|%(?:([1-9][0-9]*)\$)?[-0+ ]*[0-9]*(?:\.[0-9]*)?[hlqLzjt]*([@diufFeEgG]))");
    std::map<std::size_t, std::set<char>> use;
    std::size_t next = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it) {
        const std::smatch& match = *it;
        if (match.str() == "%%")
            continue;
        // Numbers in the text start at one, indexes at zero. Only unnumbered placeholders advance
        // the counter. The pattern allows no leading zero, so the subtraction can't wrap around.
        const std::size_t argument = match[1].matched ? std::stoul(match[1].str()) - 1 : next++;
        const char conversion = match[2].str()[0];
        // A set, because a numbered argument may appear several times; if it is used as two sorts,
        // both are kept and the comparison sees them.
        use[argument].insert(conversion == '@'                                                    ? 't'
                             : std::string_view("diu").find(conversion) != std::string_view::npos ? 'i'
                                                                                                  : 'n');
    }
    return use;
}

TEST(SpanishTextsTest, PlaceholderUseReadsPositionsAndSorts) {
    using Use = std::map<std::size_t, std::set<char>>;
    EXPECT_EQ(placeholderUse("Updated %@ · %lld runs"), (Use{{0, {'t'}}, {1, {'i'}}}));
    // The numbered form swaps the order but gives the same map as the English text above, which is
    // what lets a translation reorder its arguments.
    EXPECT_EQ(placeholderUse("%2$lld ejecuciones · %1$@"), (Use{{0, {'t'}}, {1, {'i'}}}));
    EXPECT_EQ(placeholderUse("100%% · %.1f GB"), (Use{{0, {'n'}}}));
    EXPECT_EQ(placeholderUse("no placeholders"), Use{});
}

// Every area's entries together: no key twice, none empty, and each translation takes exactly the
// arguments its key takes.
TEST(SpanishTextsTest, EveryKeyOnceWithTheSamePlaceholders) {
    // Remembers the area where each key was first seen, as its index in kSpanishTextAreas, so a
    // duplicate can be reported with both places.
    std::map<std::string, std::size_t> areaOfKey;
    // Faults are collected rather than asserted one by one, so a single run lists them all.
    std::vector<std::string> faults;
    for (std::size_t area = 0; area < std::size(kSpanishTextAreas); ++area) {
        for (const TextPair& pair : kSpanishTextAreas[area]()) {
            const std::string english = pair.english;
            const std::string spanish = pair.spanish;
            if (english.empty() || spanish.empty())
                faults.push_back("empty entry: \"" + english + "\"");
            // emplace leaves an existing entry alone, so on a duplicate the iterator still points
            // at the first area.
            const auto [it, inserted] = areaOfKey.emplace(english, area);
            if (!inserted)
                faults.push_back("written twice (areas " + std::to_string(it->second) + " and " +
                                 std::to_string(area) + "): \"" + english + "\"");
            if (placeholderUse(english) != placeholderUse(spanish))
                faults.push_back("placeholders differ: \"" + english + "\" → \"" + spanish + "\"");
        }
    }
    std::string report;
    for (const std::string& fault : faults)
        report += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << report;
}

// ---- Keys in the source ------------------------------------------------------------------------

// The source with every comment blanked out (line breaks kept), so a key in a comment is not read.
std::string withoutComments(std::string_view source) {
    // Comments are overwritten in a copy of the same length while the scan reads the untouched
    // source. Offsets and line breaks therefore match the original, and line numbers counted later
    // on the result are right.
    std::string out(source);
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    while (i < source.size()) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            const std::size_t end = source.find('\n', i);
            blank(i, end == std::string_view::npos ? source.size() : end);
            i = end == std::string_view::npos ? source.size() : end;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const std::size_t end = source.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? source.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < source.size() && source[i + 1] == '"' &&
                   (i == 0 ||
                    !(std::isalnum(static_cast<unsigned char>(source[i - 1])) || source[i - 1] == '_') ||
                    source[i - 1] == '8' || source[i - 1] == 'u' || source[i - 1] == 'U' ||
                    source[i - 1] == 'L')) {
            const std::size_t open = source.find('(', i + 2);
            if (open == std::string_view::npos)
                break;
            // A raw string ends only at its own delimiter: one opened with R"source( needs
            // )source" to close. Quotes, backslashes and slashes in between have no meaning and
            // are stepped over.
            const std::string closing = ")" + std::string(source.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t end = source.find(closing, open);
            i = end == std::string_view::npos ? source.size() : end + closing.size();
        } else if (c == '"' || c == '\'') {
            // Literals are skipped whole, so "//" inside a string isn't taken for the start of a
            // comment.
            ++i;
            while (i < source.size() && source[i] != c) {
                // The character after a backslash is skipped too; otherwise an escaped quote would
                // end the literal early.
                if (source[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Encodes one scalar as UTF-8, in one to four bytes by its size. For example, U+2026 takes the
// three-byte branch: 0xE0 | 2, 0x80 | 0 and 0x80 | 0x26 give E2 80 A6.
void appendUtf8(std::string& out, char32_t scalar) {
    if (scalar < 0x80) {
        out += static_cast<char>(scalar);
    } else if (scalar < 0x800) {
        out += static_cast<char>(0xC0 | (scalar >> 6));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        out += static_cast<char>(0xE0 | (scalar >> 12));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (scalar >> 18));
        out += static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    }
}

// The cast matters: std::isspace is undefined for negative values, which the bytes of UTF-8 text
// can be where char is signed.
void skipSpace(std::string_view text, std::size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
}

// The string literals starting at `at` (after spaces), joined as the compiler joins adjacent
// literals, escapes decoded; nothing when no literal starts there.
std::optional<std::string> literalsAt(std::string_view text, std::size_t at) {
    // Stays without a value until a first literal is read, so callers can tell an empty literal
    // from an argument that is no literal at all.
    std::optional<std::string> joined;
    for (;;) {
        skipSpace(text, at);
        // An encoding prefix is skipped only with a quote right behind it; an identifier that
        // merely starts with "u" or "L" is left alone and ends the joining.
        for (const std::string_view prefix : {"u8", "u", "U", "L"})
            if (text.substr(at, prefix.size() + 1) == std::string(prefix) + "\"") {
                at += prefix.size();
                break;
            }
        if (at >= text.size() || text[at] != '"')
            return joined;
        std::string value;
        ++at;
        while (at < text.size() && text[at] != '"') {
            if (text[at] != '\\') {
                value += text[at++];
                continue;
            }
            const char escape = at + 1 < text.size() ? text[at + 1] : '\\';
            at += 2;
            switch (escape) {
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case 'u':
            case 'U': {
                // A lower-case "u" takes exactly four hex digits and a capital one eight, so the
                // digits that follow belong to the text again.
                const std::size_t digits = escape == 'u' ? 4 : 8;
                appendUtf8(value, static_cast<char32_t>(
                                      std::stoul(std::string(text.substr(at, digits)), nullptr, 16)));
                at += digits;
                break;
            }
            case 'x': {
                // Unlike the two escapes above, "\x" has no fixed length and takes every hex digit
                // that follows.
                std::size_t end = at;
                while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end])))
                    ++end;
                value += static_cast<char>(std::stoul(std::string(text.substr(at, end - at)), nullptr, 16));
                at = end;
                break;
            }
            // Covers escapes that stand for their own character, such as a quote or a backslash.
            default:
                value += escape;
                break;
            }
        }
        ++at;
        // Then the loop looks for another literal. Comments between adjacent literals are already
        // blanks, so "Saved on " and "this computer." join even with a remark in between.
        joined = joined.value_or(std::string()) + value;
    }
}

struct FoundKey {
    std::string key;
    std::size_t line;
};

// The texts the code looks up, given as literals: the first argument of the lookups and key
// constructors (`text(` also stands for the lookup helpers named so, as in StatusSummary), and the
// sentences of `static constexpr const char* k…` constants, which the model and its services hand
// to the views to look up (a constant without a space is an identifier, a settings key, a path or
// a bus name).
std::vector<FoundKey> keysIn(std::string_view source) {
    const std::string code = withoutComments(source);
    const auto lineOf = [&](std::size_t offset) {
        return static_cast<std::size_t>(
                   std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) +
               1;
    };
    std::vector<FoundKey> found;
    for (const std::string_view call :
         {"TextKey(", "TextKey{", "ShownText::key(", "text(", "AppStrings::format(", "ViewText::localized(",
          "SettingsGroup(", "SettingsRow(", ".detail = "}) {
        // Matches are case-sensitive, so "setText(" isn't found as "text(". The search resumes one
        // character further on, so it moves ahead whether or not the match was used.
        for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
            // Rejects a match that is the tail of a longer name, such as MyTextKey. A colon
            // passes, so "text(" also finds AppStrings::text. For ".detail = " this leaves out
            // assignments like row.detail and keeps designated initializers.
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))
                continue;
            std::size_t start = at + call.size();
            skipSpace(code, start);
            // 15 is the length of "QStringLiteral(", so the scan goes on at the literal inside the
            // macro.
            if (code.compare(start, 15, "QStringLiteral(") == 0)
                start += 15;
            // A first argument that isn't a literal, such as model.message(), yields nothing and
            // is passed over.
            if (const std::optional<std::string> key = literalsAt(code, start))
                found.push_back({*key, lineOf(at)});
        }
    }
    static const std::regex constant(R"(static\s+constexpr\s+const\s+char\s*\*\s*(k\w+)\s*=)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), constant); it != std::sregex_iterator();
         ++it) {
        const auto offset = static_cast<std::size_t>(it->position(0) + it->length(0));
        const std::optional<std::string> text = literalsAt(code, offset);
        // The space test keeps "Saved on this computer." and drops "updates.lastCheck". The line
        // reported is the one with the equals sign, even when the text starts below it.
        if (text && text->find(' ') != std::string::npos)
            found.push_back({*text, lineOf(offset)});
    }
    return found;
}

TEST(SpanishTextsTest, ScannerReadsKeysAsTheCompilerDoes) {
    const std::string source = R"source(
        // AppStrings::text("In a comment")
        label->setText(ViewText::localized(QStringLiteral("Check for Updates\u2026")));
        const auto line = AppStrings::format("%lld runs need "
                                             "attention", {count});
        ShownText::key( "Ready" );  TextKey{"A \"quoted\" word"};
        AppStrings::text(model.message());   /* ViewText::localized("Blocked") */
        static constexpr const char* kSaved =
            "Saved on "  // the place
            "this computer.";
        static constexpr const char* kSettingKey = "updates.lastCheck";
        MyTextKey("Not a lookup");  setText("Not a lookup either");
        return text("Deploy");
    )source";
    std::vector<std::string> keys;
    for (const FoundKey& found : keysIn(source))
        keys.push_back(found.key);
    // Keys come out grouped by the call searched for, not in source order, so they are sorted
    // before the comparison.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"%lld runs need attention", "A \"quoted\" word",
                                              "Check for Updates\u2026", "Deploy", "Ready",
                                              "Saved on this computer."}));
}

// Keys the provider and category tables hold rather than the calls above.
std::vector<std::string> tableKeys() {
    std::vector<std::string> keys;
    for (const ProviderFacts& facts : kProviderFacts) {
        if (!facts.subtitle.empty())
            keys.emplace_back(facts.subtitle);
        keys.emplace_back(facts.keyLinkTitle);
        // A provider without a scope adds no label or prompt.
        if (facts.scope) {
            keys.emplace_back(facts.scope->label);
            keys.emplace_back(facts.scope->prompt);
        }
    }
    for (const IntegrationCategory category : kAllIntegrationCategories)
        keys.emplace_back(title(category));
    // The integrations' error sentences; a provider's status code and a list of websites make the
    // other two differ every time.
    using Kind = IntegrationError::Kind;
    // These kinds are listed by hand: a new one with a fixed sentence must be added here, or its
    // missing translation goes unnoticed.
    for (const Kind kind : {Kind::invalidKey, Kind::invalidProject, Kind::restrictedKeyRequired,
                            Kind::adminKeyRequired, Kind::unauthorized, Kind::rateLimited, Kind::response,
                            Kind::incomplete, Kind::overflow, Kind::websiteRequired, Kind::websiteNotFound})
        keys.push_back(IntegrationError(kind).errorDescription());
    using Project = IntegrationError::Project;
    for (const Project project : {Project::gitlab, Project::sentry, Project::supabase,
                                  Project::supabaseUnknown, Project::supabaseNone})
        keys.push_back(IntegrationError::invalidProject(project).errorDescription());
    // The developer tools' error sentences, which the tools page shows; every kind, up to the last.
    for (int kind = 0; kind <= static_cast<int>(ToolError::Kind::resultTooLarge); ++kind)
        keys.emplace_back(ToolError(static_cast<ToolError::Kind>(kind)).errorDescription());
    // A request without a usable answer, shown wherever a provider's error is; every kind, up to
    // the last.
    for (int kind = 0; kind <= static_cast<int>(TransportError::Kind::other); ++kind)
        keys.emplace_back(TransportError::sentence(static_cast<TransportError::Kind>(kind)));
    return keys;
}

TEST(SpanishTextsTest, EveryKeyInTheSourceHasASpanishEntry) {
    const StringTable& spanish = bundledLocalizationTables()->at("es");
    const std::filesystem::path root(QB_SOURCE_DIR);
    const std::filesystem::path tables = root / "core" / "text" / "spanish";
    // A set, so the report is sorted and the same key on the same line of a file appears once.
    std::set<std::string> missing;
    std::size_t scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path& path = entry.path();
        // Files directly in the folder of the Spanish tables are left out; any in its subfolders
        // would still be read.
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
            path.parent_path() == tables)
            continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ++scanned;
        for (const FoundKey& found : keysIn(text.str()))
            if (!spanish.contains(found.key))
                missing.insert(std::filesystem::relative(path, root).string() + ":" +
                               std::to_string(found.line) + ": \"" + found.key + "\"");
    }
    for (const std::string& key : tableKeys())
        if (!spanish.contains(key))
            missing.insert("(table) \"" + key + "\"");
    // Guards against a pass that proves little: with a root that holds hardly any sources, only
    // the table keys would be checked.
    ASSERT_GT(scanned, 100u) << "the source tree was not found at " << root;
    std::string report;
    for (const std::string& line : missing)
        report += "\n  " + line;
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys without a Spanish entry:" << report;
}

} // namespace
} // namespace quillbrook
