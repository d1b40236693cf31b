#pragma once

#include "support/MarkedText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook::test {

// Texts from outside that have frozen or crashed a path of text into the panel, each at the size
// that did: what a paste, a stored file or an import may bring. `text` is what a plain-text paste
// or a stored field holds; `html`, when not empty, is the same text as a page or an editor copies
// it (the plain text beside it). `bytes` marks a text that is no UTF-8 at all: the bytes as they
// come, where bytes can carry them (a clipboard's raw data, a file).
struct HostileText {
    std::string name;
    std::string text;
    std::string html;
    bool bytes = false;
};

namespace hostile_texts_detail {

inline std::string repeated(std::string_view unit, std::size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

// Highlighted code as an editor copies it: one <pre>, a coloured <span> a word, <br> between
// lines of eight words; `plain` gets the same characters.
inline std::string highlightedCode(std::size_t bytes, std::string& plain) {
    static const char* const kColors[] = {"#d73a49", "#6f42c1", "#005cc5", "#22863a", "#24292e"};
    static const char* const kWords[] = {"const", "value", "=", "render(view,", "state);", "return", "next"};
    std::string html = "<pre>";
    std::size_t words = 0;
    while (plain.size() < bytes) {
        const std::string word = kWords[words % 7];
        html += std::string("<span style=\"color:") + kColors[words % 5] + "\">" + word + "</span>";
        plain += word;
        ++words;
        const bool lineEnds = words % 8 == 0;
        html += lineEnds ? "<br>" : " ";
        plain += lineEnds ? '\n' : ' ';
    }
    return html + "</pre>";
}

} // namespace hostile_texts_detail

// The table's texts, built once: one character of 20,000 marks; a 1 MB line without a break;
// 500,000 blank lines; 997 KB of JSON nested 511 deep (a valid document under every stated
// limit whose pretty layout is half a gigabyte); 600 KB of highlighted code copied as HTML (some
// 100,000 formatting runs); 100 KB of lines in one 1000-point style; stacked bidirectional
// overrides and isolates that are never closed; NUL characters; bytes that are no UTF-8; and
// 20,000 marks written as percent escapes (plain ASCII that a decoder turns into one character).
inline const std::vector<HostileText>& hostileTexts() {
    using namespace hostile_texts_detail;
    static const std::vector<HostileText> texts = [] {
        std::vector<HostileText> out;
        out.push_back({"marks", withMarks(20'000), ""});
        out.push_back({"long-line", std::string(1'000'000, 'w'), ""});
        out.push_back({"blank-lines", std::string(500'000, '\n'), ""});
        std::string json = repeated("[", 511) + "1";
        json += repeated(",1", 497'999);
        json += repeated("]", 511);
        out.push_back({"deep-json", std::move(json), ""});
        std::string code;
        std::string html = highlightedCode(600'000, code);
        out.push_back({"many-runs", std::move(code), std::move(html)});
        out.push_back({"thousand-points", repeated("x\n", 50'000),
                       "<p style=\"font-size:1000pt\">" + repeated("x<br>", 50'000) + "</p>"});
        out.push_back(
            {"bidi", repeated("\u202E\u2067\u202B", 300) + "evil.exe" + repeated("\u200F\u2066", 300), ""});
        out.push_back({"nul", repeated(std::string_view("a\0", 2), 1'000), ""});
        out.push_back({"bytes",
                       repeated("\xC3\x28\xA0\xA1\xE2\x28\xA1\xF0\x28\x8C\xBC\xED\xA0\x80\xFF\xC0\xAF", 100),
                       "", true});
        out.push_back({"escaped-marks", "e" + repeated("%CC%81", 20'000), ""});
        return out;
    }();
    return texts;
}

} // namespace quillbrook::test
